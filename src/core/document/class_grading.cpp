// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/class_grading.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/document/session_opening.h"
#include "core/document/session_texts.h"
#include "core/text/cp1252.h"

namespace varnelio {
namespace {

// A copy is read by the same rule as « Ouvrir une copie… »; a refusal is worded for
// a table's line.
std::variant<AnalysisFileContents, std::string> readCopy(const Exercise& exercise, const std::string& exercisePath,
                                                         const std::string& path) {
  auto read = readStudentCopy(path);
  if (auto* refusal = std::get_if<CopyRefusal>(&read)) {
    if (refusal->why == CopyRefusal::Why::Unreadable)
      return "impossible de lire le fichier " + refusal->error.path + " : " + refusal->error.reason;
    return "le fichier " + path + " n'est pas un fichier d'analyse" +
           (refusal->wholeRecords ? std::string() : " (sa longueur n'est pas un multiple de 369 octets)");
  }
  auto& copy = std::get<AnalysisFileContents>(read);
  if (auto other = otherExerciseMessage(exercise, exercisePath, copy.annex, path)) return other->text;
  return std::move(copy);
}

}  // namespace

// Counts the lines that carry a correction. A refused line has none, so graded() plus the refused
// lines always equals copies.size().
std::size_t ClassGrading::graded() const {
  return static_cast<std::size_t>(
      std::count_if(copies.begin(), copies.end(), [](const GradedCopyLine& c) { return c.correction.has_value(); }));
}

ClassGrading gradeClass(const Exercise& exercise, const std::string& exercisePath,
                        const std::vector<std::string>& copyPaths) {
  ClassGrading out;
  std::map<std::string, std::string> firstWithName;  // a student's name, the first copy that gave it
  // Each path gives exactly one line, in the order of copyPaths, whether it is graded or refused.
  // Any refusal clears everyCopyGraded.
  for (const std::string& path : copyPaths) {
    GradedCopyLine line;
    line.path = path;
    // The path stands as the name until the annex gives a student's name. A copy whose name is
    // empty keeps its path.
    line.name = path;
    auto copy = readCopy(exercise, exercisePath, path);
    // A copy that cannot be read, or that belongs to another exercise, is refused here. Only its
    // path, name and reason are kept.
    if (auto* message = std::get_if<std::string>(&copy)) {
      line.refusal = std::move(*message);
      out.everyCopyGraded = false;
      out.copies.push_back(std::move(line));
      continue;
    }
    const AnalysisFileContents& contents = std::get<AnalysisFileContents>(copy);
    // The name is recorded in firstWithName before the unmatched-rows check below. A copy refused
    // there still makes a later copy with the same name say that it shares it.
    if (!contents.annex.studentName.empty()) line.name = contents.annex.studentName;
    // Two copies under one name are both graded; the second says whose name it shares.
    if (const auto [it, isNew] = firstWithName.emplace(line.name, path); !isNew)
      line.name += " (m\xC3\xAAme nom que " + fileNameOf(it->second) + ", copie " + fileNameOf(path) + ")";
    const CandidateGrid& grid = contents.grid;
    // correct calls the lambda for each graded candidate with the grid's answer. Every verdict
    // other than Right is kept with the answer given, first on the line and then for the class's
    // tally.
    const Correction c = correct(exercise, grid, [&](const GradedCandidate& g, const GridAnswer& answer) {
      if (g.verdict != Verdict::Right) line.wrong.emplace_back(g.candidate, givenAnswer(answer));
    });
    // A grid that has rows, none of which is a candidate of the exercise, is refused and its wrong
    // answers are dropped. For example, 12 rows with 12 unmatched are refused, while 11 of 12 are
    // still graded. The check is skipped when the exercise has no candidate.
    if (grid.candidateCount() > 0 && c.unmatchedRows == grid.candidateCount() && exercise.candidateCount() > 0) {
      line.refusal = "aucune ligne du fichier " + path + " n'est un candidat du texte de l'exercice";
      line.wrong.clear();
      out.everyCopyGraded = false;
      out.copies.push_back(std::move(line));
      continue;
    }
    // Only graded copies reach the class results: their correction and each of their wrong
    // answers.
    out.results.addCopy(c);
    for (const auto& [candidate, given] : line.wrong) out.results.addWrongAnswer(candidate, given);
    line.correction = c;
    out.copies.push_back(std::move(line));
  }
  return out;
}

std::vector<std::string> copiesInFolder(const std::string& folder) {
  std::vector<std::string> copies;
  std::error_code error;
  // The error_code constructor makes a folder that cannot be opened give no entries instead of
  // throwing, so the list comes back empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code notFile;
    // The extension is compared without regard to case, so a.DAT and b.dat both count.
    // is_regular_file, with its own error_code, drops directories and entries whose status cannot
    // be read.
    if (cp1252::equalsIgnoringCase(entry.path().extension().string(), ".dat") && entry.is_regular_file(notFile))
      copies.push_back(entry.path().string());
  }
  // In the order a teacher reads a list of names: small and capital letters alike.
  const auto folded = [](const std::string& path) { return cp1252::toLower(std::filesystem::path(path).filename().string()); };
  // The sort is by lowercased file name, with the full path deciding only when two names fold
  // alike, so the order is total. For example, b.DAT sorts after a.dat and before C.dat.
  std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
    const std::string fa = folded(a), fb = folded(b);
    return fa != fb ? fa < fb : a < b;
  });
  return copies;
}

}  // namespace varnelio
