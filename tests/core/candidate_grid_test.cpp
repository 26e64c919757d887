// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/candidate_grid.h"

#include <gtest/gtest.h>

#include "../support/required_data.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "core/analysis/candidate_scan.h"
#include "core/files/source_file.h"
#include "core/text/trim.h"

namespace varnelio {
namespace {

// Row i holds "forma" followed by i and the sentence 10 + i, so row 2 reads forma2 with sentence
// 12. This keeps row number and sentence apart in each check.
CandidateGrid gridOf(int n) {
  CandidateGrid grid;
  for (int i = 1; i <= n; ++i) grid.appendCandidate("forma" + std::to_string(i), 10 + i);
  return grid;
}

// cellText takes the row, then the column. Row 0 is the heading, and columns 0 to 3 are number,
// sentence, form and analysis.
TEST(CandidateGrid, HeaderAndCellTexts) {
  CandidateGrid grid = gridOf(2);
  EXPECT_EQ(grid.cellText(0, 0), "N\xB0");
  EXPECT_EQ(grid.cellText(0, 1), "N\xB0 phrase");
  EXPECT_EQ(grid.cellText(0, 2), "Forme(s)");
  EXPECT_EQ(grid.cellText(0, 3), "Analyse(s)");
  EXPECT_EQ(grid.cellText(2, 0), "2");
  EXPECT_EQ(grid.cellText(2, 1), "12");
  EXPECT_EQ(grid.cellText(2, 2), "forma2");
  EXPECT_EQ(grid.cellText(2, 3), "");
}

TEST(CandidateGrid, ValidateKeepsLeadingSpacesDropsTrailingOnesAndReplaces) {
  struct Case {
    std::string typed;
    std::string stored;
  } cases[] = {{"  1 d\xE9" "cl.  ", "  1 d\xE9" "cl."}, {"", ""}, {"   ", ""}, {"a\t ", "a\t"}};
  for (const Case& c : cases) {
    CandidateGrid grid = gridOf(3);
    grid.validate(2, "avant");
    grid.validate(2, c.typed);
    EXPECT_EQ(grid.row(2).analysis, c.stored);
    // Validating sets the row's alignment mark even when the stored analysis is empty; the
    // untouched row 1 keeps neither text nor mark.
    EXPECT_TRUE(grid.row(2).analysisAlignedTopLeft);
    EXPECT_EQ(grid.row(1).analysis, "");
    EXPECT_FALSE(grid.row(1).analysisAlignedTopLeft);
  }
  CandidateGrid grid = gridOf(1);
  // Row 0 and a row past the last are ignored rather than added.
  grid.validate(0, "x");
  grid.validate(2, "x");
  EXPECT_EQ(grid.row(1).analysis, "");
}

// Rows share the text of one label; a copy of the grid keeps its own texts when the
// original changes or goes.
TEST(CandidateGrid, RowsSharingALabelAndACopyOfTheGridKeepTheirOwnTexts) {
  // The grid is held through a unique_ptr so the original can be destroyed below, proving the
  // copy's texts do not depend on it.
  auto grid = std::make_unique<CandidateGrid>(gridOf(4));
  const std::string label = "2 d\xE9" "cl. nom. sg. [AA00C]";
  for (std::size_t r : {1, 2, 4}) grid->validate(r, label);
  grid->validate(3, "pronom");
  const CandidateGrid copy = *grid;
  grid->validate(2, "autre");
  // Deleting row 1 moves "autre" to row 1 and row 4's label to row 3.
  grid->deleteRow(1);
  EXPECT_EQ(grid->analysis(1), "autre");
  EXPECT_EQ(grid->analysis(3), label);
  grid.reset();
  for (std::size_t r : {1, 2, 4}) EXPECT_EQ(copy.analysis(r), label) << r;
  EXPECT_EQ(copy.analysis(3), "pronom");
  CandidateGrid back;
  // A fresh grid given the copy's edits accepts them and shows the shared label at row 4.
  ASSERT_TRUE(back.applyEdits(copy.edits()));
  EXPECT_EQ(back.analysis(4), label);
}

TEST(CandidateGrid, DeleteMovesLaterRowsUpAndRenumbersThem) {
  CandidateGrid grid = gridOf(5);
  grid.validate(3, "trois");
  grid.validate(5, "cinq");
  // Row 2 goes, and forma3 to forma5 move up one place with their sentences and analyses. The
  // numbers match their positions because gridOf numbers them 1 to n.
  grid.deleteRow(2);
  ASSERT_EQ(grid.candidateCount(), 4u);
  const char* forms[] = {"forma1", "forma3", "forma4", "forma5"};
  const char* sentences[] = {"11", "13", "14", "15"};
  const char* analyses[] = {"", "trois", "", "cinq"};
  for (std::size_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(grid.row(r).number, static_cast<std::int64_t>(r));
    EXPECT_EQ(grid.row(r).form, forms[r - 1]);
    EXPECT_EQ(grid.row(r).sentence, sentences[r - 1]);
    EXPECT_EQ(grid.row(r).analysis, analyses[r - 1]);
  }
}

TEST(CandidateGrid, DeleteMovesTextsWhileTheAlignmentStaysWithTheRowPlace) {
  // Like the grid's cell formatting: the texts move up, the marks do not.
  CandidateGrid grid = gridOf(3);
  grid.validate(2, "deux");
  // "deux" moves up to row 1, but row 1's mark stays false and row 2 keeps the mark set when it
  // was validated.
  grid.deleteRow(1);
  EXPECT_EQ(grid.row(1).analysis, "deux");
  EXPECT_FALSE(grid.row(1).analysisAlignedTopLeft);
  EXPECT_TRUE(grid.row(2).analysisAlignedTopLeft);
}

TEST(CandidateGrid, DeleteFirstOfTwoAndLastAndOutOfRange) {
  CandidateGrid grid = gridOf(2);
  grid.deleteRow(1);
  ASSERT_EQ(grid.candidateCount(), 1u);
  EXPECT_EQ(grid.row(1).number, 1);
  EXPECT_EQ(grid.row(1).form, "forma2");
  // Row 0, a row past the last, and a delete on an empty grid all leave the grid unchanged.
  grid.deleteRow(0);
  grid.deleteRow(2);
  EXPECT_EQ(grid.candidateCount(), 1u);
  grid.deleteRow(1);
  EXPECT_TRUE(grid.empty());
  grid.deleteRow(1);
  EXPECT_TRUE(grid.empty());
}

TEST(CandidateGrid, DeleteLowersEachMovedNumberByOne) {
  // Numbers read from a file need not follow the rows; each moved one drops by one.
  CandidateGrid grid;
  // The fields are, in order: number, sentence, form, analysis and alignment mark.
  for (std::int32_t n : {1, 7, 9}) grid.appendRow({n, "1", "f", "", false});
  grid.deleteRow(1);
  // 7 becomes 6 and 9 becomes 8: each moved number drops by one instead of taking its new
  // position, 1 or 2.
  EXPECT_EQ(grid.row(1).number, 6);
  EXPECT_EQ(grid.row(2).number, 8);
}

TEST(CandidateGrid, TrimmingRemovesOnlyBlanks) {
  // Only spaces count as blanks here: the tab survives, and an all-space string trims to empty.
  EXPECT_EQ(trimTrailingSpaces("  a b  "), "  a b");
  EXPECT_EQ(trimTrailingSpaces("a\t"), "a\t");
  EXPECT_EQ(trimLeadingSpaces("  a b  "), "a b  ");
  EXPECT_EQ(trimLeadingSpaces("    "), "");
}

}  // namespace
}  // namespace varnelio

