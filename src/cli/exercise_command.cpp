// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's side of an exercise on the command line: making one from a text
// and an analysis file, and grading a class's analysis files against it.
#include <variant>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "core/analysis/analysis_file.h"
#include "core/document/analysis_file_identity.h"
#include "core/document/exercise_making.h"
#include "core/document/session_texts.h"
#include "core/document/session_opening.h"
#include "core/document/class_grading.h"
#include "core/document/class_spreadsheet.h"
#include "core/exercise/class_results.h"
#include "core/exercise/correction.h"
#include "core/exercise/exercise_file.h"
#include "core/files/source_file.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"

namespace varnelio::cli {
namespace {


// What grading a class gives as a table's lines (UTF-8, without their ends): one a
// copy, then the class at a glance, then each copy's wrong rows when asked.
std::vector<std::string> gradeLines(const Exercise& exercise, const ClassGrading& grading, bool detail) {
  // Copies' lines and their detail rows are gathered apart, so that with detail every wrong row
  // ends up after the class summary (appended at the end) instead of between the copies' lines.
  std::vector<std::string> lines;
  std::vector<std::string> details;
  // The header has six columns, as each graded copy's line does; the accented letters are UTF-8
  // bytes because every line stays UTF-8 until runGrade converts it for a tsv file.
  lines.push_back("Copie\tJustes\tCorrig\xC3\xA9s\tNoms supprim\xC3\xA9s \xC3\xA0 tort\tFaux candidats gard\xC3\xA9s\tNote");
  for (const GradedCopyLine& copy : grading.copies) {
    // A copy that could not be graded keeps its place among the copies, with its refusal in the
    // second column and no other column.
    if (!copy.correction) {
      lines.push_back(copy.name + "\t" + copy.refusal);
      continue;
    }
    const Correction& c = *copy.correction;
    // An empty mark still leaves the tab before the Note column, so the line keeps six columns
    // with an empty last one.
    const std::optional<int> mark = c.markInHalves();
    lines.push_back(copy.name + "\t" + std::to_string(c.right) + "\t" + std::to_string(c.graded) + "\t" +
                    std::to_string(c.nounsDeleted) + "\t" + std::to_string(c.falseCandidatesKept) + "\t" +
                    (mark ? formatMark(*mark) : std::string()));
    // A copy with no wrong row adds no block to the details, not even its name.
    if (!detail || copy.wrong.empty()) continue;
    // The empty string becomes a blank line before each copy's name, separating one copy's block
    // from the next.
    details.push_back({});
    details.push_back(copy.name);
    for (const auto& [candidate, given] : copy.wrong) {
      // The leading tab leaves the first column empty, so the wrong rows sit under the copy's
      // name; only the form is converted from Windows-1252, so it matches the UTF-8 of the other
      // cells.
      std::string line = "\t" + std::to_string(exercise.sentenceOf(candidate)) + "\t" +
                         cp1252::toUtf8(exercise.formOf(candidate)) + "\t" + given + "\t" +
                         expectedAnswer(exercise, candidate);
      // The comment column is added only when the teacher wrote one, so such lines have six fields
      // and the others five.
      if (const std::string_view comment = exercise.comment(candidate); !comment.empty())
        line += "\t" + std::string(comment);
      details.push_back(std::move(line));
    }
  }
  // The class at a glance, apart from the copies' lines: its mark, then the rows it
  // missed most.
  lines.push_back({});
  lines.push_back(grading.results.classLine());
  // With nothing missed, neither the blank line nor the header of the missed rows is written.
  const std::vector<ClassResults::Missed> missed = grading.results.mostMissed();
  if (!missed.empty()) {
    lines.push_back({});
    // The literal is split after \xA9 because a hex escape swallows every hex digit that follows,
    // and the next letter 'e' is one.
    lines.push_back("Phrase\tForme\tManqu\xC3\xA9" "e par\tR\xC3\xA9ponse fausse la plus fr\xC3\xA9quente\tR\xC3\xA9ponse attendue");
    for (const ClassResults::Missed& m : missed)
      lines.push_back(std::to_string(exercise.sentenceOf(m.candidate)) + "\t" +
                      cp1252::toUtf8(exercise.formOf(m.candidate)) + "\t" + std::to_string(m.copies) + "\t" +
                      m.commonestWrongAnswer + "\t" + expectedAnswer(exercise, m.candidate));
  }
  // Detail blocks go last, after the class's mark and its most missed rows.
  lines.insert(lines.end(), details.begin(), details.end());
  return lines;
}

}  // namespace

int runMakeExercise(const AnalysisKind& kind, const std::string& source, const std::string& analysis,
                    const std::string& exercisePath, const ExerciseChoice& choice, bool strictKindCheck) {
  // The text is read before the analysis file, so a missing source is reported even when the
  // analysis file is also unreadable.
  auto text = readSourceText(source);
  if (auto* err = std::get_if<FileError>(&text)) return readFailure(*err);
  auto read = readAnalysisFile(analysis);
  if (auto* err = std::get_if<FileError>(&read)) return readFailure(*err);
  // The text is moved into the table; the variant's string is not used after this line.
  SentenceTable sentences(std::move(std::get<std::string>(text)));
  // A passage beyond the text's sentences is a usage error, found before anything is checked or
  // written.
  if (choice.passage)
    if (auto problem = passageProblem(*choice.passage, sentences.sentenceCount())) return usageError(*problem);
  // What a window would ask before showing the file, said on stderr: the command
  // goes on, unless told to be strict.
  const auto questions = identityQuestions(identifyAnalysisFile(std::get<CandidateGrid>(read), sentences, kind.id),
                                           kind.id, fileNameOf(source));
  // Each identity question is printed as a warning naming the analysis file, whether or not strict
  // mode then refuses.
  for (const IdentityQuestion& question : questions) printError("attention : " + analysis + " : " + question.text);
  // In strict mode any single question is enough to refuse; nothing has been saved yet, because
  // saving comes after this check.
  if (strictKindCheck && !questions.empty()) {
    printError("refus\xC3\xA9 (--kind-check=strict) : aucun exercice n'est \xC3\xA9" "crit");
    return kFileFailure;
  }
  // The sentence table is moved into the draft here, so it can no longer be used in this function.
  const ExerciseDraft draft = draftExercise(std::move(sentences), kind.id, std::get<CandidateGrid>(read), choice);
  // The exercise is saved before the summary is built; a write failure returns at once, with no
  // summary on stdout.
  if (auto err = saveExercise(draft.exercise, exercisePath)) return writeFailure(*err);
  const ExerciseKey& key = draft.exercise.key();
  // False candidates are the graded ones that are not nouns: with 7 graded rows of which 4 are
  // nouns, the summary counts 3.
  std::string line = frenchCount(key.size(), "candidat", "candidats") + " : " + frenchCount(draft.nouns, "nom", "noms") + ", " +
                     frenchCount(key.gradedCount() - draft.nouns, "faux candidat", "faux candidats") + ", " +
                     frenchCount(key.notGradedCount(), "sans r\xC3\xA9ponse (non corrig\xC3\xA9)",
                            "sans r\xC3\xA9ponse (non corrig\xC3\xA9s)") + "\n";
  // The verb agrees with the count: one unmatched row takes the singular, two or more the plural.
  if (draft.unmatchedRows > 0)
    printError("attention : " + frenchCount(draft.unmatchedRows, "ligne", "lignes") + " de " + analysis +
               (draft.unmatchedRows >= 2 ? " ne correspondent" : " ne correspond") + " \xC3\xA0 aucun candidat du texte");
  // The summary goes to stdout only after the exercise is saved and any warnings are printed on
  // stderr.
  StdoutUtf8Writer out;
  out.writeUtf8(line);
  return finishStdout(out);
}

int runGrade(const std::string& exercisePath, const std::vector<std::string>& copies,
             const std::optional<std::string>& tsv, const std::optional<std::string>& xlsx, bool detail) {
  // An unreadable exercise stops everything before any copy is opened.
  auto read = readExerciseFile(exercisePath);
  if (auto* err = std::get_if<FileError>(&read)) return readFailure(*err);
  const Exercise& exercise = std::get<Exercise>(read);
  // Every copy is graded once; the same lines then feed either the tsv file or stdout, never both.
  const ClassGrading grading = gradeClass(exercise, exercisePath, copies);
  const std::vector<std::string> lines = gradeLines(exercise, grading, detail);
  int status = kOk;
  // For a tsv file, each line is converted to Windows-1252 and ended with CR LF, and the file is
  // written whole in one atomic step.
  if (tsv) {
    std::string bytes;
    for (const std::string& line : lines) {
      bytes += cp1252::fromUtf8(line);
      bytes += "\r\n";
    }
    if (auto err = writeFileAtomically(*tsv, bytes)) status = writeFailure(*err);
  } else {
    // Without tsv, the table goes to stdout in UTF-8 with LF line ends.
    StdoutUtf8Writer out;
    for (const std::string& line : lines) {
      out.writeUtf8(line);
      out.writeUtf8("\n");
    }
    status = finishStdout(out);
  }
  // The spreadsheet is attempted only when the table itself was written without error.
  if (status == kOk && xlsx) {
    if (auto err = writeClassSpreadsheet(*xlsx, exercise, grading)) status = writeFailure(*err);
  }
  // A write failure takes precedence; otherwise an ungraded copy still makes the exit code
  // kFileFailure, even though the table was written.
  if (status != kOk) return status;
  return grading.everyCopyGraded ? kOk : kFileFailure;
}

}  // namespace varnelio::cli
