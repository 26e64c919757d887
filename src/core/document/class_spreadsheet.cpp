// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/class_spreadsheet.h"

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/files/atomic_file.h"
#include "core/files/source_file.h"
#include "core/text/cp1252.h"

namespace varnelio {
namespace {

// A temporary file the library writes to; removed with this object.
class TemporaryFile {
 public:
  // mkstemp creates a unique file from the pattern; only its name is needed, so the descriptor is
  // closed at once. On failure path_ stays empty, which the caller takes to mean that no scratch
  // file exists.
  TemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnelio-classeur-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  // Removes the file only when one was made. Copying is deleted so that two objects never remove
  // the same file.
  ~TemporaryFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One row per graded copy follows the header row, and refused copies are skipped. The rows
// therefore run without gaps from sheet row 1 (zero-based).
void writeNotes(lxw_workbook* book, const std::vector<GradedCopyLine>& copies) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Notes");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  const char* headers[] = {"\xC3\x89l\xC3\xA8ve", "Justes", "Corrig\xC3\xA9s", "Noms supprim\xC3\xA9s \xC3\xA0 tort",
                           "Faux candidats gard\xC3\xA9s", "Note"};
  for (lxw_col_t c = 0; c < 6; ++c) worksheet_write_string(sheet, 0, c, headers[c], bold);
  worksheet_set_column(sheet, 0, 0, 40, nullptr);
  worksheet_set_column(sheet, 1, 5, 14, nullptr);
  lxw_row_t row = 1;
  double sum = 0;
  int marked = 0;
  for (const GradedCopyLine& copy : copies) {
    if (!copy.correction) continue;
    const Correction& c = *copy.correction;
    worksheet_write_string(sheet, row, 0, copy.name.c_str(), nullptr);
    worksheet_write_number(sheet, row, 1, static_cast<double>(c.right), nullptr);
    worksheet_write_number(sheet, row, 2, static_cast<double>(c.graded), nullptr);
    worksheet_write_number(sheet, row, 3, static_cast<double>(c.nounsDeleted), nullptr);
    worksheet_write_number(sheet, row, 4, static_cast<double>(c.falseCandidatesKept), nullptr);
    // A copy with no mark keeps its row with the Note cell empty, and is left out of both sum and
    // marked.
    if (const std::optional<int> mark = c.markInHalves()) {
      // markInHalves counts half-points: 27 is written as 13.5.
      worksheet_write_number(sheet, row, 5, *mark / 2.0, nullptr);
      sum += *mark / 2.0;
      ++marked;
    }
    ++row;
  }
  // With no graded copy there is nothing to average, and the sheet keeps only its headers.
  if (row == 1) return;
  // The average stays a formula: a mark corrected by hand in the sheet moves it.
  const std::string average = "=AVERAGE(F2:F" + std::to_string(row) + ")";
  // Rows are zero-based in the library but one-based in the formula. After three copies row is 4,
  // so F2:F4 covers exactly the copy rows. The average sits at row + 1, one empty row below them,
  // and its cached value is 0 when no copy has a mark.
  worksheet_write_string(sheet, row + 1, 0, "Moyenne de la classe", bold);
  // With its value too, for a reader that shows formulas without computing them.
  worksheet_write_formula_num(sheet, row + 1, 5, average.c_str(), bold, marked ? sum / marked : 0);
}

// Writes one row per graded candidate: first those in missed, as given, then every other graded
// candidate of the key, in candidate order.
void writeErrors(lxw_workbook* book, const Exercise& exercise, const std::vector<ClassResults::Missed>& missed) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Erreurs");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  const char* headers[] = {"Phrase", "Forme", "R\xC3\xA9ponse attendue", "Manqu\xC3\xA9" "e par",
                           "R\xC3\xA9ponse fausse la plus fr\xC3\xA9quente"};
  for (lxw_col_t c = 0; c < 5; ++c) worksheet_write_string(sheet, 0, c, headers[c], bold);
  worksheet_set_column(sheet, 1, 2, 28, nullptr);
  worksheet_set_column(sheet, 4, 4, 36, nullptr);
  lxw_row_t row = 1;
  const auto write = [&](std::uint32_t candidate, std::size_t copies, const std::string& commonest) {
    worksheet_write_number(sheet, row, 0, static_cast<double>(exercise.sentenceOf(candidate)), nullptr);
    worksheet_write_string(sheet, row, 1, cp1252::toUtf8(exercise.formOf(candidate)).c_str(), nullptr);
    worksheet_write_string(sheet, row, 2, expectedAnswer(exercise, candidate).c_str(), nullptr);
    worksheet_write_number(sheet, row, 3, static_cast<double>(copies), nullptr);
    worksheet_write_string(sheet, row, 4, commonest.c_str(), nullptr);
    ++row;
  };
  // The candidates missed, most missed first; then those every copy got right, in
  // the text's order: the teacher sees the whole key.
  std::vector<bool> missedAlready(exercise.candidateCount(), false);
  for (const ClassResults::Missed& m : missed) {
    write(m.candidate, m.copies, m.commonestWrongAnswer);
    // Candidate numbers index the exercise's candidates, so a missed candidate is marked here and
    // not written again by the loop below.
    missedAlready[m.candidate] = true;
  }
  const ExerciseKey& key = exercise.key();
  // Candidates the key does not grade are left out. The rest not yet written get a count of 0 and
  // an empty commonest answer.
  for (std::uint32_t c = 0; c < key.size(); ++c)
    if (key.expected(c) != Expected::NotGraded && !missedAlready[c]) write(c, 0, {});
}

}  // namespace

// The library writes only to a path of its own, so the workbook is built in a scratch file, read
// back and then written to path atomically. A failure at any step leaves path untouched, and every
// error names path, not the scratch file.
std::optional<FileError> writeClassSpreadsheet(const std::string& path, const Exercise& exercise,
                                               const ClassGrading& grading) {
  TemporaryFile scratch;
  // An empty scratch path means mkstemp failed, and errno still holds its reason.
  if (scratch.path().empty()) return FileError{path, describeErrno(errno)};
  lxw_workbook* book = workbook_new(scratch.path().c_str());
  if (!book) return FileError{path, "Le classeur ne peut pas \xC3\xAAtre cr\xC3\xA9\xC3\xA9"};
  writeNotes(book, grading.copies);
  writeErrors(book, exercise, grading.results.mostMissed());
  // workbook_close is where the library writes the file and frees the workbook, so a failed write
  // shows up only here.
  if (const lxw_error closed = workbook_close(book); closed != LXW_NO_ERROR)
    return FileError{path, lxw_strerror(closed)};
  auto bytes = readWholeFile(scratch.path());
  // A read failure is reported with its reason but under the target path.
  if (auto* error = std::get_if<FileError>(&bytes)) return FileError{path, error->reason};
  return writeFileAtomically(path, std::get<std::string>(bytes));
}

}  // namespace varnelio