namespace varnelio {
namespace {

// The rows a plain scan gives, as texts, before any edit.
std::vector<CandidateRow> plainScanRows(std::string_view text, const AnalysisKind& kind) {
  // Rows are numbered 1 onward in scan order, with the sentence number as decimal text, no
  // analysis and no mark: the state a fresh scanned grid should match.
  std::vector<CandidateRow> rows;
  scanText(text, kind, [&](std::string_view form, std::int64_t n) {
    rows.emplace_back(static_cast<std::int32_t>(rows.size() + 1), std::to_string(n), std::string(form), "", false);
  });
  return rows;
}

// Compares each row by index, then again through forEachRow, which reports every cell except the
// mark.
void expectSameRows(const CandidateGrid& grid, const std::vector<CandidateRow>& expected) {
  ASSERT_EQ(grid.candidateCount(), expected.size());
  for (std::size_t r = 1; r <= expected.size(); ++r) {
    const CandidateRow row = grid.row(r);
    const CandidateRow& want = expected[r - 1];
    ASSERT_EQ(row.number, want.number) << r;
    ASSERT_EQ(row.sentence, want.sentence) << r;
    ASSERT_EQ(row.form, want.form) << r;
    ASSERT_EQ(row.analysis, want.analysis) << r;
    ASSERT_EQ(row.analysisAlignedTopLeft, want.analysisAlignedTopLeft) << r;
  }
  // The pass in order gives the same cells.
  std::size_t r = 0;
  // The counter walks expected alongside the pass, and its final value shows every row was visited
  // once, in order.
  grid.forEachRow([&](std::int64_t number, std::string_view sentence, std::string_view form, std::string_view analysis) {
    const CandidateRow& want = expected[r++];
    ASSERT_EQ(number, want.number);
    ASSERT_EQ(sentence, want.sentence);
    ASSERT_EQ(form, want.form);
    ASSERT_EQ(analysis, want.analysis);
  });
  EXPECT_EQ(r, expected.size());
}

std::string corpusText(const char* name) {
  const auto file = std::filesystem::path(VARNELIO_CORPUS_DIR) / name;
  // An empty string stands for an absent corpus file; the tests below require non-empty text
  // before going on.
  if (!std::filesystem::exists(file)) return {};
  // std::get throws std::bad_variant_access if reading returned the other alternative, which fails
  // the test.
  return std::get<std::string>(readSourceText(file.string()));
}

TEST(ScannedGrid, HoldsThePlainScanOfTheCorpusForEveryKind) {
  const std::string text = corpusText("caesar-bellum-gallicum.txt");
  VARNELIO_REQUIRE_DATA(!text.empty(), "the corpus");
  for (const AnalysisKind& kind : analysisKinds()) {
    SCOPED_TRACE(std::string(kind.cliName));
    CandidateGrid grid;
    // cutAndScan fills the grid and returns the sentence table, whose text must equal the input
    // unchanged.
    const SentenceTable table = cutAndScan(text, kind, grid);
    EXPECT_EQ(table.text(), text);
    const std::vector<CandidateRow> expected = plainScanRows(text, kind);
    // More than a thousand rows, so the comparison covers a real scan and not an empty or tiny
    // one.
    ASSERT_GT(expected.size(), 1000u);
    expectSameRows(grid, expected);
  }
}

TEST(ScannedGrid, ValidateAndDeleteAtTheFirstAMiddleAndTheLastRowAsTheGridDoes) {
  const std::string text = corpusText("cicero-in-catilinam.txt");
  VARNELIO_REQUIRE_DATA(!text.empty(), "the corpus");
  const AnalysisKind& kind = analysisKind(KindId::AblSg);
  CandidateGrid grid;
  cutAndScan(text, kind, grid);
  std::vector<CandidateRow> expected = plainScanRows(text, kind);
  // The same edits on rows kept as texts, which store every cell, are the reference.
  const auto validate = [&](std::size_t r, const std::string& analysis) {
    // Two trailing spaces are added for validate to drop. The reference stores the bare analysis
    // and sets the mark at that place.
    grid.validate(r, analysis + "  ");
    expected[r - 1].analysis = analysis;
    expected[r - 1].analysisAlignedTopLeft = true;
  };
  const auto remove = [&](std::size_t r) {
    grid.deleteRow(r);
    // Mirrors deleteRow on the reference: later rows move their texts up one place and their
    // numbers drop by one, while marks stay where they were. The last entry is then dropped.
    for (std::size_t i = r; i < expected.size(); ++i) {
      expected[i - 1].number = expected[i].number - 1;
      expected[i - 1].sentence = expected[i].sentence;
      expected[i - 1].form = expected[i].form;
      expected[i - 1].analysis = expected[i].analysis;
    }
    expected.pop_back();
  };
  const std::size_t middle = expected.size() / 2;
  validate(1, "premier");
  validate(middle, "milieu");
  validate(middle + 1, "suivant");
  validate(expected.size(), "dernier");
  // Validating both the last and next-to-last rows exercises the end of the grid from two sides.
  validate(expected.size() - 1, "avant-dernier");
  expectSameRows(grid, expected);
  const auto last = [&] { return expected.size(); };
  // Each position is a function called at its turn, since the size shrinks after every delete. The
  // order is first row, middle twice, last, first again, then two before the last.
  for (const auto& at : std::vector<std::function<std::size_t()>>{
           [] { return std::size_t{1}; }, [&] { return middle; }, [&] { return middle; }, last,
           [] { return std::size_t{1}; }, [&] { return last() - 2; }}) {
    const std::size_t r = at();
    SCOPED_TRACE(r);
    remove(r);
    expectSameRows(grid, expected);
  }
  // Emptying the analysis of a row keeps its mark; a row beyond the last is none.
  validate(2, "");
  grid.deleteRow(expected.size() + 1);
  grid.validate(expected.size() + 1, "rien");
  expectSameRows(grid, expected);
}

}  // namespace
}  // namespace varnelio

