// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/judgement_level.h"

namespace varnelio {

std::string_view levelName(JudgementLevel level) {
  switch (level) {
    case JudgementLevel::False: return "faux";
    case JudgementLevel::Doubtful: return "douteux";
    case JudgementLevel::Probable: return "probable";
    case JudgementLevel::Sure: return "s\xC3\xBBr";
  }
  // Reached only for a value outside the four enumerators, such as a byte cast to the enum; the
  // name is then empty.
  return "";
}

}  // namespace varnelio
