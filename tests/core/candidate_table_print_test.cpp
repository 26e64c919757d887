// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/candidate_table_print.h"

#include <gtest/gtest.h>

namespace varnelio {
namespace {

// Every row has the same form, and its number and sentence both equal i, so rows differ only by
// number.
CandidateGrid gridOfSameForms(int n) {
  CandidateGrid grid;
  for (int i = 1; i <= n; ++i) grid.appendCandidate("forma", i);
  return grid;
}

// A rule of 73 hyphens follows the heading, and one of 76 underscores follows each candidate row.
const std::string kHyphens(73, '-');
const std::string kUnderscores(76, '_');

TEST(CandidateTablePrint, HeadingFontsPositionsAndRules) {
  CandidateGrid grid = gridOfSameForms(1);
  grid.validate(1, "  analyse  ");
  // A sentence of blanks only, which the expected output prints as empty.
  grid.appendRow({2, "   ", "f", "", false});
  const PrintJob job = candidateTableJob(grid);
  const auto& ops = job.ops();
  using K = PrintOp::Kind;
  std::vector<std::string> seen;
  // Each op is rendered as a short tag so that the whole job can be compared with one list.
  for (const PrintOp& op : ops) {
    switch (op.kind) {
      case K::SetFont:
        seen.push_back("font " + op.fontName + " " + std::to_string(static_cast<int>(op.fontSize)) +
                       (op.bold ? " bold" : ""));
        break;
      case K::SetX: seen.push_back("x " + std::to_string(op.x)); break;
      case K::Text: seen.push_back("'" + op.text + "'" + (op.endLine ? " EOL" : "")); break;
      case K::NewPage: seen.push_back("page"); break;
      case K::EndDocument: seen.push_back("end"); break;
      case K::Image: seen.push_back("image"); break;
    }
  }
  // The heading is bold 12 point and the body 9 point, with columns at x 0, 750, 2250 and 4250.
  // The analysis keeps its leading blanks but not the trailing ones that validate dropped.
  const std::vector<std::string> expected = {
      "font verdana 12 bold", "x 0", "'N\xB0'", "x 750", "'N\xB0 phrase'", "x 2250", "'Forme(s)'", "x 4250",
      "'Analyse(s)' EOL", "'" + kHyphens + "' EOL", "font verdana 9",
      "x 0", "'1'", "x 750", "'1'", "x 2250", "'forma'", "x 4250", "'  analyse' EOL", "'" + kUnderscores + "' EOL",
      "x 0", "'2'", "x 750", "''", "x 2250", "'f'", "x 4250", "'' EOL", "'" + kUnderscores + "' EOL",
      "end"};
  EXPECT_EQ(seen, expected);
}

TEST(CandidateTablePrint, ThirtyFiveAPageAndNoEmptyLastPage) {
  // Candidates per page (the first page also holds the heading and its rule).
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {0}}, {1, {1}}, {34, {34}}, {35, {34, 1}}, {69, {34, 35}}, {70, {34, 35, 1}}, {104, {34, 35, 35}}};
  for (const auto& [n, perPage] : cases) {
    const PrintJob job = candidateTableJob(gridOfSameForms(n));
    const auto pages = job.pagesAsText();
    ASSERT_EQ(pages.size(), perPage.size()) << n << " candidates";
    for (std::size_t p = 0; p < pages.size(); ++p) {
      // Each candidate takes two lines, its row and its rule, and the first page adds the heading
      // and its rule. For 70 candidates that gives 34 on page one, 35 on page two and 1 on page
      // three.
      const std::size_t lines = 2 * static_cast<std::size_t>(perPage[p]) + (p == 0 ? 2 : 0);
      EXPECT_EQ(pages[p].size(), lines) << n << " candidates, page " << p + 1;
    }
    // The job itself never breaks a page right before its end.
    const auto& ops = job.ops();
    ASSERT_EQ(ops.back().kind, PrintOp::Kind::EndDocument);
    // A full last page, as with 34 or 69 candidates, must not be followed by an empty one.
    EXPECT_NE(ops[ops.size() - 2].kind, PrintOp::Kind::NewPage) << n;
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const PrintOp& o) { return o.kind == PrintOp::Kind::NewPage; }),
              static_cast<long>(perPage.size() - 1));
  }
}

