// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dictionaries/word_family_text.h"

namespace varnelio {

std::string joinFamily(const std::vector<std::string>& members, std::size_t width) {
  std::string joined;
  for (const std::string& member : members) {
    if (member.empty()) continue;
    const std::size_t grown = joined.empty() ? member.size() : joined.size() + kFamilySeparator.size() + member.size();
    if (grown > width) break;
    if (!joined.empty()) joined += kFamilySeparator;
    joined += member;
  }
  return joined;
}

std::string familyWithin(std::string_view family, std::string_view more,
                         const std::function<bool(std::string_view)>& fits) {
  const std::size_t first = family.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  family = family.substr(first, family.find_last_not_of(' ') - first + 1);
  if (fits(family)) return std::string(family);
  // Runs of whole members, shorter first: the last one that fits is shown.
  std::string best;
  for (std::size_t end = family.find(kFamilySeparator); end != std::string_view::npos;
       end = family.find(kFamilySeparator, end + kFamilySeparator.size())) {
    std::string shown = std::string(family.substr(0, end)) + std::string(more);
    if (!best.empty() && !fits(shown)) break;
    best = std::move(shown);
    if (!fits(best)) break;  // the first member alone is too long: it is shown, clipped
  }
  return best.empty() ? std::string(family) : best;
}

}  // namespace varnelio
