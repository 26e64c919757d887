// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed candidate table: a heading line and its rule, then one line per
// candidate followed by an underscore rule; 35 candidates a page (the heading
// counts as one on the first page).
//
// A table printed with a title (the window's command) also puts on top of every
// page a line naming the text, the kind and the day, with « page n / N » on its
// right; that line takes one candidate's place on each page, so that a page holds
// no more lines than before. The rows printed may be all, the analysed ones or a
// selection.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis/candidate_grid.h"
#include "core/reports/print_job.h"

namespace varnelio {

inline constexpr int kTableColumnPositions[4] = {0, 750, 2250, 4250};
inline constexpr int kTablePageCapacity = 35;
// Where « page n / N » starts on the title line, in twips.
inline constexpr int kTablePageNumberPosition = 8500;

// The title line's parts, Windows-1252: "texte - Accusatif singulier - 13/12/2026"
// (a part left empty is left out).
struct TableTitle {
  std::string text;  // the source text's name
  std::string kind;  // the kind's title
  std::string date;  // the day of printing, as the user writes it
};

// Which rows « Imprimer le tableau » prints.
enum class TableRows { All, Analysed, Selection };

// The rows (counted from 1, ascending) of a choice: the analysed ones are those
// whose analysis holds more than blanks; a selection keeps its rows that exist.
std::vector<std::size_t> rowsToPrint(const CandidateGrid& grid, TableRows which,
                                     const std::vector<std::size_t>& selection = {});

// Every row, without title.
PrintJob candidateTableJob(const CandidateGrid& grid);
// The given rows, in their order, under the title.
PrintJob candidateTableJob(const CandidateGrid& grid, const std::vector<std::size_t>& rows,
                           const std::optional<TableTitle>& title);

}  // namespace varnelio
