// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A word family is a list of words separated by ", " ("domina, dominor, dominium").
// Where a family is longer than the room it has (its 70-character field, a column
// of the result grid), it is cut after a whole member, never inside a word: a
// student must not read "dominat" for "dominatio".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnelio {

inline constexpr std::string_view kFamilySeparator = ", ";

// The members joined by ", ", as many as fit within `width` bytes, in order; a
// member that does not fit ends the list (a shorter one after it is not taken, so
// that the most useful members stay first). Empty members are skipped.
std::string joinFamily(const std::vector<std::string>& members, std::size_t width);

// What a cell of `fits` shows of a family: the whole family when it fits; else the
// longest run of whole members followed by `more` ("…") that fits; else the first
// member followed by `more`, which the cell may then clip. `fits` says whether a
// text fits the room (in bytes, pixels, whatever the caller measures). Leading and
// trailing blanks of the field are left out.
std::string familyWithin(std::string_view family, std::string_view more,
                         const std::function<bool(std::string_view)>& fits);

}  // namespace varnelio
