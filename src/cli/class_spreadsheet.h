// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's grading as a real spreadsheet (.xlsx): sheet « Notes », a row a copy
// with its counts and its mark as numbers, then the class's average as a formula;
// sheet « Erreurs », a row a candidate some copy missed, the most missed first.
#include <optional>
#include <string>
#include <vector>

#include "core/exercise/class_results.h"
#include "core/exercise/exercise.h"
#include "core/files/file_error.h"

namespace varnelio::cli {

struct GradedCopy {
  std::string name;  // what names the student: the copy's file for now
  Correction correction;
};

// Written whole, then put in place atomically: an old file stays until the new one
// is complete.
std::optional<FileError> writeClassSpreadsheet(const std::string& path, const Exercise& exercise,
                                               const std::vector<GradedCopy>& copies,
                                               const std::vector<ClassResults::Missed>& missed);

}  // namespace varnelio::cli
