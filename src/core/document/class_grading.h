// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's copies of one exercise graded at once, for the command line's `grade`
// and the window « Corriger une classe… »: each copy read by the rule of « Ouvrir
// une copie… », named by its student (by its file when it is an older copy without
// a name), graded or refused with the reason; then the class at a glance.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/exercise/class_results.h"
#include "core/exercise/correction.h"
#include "core/exercise/exercise.h"

namespace varnelio {

struct GradedCopyLine {
  std::string path;  // the copy's file
  // The student's name, or the file's; a second copy under a name already seen
  // says so: « Julie Martin (même nom que a.DAT, copie b.DAT) ».
  std::string name;
  std::optional<Correction> correction;  // none: refused
  std::string refusal;                   // why it was not graded (UTF-8)
  std::vector<std::pair<std::uint32_t, std::string>> wrong;  // candidate, the answer given
};

struct ClassGrading {
  std::vector<GradedCopyLine> copies;  // in the order given
  ClassResults results;
  bool everyCopyGraded = true;
  std::size_t graded() const;
};

ClassGrading gradeClass(const Exercise& exercise, const std::string& exercisePath,
                        const std::vector<std::string>& copyPaths);

// The copies of a folder: its files whose name ends in .DAT (any case), sorted by
// name, small and capital letters alike. The folder's other files (the exercise, the teacher's spreadsheet) are not
// copies.
std::vector<std::string> copiesInFolder(const std::string& folder);

}  // namespace varnelio
