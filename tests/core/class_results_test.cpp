// SPDX-License-Identifier: GPL-3.0-or-later
// The class at a glance: the average of its marks and their range, and the rows it
// missed most with the wrong answer given most often.
#include "core/exercise/class_results.h"

#include <gtest/gtest.h>

namespace varnelio {
namespace {

// A correction of `graded` candidates with `right` answered right.
Correction marked(std::size_t right, std::size_t graded) {
  Correction c;
  c.right = right;
  c.graded = graded;
  return c;
}

TEST(ClassResults, TheClassLineAveragesTheMarksToATenth) {
  struct Case {
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // right, graded
    std::string line;
  };
  for (const Case& c : {
           Case{{{20, 20}, {0, 20}}, "Moyenne de la classe : 10,0 / 20 (min 0, max 20, 2 copies)"},
           // 12,5 and 6 and 19,5: 38 ÷ 3 = 12,67 → 12,7.
           Case{{{25, 40}, {12, 40}, {39, 40}}, "Moyenne de la classe : 12,7 / 20 (min 6, max 19,5, 3 copies)"},
           // A copy with nothing graded has no mark and does not count.
           Case{{{3, 4}, {0, 0}}, "Moyenne de la classe : 15,0 / 20 (min 15, max 15, 1 copie)"},
           Case{{}, "Aucune copie n'a \xC3\xA9t\xC3\xA9 not\xC3\xA9" "e."},
       }) {
    ClassResults results;
    for (const auto& [right, graded] : c.copies) results.addCopy(marked(right, graded));
    EXPECT_EQ(results.classLine(), c.line);
  }
}

TEST(ClassResults, TheMostMissedComeFirstWithTheCommonestWrongAnswer) {
  ClassResults results;
  results.addWrongAnswer(7, "supprim\xC3\xA9");
  results.addWrongAnswer(3, "(vide)");
  results.addWrongAnswer(7, "2 d\xC3\xA9" "cl.");
  results.addWrongAnswer(7, "2 d\xC3\xA9" "cl.");
  results.addWrongAnswer(9, "a");
  results.addWrongAnswer(9, "b");  // a tie: the first given stands
  const auto missed = results.mostMissed();
  ASSERT_EQ(missed.size(), 3u);
  EXPECT_EQ(missed[0].candidate, 7u);
  EXPECT_EQ(missed[0].copies, 3u);
  EXPECT_EQ(missed[0].commonestWrongAnswer, "2 d\xC3\xA9" "cl.");
  EXPECT_EQ(missed[1].candidate, 9u);  // two copies, before the one missed once
  EXPECT_EQ(missed[1].commonestWrongAnswer, "a");
  EXPECT_EQ(missed[2].candidate, 3u);
}

}  // namespace
}  // namespace varnelio
