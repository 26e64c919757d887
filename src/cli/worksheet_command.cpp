// SPDX-License-Identifier: GPL-3.0-or-later
// varnelio-cli worksheet: the worksheet of an exercise, or its key, as a PDF file.
#include <string>
#include <variant>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "core/document/worksheet_print.h"
#include "core/exercise/exercise_file.h"
#include "core/reports/pdf_writer.h"
#include "core/text/french_count.h"

namespace varnelio::cli {

int runWorksheet(const std::string& exercisePath, const std::string& pdfPath, bool withKey) {
  auto read = readExerciseFile(exercisePath);
  if (auto* err = std::get_if<FileError>(&read)) return readFailure(*err);
  const Exercise& exercise = std::get<Exercise>(read);
  // The teacher knows the exercise by its file's name, without the folders.
  const std::size_t slash = exercisePath.find_last_of('/');
  const std::string fileName = slash == std::string::npos ? exercisePath : exercisePath.substr(slash + 1);
  const PrintJob job = worksheetJob(exercise, fileName, withKey);
  const std::string documentTitle =
      (exercise.title().empty() ? fileName : exercise.title()) + (withKey ? " \xE2\x80\x93 corrig\xC3\xA9" : "");
  if (auto err = writePrintJobPdf(pdfPath, job, documentTitle)) return writeFailure(*err);
  StdoutUtf8Writer out;
  // « fiche.pdf : 2 pages, 24 formes numérotées »
  out.writeUtf8(pdfPath + " : " + frenchCount(job.pagesAsText().size(), "page", "pages") + ", " +
                frenchCount(exercise.key().gradedCount(), "forme num\xC3\xA9rot\xC3\xA9" "e",
                            "formes num\xC3\xA9rot\xC3\xA9" "es") +
                "\n");
  return finishStdout(out);
}

}  // namespace varnelio::cli
