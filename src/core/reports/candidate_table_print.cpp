// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/candidate_table_print.h"

#include <algorithm>
#include <string>

#include "core/text/trim.h"

namespace varnelio {

std::vector<std::size_t> rowsToPrint(const CandidateGrid& grid, TableRows which,
                                     const std::vector<std::size_t>& selection) {
  std::vector<std::size_t> rows;
  switch (which) {
    case TableRows::All:
      rows.reserve(grid.candidateCount());
      for (std::size_t r = 1; r <= grid.candidateCount(); ++r) rows.push_back(r);
      break;
    case TableRows::Analysed:
      for (std::size_t r = 1; r <= grid.candidateCount(); ++r)
        if (!trimBlanks(grid.analysis(r)).empty()) rows.push_back(r);
      break;
    case TableRows::Selection:
      for (const std::size_t r : selection)
        if (r >= 1 && r <= grid.candidateCount()) rows.push_back(r);
      std::sort(rows.begin(), rows.end());
      rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
      break;
  }
  return rows;
}

PrintJob candidateTableJob(const CandidateGrid& grid) {
  std::vector<std::size_t> rows = rowsToPrint(grid, TableRows::All);
  return candidateTableJob(grid, rows, std::nullopt);
}

PrintJob candidateTableJob(const CandidateGrid& grid, const std::vector<std::size_t>& rows,
                           const std::optional<TableTitle>& title) {
  // The title line takes one place on every page: the first page keeps
  // capacity - 2 candidates under the title and the heading, later pages
  // capacity - 1. The page count is known before the first line is printed.
  const std::size_t titled = title ? 1 : 0;
  const std::size_t firstPage = kTablePageCapacity - 1 - titled;
  const std::size_t laterPage = kTablePageCapacity - titled;
  const std::size_t pages =
      rows.size() <= firstPage ? 1 : 1 + (rows.size() - firstPage + laterPage - 1) / laterPage;
  std::size_t page = 0;
  PrintJob job;
  const auto titleLine = [&] {
    ++page;
    if (!title) return;
    job.setX(0);
    std::string line;  // the parts known, joined by " - "
    for (const std::string* part : {&title->text, &title->kind, &title->date})
      if (!part->empty()) line += (line.empty() ? "" : " - ") + *part;
    job.print(line, false);
    job.setX(kTablePageNumberPosition);
    job.print("page " + std::to_string(page) + " / " + std::to_string(pages), true);
  };
  if (title) job.setFont("verdana", 9, false);
  titleLine();
  job.setFont("verdana", 12, true);
  int fill = 1 + static_cast<int>(titled);  // the heading takes one candidate's place
  for (int c = 0; c < CandidateGrid::kColumnCount; ++c) {
    job.setX(kTableColumnPositions[c]);
    const std::string columnTitle = c == 0 ? std::string("N\xB0") : grid.cellText(0, c);
    job.print(trimTrailingSpaces(columnTitle), c == CandidateGrid::kColumnCount - 1);
  }
  job.print(std::string(73, '-'), true);
  job.setFont("verdana", 9, false);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t r = rows[i];
    ++fill;
    for (int c = 0; c < CandidateGrid::kColumnCount; ++c) {
      job.setX(kTableColumnPositions[c]);
      job.print(trimTrailingSpaces(grid.cellText(r, c)), c == CandidateGrid::kColumnCount - 1);
    }
    job.print(std::string(76, '_'), true);
    // A full page breaks only when a candidate follows: the document never ends
    // on an empty page, whatever printer runs the job.
    if (fill == kTablePageCapacity && i + 1 < rows.size()) {
      job.newPage();
      titleLine();
      fill = static_cast<int>(titled);
    }
  }
  job.endDocument();
  return job;
}

}  // namespace varnelio
