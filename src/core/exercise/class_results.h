// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's copies of one exercise at a glance: the class's average mark and its
// range, and the graded candidates the class missed most, each with how many copies
// missed it and the wrong answer given most often. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/exercise/correction.h"

namespace varnelio {

class ClassResults {
 public:
  // A graded copy: its mark counts when it has one (some candidate was graded).
  void addCopy(const Correction& correction);
  // A copy answered this graded candidate wrongly, giving this answer (givenAnswer).
  void addWrongAnswer(std::uint32_t candidate, const std::string& given);

  std::size_t markedCopies() const { return marks_.size(); }
  // The average of the marks, in tenths of a point, rounded (a half going up).
  std::optional<int> averageInTenths() const;
  // « Moyenne de la classe : 12,5 / 20 (min 6, max 19,5, 28 copies) »; with no mark,
  // « Aucune copie n'a été notée. ».
  std::string classLine() const;

  struct Missed {
    std::uint32_t candidate = 0;
    std::size_t copies = 0;           // how many copies missed it
    std::string commonestWrongAnswer;  // the first given of the most frequent, on a tie
  };
  // Every candidate some copy missed, the most missed first (then in text order).
  std::vector<Missed> mostMissed() const;

 private:
  struct WrongAnswers {
    std::size_t copies = 0;
    std::vector<std::pair<std::string, std::size_t>> answers;  // in the order first given
  };
  std::vector<int> marks_;  // in half points
  std::map<std::uint32_t, WrongAnswers> wrong_;
};

// « 12,5 »: tenths of a point with a decimal comma, always one decimal.
std::string formatTenths(int tenths);

}  // namespace varnelio
