// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/worksheet_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnelio {
namespace {

// Candidates of the accusative singular: rosam, aquam (sentence 2), Illum
// (sentence 3), Templum (sentence 4, outside the passage).
Exercise smallExercise() {
  Exercise exercise(SentenceTable("Puella rosam amat.\r\nNautae   aquam dant. Illum video. Templum."), KindId::AccSg,
                    Passage{1, 3});
  ExerciseKey key;
  key.addNoun(1, "");
  key.addNotGraded();
  key.addNotOne("pronom");
  EXPECT_TRUE(exercise.setKey(key));
  exercise.setTitle("Les accusatifs (\xC3\xA9t\xC3\xA9)");
  EXPECT_TRUE(exercise.setComments({{2, "attention : \xC2\xAB ille \xC2\xBB"}}));
  return exercise;
}

std::vector<std::string> onlyPage(const PrintJob& job) {
  const auto pages = job.pagesAsText();
  EXPECT_EQ(pages.size(), 1u);
  return pages.empty() ? std::vector<std::string>{} : pages.front();
}

TEST(WorksheetPrint, DumpForLook) {
  for (bool key : {false, true})
    for (const std::string& line : onlyPage(worksheetJob(smallExercise(), "accusatifs.exo", key)))
      std::printf("%s\n", line.c_str());
}

}  // namespace
}  // namespace varnelio