TEST(CandidateTablePrint, SecondPageStartsWithTheThirtyFifthCandidate) {
  const auto pages = candidateTableJob(gridOfSameForms(35)).pagesAsText();
  ASSERT_EQ(pages.size(), 2u);
  // pagesAsText writes each line as x:text pairs joined by " | ".
  EXPECT_EQ(pages[0][0], "0:N\xB0 | 750:N\xB0 phrase | 2250:Forme(s) | 4250:Analyse(s)");
  EXPECT_EQ(pages[0][1], "0:" + kHyphens);
  // Index 68 is 2 heading lines plus 33 candidates of 2 lines each, so this is the 34th
  // candidate's row, the last on page one.
  EXPECT_EQ(pages[0][68], "0:34 | 750:34 | 2250:forma | 4250:");
  EXPECT_EQ(pages[1][0], "0:35 | 750:35 | 2250:forma | 4250:");
  EXPECT_EQ(pages[1][1], "0:" + kUnderscores);
}

// Printed from the window, every page starts with the title line and its page
// number; the title takes one candidate's place on each page.
TEST(CandidateTablePrint, TitledPagesNameTheTextTheKindTheDayAndTheirNumber) {
  const TableTitle title{"caesar", "Accusatif singulier", "13/12/2026"};
  // The title sits on the left at x 0, and "page p / n" at x 8500.
  const auto titleLine = [](int page, int pages) {
    return "0:caesar - Accusatif singulier - 13/12/2026 | 8500:page " + std::to_string(page) + " / " +
           std::to_string(pages);
  };
  // Candidates per page under a title: 33 on the first, 34 on the later ones.
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {0}}, {33, {33}}, {34, {33, 1}}, {67, {33, 34}}, {68, {33, 34, 1}}, {70, {33, 34, 3}}};
  for (const auto& [n, perPage] : cases) {
    const CandidateGrid grid = gridOfSameForms(n);
    const auto pages = candidateTableJob(grid, rowsToPrint(grid, TableRows::All), title).pagesAsText();
    ASSERT_EQ(pages.size(), perPage.size()) << n << " candidates";
    int printed = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE(std::to_string(n) + " candidates, page " + std::to_string(p + 1));
      EXPECT_EQ(pages[p][0], titleLine(static_cast<int>(p) + 1, static_cast<int>(pages.size())));
      const std::size_t headingLines = p == 0 ? 2 : 0;
      // Each page has one title line, the heading appears on the first only, and each candidate
      // takes two lines. For example, 70 candidates split into 33, 34 and 3.
      EXPECT_EQ(pages[p].size(), 1 + headingLines + 2 * static_cast<std::size_t>(perPage[p]));
      if (p == 0) EXPECT_EQ(pages[p][1], "0:N\xB0 | 750:N\xB0 phrase | 2250:Forme(s) | 4250:Analyse(s)");
      // The first candidate of the page follows the title (and the heading).
      if (perPage[p] > 0) {
        const std::string number = std::to_string(printed + 1);
        EXPECT_EQ(pages[p][1 + headingLines], "0:" + number + " | 750:" + number + " | 2250:forma | 4250:");
      }
      printed += perPage[p];
    }
  }
  // The title line is in the body font; the heading in its own.
  const PrintJob job = candidateTableJob(gridOfSameForms(1), {1}, title);
  ASSERT_GE(job.ops().size(), 2u);
  // The first op sets the 9 point regular font for the title line, before the heading's bold font.
  EXPECT_EQ(job.ops()[0].kind, PrintOp::Kind::SetFont);
  EXPECT_EQ(job.ops()[0].fontSize, 9);
  EXPECT_FALSE(job.ops()[0].bold);
}

TEST(CandidateTablePrint, RowsToPrintAllAnalysedOrTheSelection) {
  CandidateGrid grid = gridOfSameForms(5);
  grid.validate(2, "1 d\xE9" "cl. acc. sg. [AA00C]");
  // validate drops the blanks, leaving an empty analysis that Analysed skips.
  grid.validate(4, "   ");  // blanks are no analysis
  grid.validate(5, "x");
  const struct {
    TableRows which;
    std::vector<std::size_t> selection;
    std::vector<std::size_t> rows;
  } cases[] = {
      {TableRows::All, {}, {1, 2, 3, 4, 5}},
      {TableRows::Analysed, {}, {2, 5}},
      {TableRows::Selection, {4, 2, 2, 9, 0}, {2, 4}},
      {TableRows::Selection, {}, {}},
  };
  // A selection comes back sorted, each row once, with 0 and rows past the last dropped; an empty
  // selection prints nothing.
  for (const auto& c : cases) EXPECT_EQ(rowsToPrint(grid, c.which, c.selection), c.rows);
  // The rows chosen keep their own numbers.
  const auto pages = candidateTableJob(grid, {2, 5}, std::nullopt).pagesAsText();
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 6u);
  EXPECT_EQ(pages[0][2], "0:2 | 750:2 | 2250:forma | 4250:1 d\xE9" "cl. acc. sg. [AA00C]");
  EXPECT_EQ(pages[0][4], "0:5 | 750:5 | 2250:forma | 4250:x");
}

}  // namespace
}  // namespace varnelio
