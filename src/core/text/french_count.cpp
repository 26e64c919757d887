// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/french_count.h"

namespace varnelio {

std::string frenchCount(std::uint64_t n) {
  static constexpr char kNoBreakSpace[] = "\xC2\xA0";
  const std::string digits = std::to_string(n);
  std::string grouped;
  grouped.reserve(digits.size() * 2);
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A no-break space goes before every digit that is followed by a multiple of three digits. For
    // example, 1234567 becomes "1 234 567". Each space is two UTF-8 bytes, hence the reserve.
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += kNoBreakSpace;
    grouped += digits[k];
  }
  return grouped;
}

std::string frenchCount(std::uint64_t n, std::string_view singular, std::string_view plural) {
  std::string text = frenchCount(n);
  text += ' ';
  // Counts of 0 and 1 take the singular.
  text += n >= 2 ? plural : singular;
  return text;
}

}  // namespace varnelio