namespace varnelio {
namespace {

// Deleting many rows at once leaves the grid exactly as deleting them one by one
// from the last: numbers, texts, analyses and alignment marks, for a scanned grid
// and for rows kept as texts (numbers not following each other, as a reopened file
// may hold them).
TEST(CandidateGrid, DeletingRowsAtOnceEqualsDeletingThemOneByOne) {
  const std::string text = "Rosam vidi. Puella aquam et viam amat. Nautam, reginam, undam, terram video. Rem.";
  const AnalysisKind& kind = analysisKind(KindId::AccSg);
  // Builds either a scan of the text or nine rows numbered 3, 6, up to 27, which do not follow
  // each other. Rows 2, 4 and the last are then validated.
  const auto prepare = [&](CandidateGrid& grid, bool scanned) {
    if (scanned) {
      cutAndScan(text, kind, grid);
    } else {
      for (int i = 1; i <= 9; ++i) grid.appendRow(CandidateRow(i * 3, std::to_string(i), "forme" + std::to_string(i), "", false));
    }
    grid.validate(2, "deux");
    grid.validate(4, "quatre");
    grid.validate(grid.candidateCount(), "dernier");
  };
  for (const bool scanned : {true, false}) {
    SCOPED_TRACE(scanned ? "scanned" : "texts");
    const std::vector<std::size_t> rows = {1, 4, 5, 7};
    CandidateGrid atOnce, oneByOne;
    prepare(atOnce, scanned);
    prepare(oneByOne, scanned);
    // Rows 1, 4, 5 and 7 must exist, with at least one row left after them.
    ASSERT_GE(atOnce.candidateCount(), 8u);
    atOnce.deleteRows(rows);
    // Deleting one by one from the highest row means each earlier index still names the row it
    // named before.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) oneByOne.deleteRow(*r);
    ASSERT_EQ(atOnce.candidateCount(), oneByOne.candidateCount());
    for (std::size_t r = 1; r <= oneByOne.candidateCount(); ++r) {
      const CandidateRow a = atOnce.row(r), b = oneByOne.row(r);
      EXPECT_EQ(a.number, b.number) << r;
      EXPECT_EQ(a.sentence, b.sentence) << r;
      EXPECT_EQ(a.form, b.form) << r;
      EXPECT_EQ(a.analysis, b.analysis) << r;
      EXPECT_EQ(a.analysisAlignedTopLeft, b.analysisAlignedTopLeft) << r;
    }
  }
}

}  // namespace
}  // namespace varnelio
