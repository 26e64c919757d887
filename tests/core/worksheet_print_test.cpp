// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/worksheet_print.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/reports/pdf_writer.h"
#include "core/reports/standard_font_metrics.h"

namespace varnelio {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Candidates of the accusative singular: rosam (sentence 1), aquam (2), Illum (3),
// Templum (4, outside the passage). aquam is left without an answer.
Exercise smallExercise() {
  // The CRLF and the run of blanks after Nautae come out as single spaces in kPassageLine;
  // Passage{1, 3} keeps sentence 4, and with it Templum, off the sheet.
  Exercise exercise(SentenceTable("Puella rosam amat.\r\nNautae   aquam dant. Illum video. Templum."), KindId::AccSg,
                    Passage{1, 3});
  // Key entries in candidate order: rosam a noun of declension 1 with empty teacher text, aquam
  // not graded, Illum "not one" with the reason "pronom".
  ExerciseKey key;
  key.addNoun(1, "");
  key.addNotGraded();
  key.addNotOne("pronom");
  EXPECT_TRUE(exercise.setKey(key));
  exercise.setTitle("Les accusatifs (\xC3\xA9t\xC3\xA9)");
  // Index 2 counts from zero, so the comment belongs to Illum and prints under its answer in the
  // key.
  EXPECT_TRUE(exercise.setComments({{2, "attention : \xC2\xAB ille \xC2\xBB"}}));
  return exercise;
}

std::vector<std::string> onlyPage(const PrintJob& job) {
  // Each page comes as its lines, each line as pieces of "position:text" joined by " | ".
  const auto pages = job.pagesAsText();
  EXPECT_EQ(pages.size(), 1u);
  // With no page at all an empty list is returned, so the callers' Contains checks fail instead of
  // reading past the end.
  return pages.empty() ? std::vector<std::string>{} : pages.front();
}

// The passage as one line: each sentence led by its number, the graded forms
// underlined with their number raised after them, aquam (not graded) left plain,
// the blanks of the text made single spaces.
const std::string kPassageLine =
    "900:(1)\xA0 | 0:Puella  | 0:_rosam_ | 0:1 | 0: amat.  | 0:(2)\xA0 | 0:Nautae aquam dant.  | 0:(3)\xA0 | "
    "0:_Illum_ | 0:2 | 0: video. | 0:";

TEST(WorksheetPrint, TitlePassageAndANumberedAnswerLineForEachGradedForm) {
  const std::vector<std::string> page = onlyPage(worksheetJob(smallExercise(), "accusatifs.exo", false));
  EXPECT_THAT(page, Contains("900:accusatifs.exo | 9934:page 1 / 1"));
  EXPECT_THAT(page, Contains("900:Les accusatifs (\xE9t\xE9)"));
  EXPECT_THAT(page, Contains("900:accusatifs.exo \x96 Accusatif singulier \x96 phrases 1 \xE0 3"));
  // Two forms: rosam and Illum, since aquam is not graded.
  EXPECT_THAT(page, Contains(StartsWith("900:2 formes soulign\xE9" "es \xE0 analyser.")));
  EXPECT_THAT(page, Contains(StartsWith("900:Nom : ....")));
  EXPECT_THAT(page, Contains(kPassageLine));
  EXPECT_THAT(page, Contains("900:R\xE9ponses"));
  // Answers are numbered in candidate order, skipping aquam, each with its sentence number and a
  // dotted blank for the student.
  EXPECT_THAT(page, Contains(StartsWith("900:1. | 1350:rosam (phrase 1) | 4300:.....")));
  EXPECT_THAT(page, Contains(StartsWith("900:2. | 1350:Illum (phrase 3) | 4300:.....")));
  // Only two forms are graded, and Templum lies outside the passage.
  EXPECT_THAT(page, Not(Contains(HasSubstr("3. |"))));
  EXPECT_THAT(page, Not(Contains(HasSubstr("Templum"))));
  EXPECT_THAT(page, Not(Contains(HasSubstr("Commentaire"))));
}

TEST(WorksheetPrint, TheKeyGivesTheExpectedAnswersAndTheComments) {
  const std::vector<std::string> page = onlyPage(worksheetJob(smallExercise(), "accusatifs.exo", true));
  EXPECT_THAT(page, Contains("900:Les accusatifs (\xE9t\xE9) \x96 corrig\xE9"));
  EXPECT_THAT(page, Contains(kPassageLine));
  EXPECT_THAT(page, Contains("900:Corrig\xE9"));
  // With empty teacher text, the expected answer is built from declension 1 and the kind.
  EXPECT_THAT(page, Contains("900:1. | 1350:rosam (phrase 1) | 4300:1 d\xE9" "cl. acc. sg. [AA00C] | 0:"));
  EXPECT_THAT(page, Contains("900:2. | 1350:Illum (phrase 3) | 4300:pas un accusatif singulier | 0:"));
  EXPECT_THAT(page, Contains("4300:Commentaire : attention : \xAB ille \xBB"));
  // The key replaces every dotted blank with its answer.
  EXPECT_THAT(page, Not(Contains(HasSubstr("....."))));
}

// The height each page takes, as the printer advances its lines.
std::vector<double> pageHeights(const PrintJob& job) {
  // The first page starts at height 0; each NewPage opens the next.
  std::vector<double> heights(1, 0.0);
  // Helvetica 9 is assumed until the job's first SetFont.
  StandardFont font = StandardFont::Helvetica;
  double size = 9;
  for (const PrintOp& op : job.ops()) {
    if (op.kind == PrintOp::Kind::SetFont) {
      font = standardFontFor(op.fontName, op.bold);
      size = op.fontSize;
    } else if (op.kind == PrintOp::Kind::Text && op.endLine) {
      // Only the piece that ends a line advances the height, so a line of several pieces counts
      // once.
      heights.back() += lineSpacing(font, size);
    } else if (op.kind == PrintOp::Kind::NewPage) {
      heights.push_back(0);
    }
  }
  return heights;
}

TEST(WorksheetPrint, ALongExerciseBreaksIntoFullPagesEachWithItsNumberAndNoWordOverTheEdge) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "Puella rosam amat et nautae aquam in magnam navem dant. ";
  Exercise exercise(SentenceTable(text), KindId::AccSg);
  ExerciseKey key;
  // One noun answer per candidate makes every candidate graded.
  for (std::size_t c = 0; c < exercise.candidateCount(); ++c) key.addNoun(1, "");
  ASSERT_TRUE(exercise.setKey(key));
  // The comment on the last candidate checks that it stays beside its answer at the end of the
  // job.
  ASSERT_TRUE(exercise.setComments({{exercise.candidateCount() - 1, "le dernier"}}));
  for (const bool withKey : {false, true}) {
    const PrintJob job = worksheetJob(exercise, "long.exo", withKey);
    const auto pages = job.pagesAsText();
    ASSERT_GE(pages.size(), 5u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      ASSERT_GE(pages[p].size(), 2u);
      EXPECT_THAT(pages[p][1], StartsWith("900:long.exo | "));
      EXPECT_THAT(pages[p][1], HasSubstr(":page " + std::to_string(p + 1) + " / " + std::to_string(pages.size())));
    }
    // Every page within the printable height, with a margin at its foot.
    for (const double height : pageHeights(job)) EXPECT_LE(height, kPdfPageHeight - 2 * kPdfPageMargin - 20);
    // A heading never ends a page, nor does an answer without its comment.
    for (const auto& page : pages) {
      // A heading left as the last line of a page would sit apart from the answers it heads.
      EXPECT_NE(page.back(), "900:" + std::string(withKey ? "Corrig\xE9" : "R\xE9ponses"));
      // The last answer followed by its key text must not end a page, since its comment has to
      // follow it.
      EXPECT_THAT(page.back(), Not(HasSubstr("(phrase 120) | 4300:1 d\xE9" "cl.")));
    }
    // The job ends with the last comment in the key, and with the last answer line on the sheet.
    EXPECT_THAT(pages.back().back(), withKey ? HasSubstr("Commentaire : le dernier") : HasSubstr("(phrase 120)"));
  }
  // Each line of the passage ends within the right edge.
  const PrintJob job = worksheetJob(exercise, "long.exo", false);
  // x follows the pen in textWidth's unit: SetX positions are divided by 20, each piece's width is
  // added, and x returns to 0 at a line's end.
  double x = 0;
  StandardFont font = StandardFont::Helvetica;
  double size = 9;
  for (const PrintOp& op : job.ops()) {
    if (op.kind == PrintOp::Kind::SetFont) {
      font = standardFontFor(op.fontName, op.bold);
      size = op.fontSize;
    } else if (op.kind == PrintOp::Kind::SetX) {
      x = op.x / 20.0;
    } else if (op.kind == PrintOp::Kind::Text) {
      x += textWidth(op.text, font, size);
      // The 0.01 allows for rounding in the division.
      EXPECT_LE(x, kWorksheetRight / 20.0 + 0.01) << op.text;
      if (op.endLine) x = 0;
    }
  }
}

}  // namespace
}  // namespace varnelio
