// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How sure the pré-analyse is that a candidate is a noun of the kind, from "faux"
// (no noun of the kind: it may be deleted) to "sûr" (its label may be accepted as
// it is). A proposal in the grid is never "faux".
#include <cstdint>
#include <string_view>

namespace varnelio {

enum class JudgementLevel : std::uint8_t { False, Doubtful, Probable, Sure };

// The level's name as the windows and the command line show it (UTF-8): "faux",
// "douteux", "probable", "sûr".
std::string_view levelName(JudgementLevel level);

}  // namespace varnelio
