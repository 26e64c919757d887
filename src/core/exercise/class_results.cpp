// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise/class_results.h"

#include <algorithm>

#include "core/text/french_count.h"

namespace varnelio {

void ClassResults::addCopy(const Correction& correction) {
  // A copy with nothing graded has no mark, so it changes neither the average, the range nor the
  // count of copies.
  if (const std::optional<int> mark = correction.markInHalves()) marks_.push_back(*mark);
}

void ClassResults::addWrongAnswer(std::uint32_t candidate, const std::string& given) {
  // The map's operator[] creates the candidate's entry on its first wrong answer; being ordered by
  // candidate, it fixes the order mostMissed keeps on ties.
  WrongAnswers& w = wrong_[candidate];
  ++w.copies;
  // Identical answers are pooled by a linear search, so each distinct answer stays at the place it
  // was first given.
  const auto it = std::find_if(w.answers.begin(), w.answers.end(), [&](const auto& a) { return a.first == given; });
  if (it != w.answers.end())
    ++it->second;
  else
    w.answers.emplace_back(given, 1);
}

std::optional<int> ClassResults::averageInTenths() const {
  if (marks_.empty()) return std::nullopt;
  long long halves = 0;
  for (const int m : marks_) halves += m;
  // Tenths of a point: halves × 5 ÷ copies, to the nearest, a half going up.
  const long long n = static_cast<long long>(marks_.size());
  // Adding n before dividing by 2n rounds half up: marks of 25 and 24 halves sum to 49, and (490 +
  // 2) / 4 = 123, so 12,3 for an exact 12,25.
  return static_cast<int>((halves * 10 + n) / (2 * n));
}

// The remainder is the single decimal: 125 gives "12,5" and 7 gives "0,7".
std::string formatTenths(int tenths) { return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10); }

std::string ClassResults::classLine() const {
  const std::optional<int> average = averageInTenths();
  if (!average) return "Aucune copie n'a \xC3\xA9t\xC3\xA9 not\xC3\xA9" "e.";
  // marks_ is known to be non-empty here, since an empty one returned above.
  const auto [low, high] = std::minmax_element(marks_.begin(), marks_.end());
  return "Moyenne de la classe : " + formatTenths(*average) + " / 20 (min " + formatMark(*low) + ", max " +
         formatMark(*high) + ", " + frenchCount(marks_.size(), "copie", "copies") + ")";
}

std::vector<ClassResults::Missed> ClassResults::mostMissed() const {
  std::vector<Missed> missed;
  missed.reserve(wrong_.size());
  for (const auto& [candidate, w] : wrong_) {
    Missed m{candidate, w.copies, {}};
    std::size_t best = 0;
    for (const auto& [answer, count] : w.answers)
      if (count > best) {
        best = count;
        m.commonestWrongAnswer = answer;
      }
    missed.push_back(std::move(m));
  }
  // A stable sort leaves candidates missed by as many copies in the map's ascending candidate
  // order.
  std::stable_sort(missed.begin(), missed.end(), [](const Missed& a, const Missed& b) { return a.copies > b.copies; });
  return missed;
}

}  // namespace varnelio
