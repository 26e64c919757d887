// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class's grading as a real spreadsheet (.xlsx): sheet « Notes », a row a copy
// with its counts and its mark as numbers, then the class's average as a formula;
// sheet « Erreurs », a row a graded candidate, the most missed first.
#include <optional>
#include <string>
#include <vector>

#include "core/document/class_grading.h"
#include "core/exercise/exercise.h"
#include "core/files/file_error.h"

namespace varnelio {

// Written whole, then put in place atomically: an old file stays until the new one
// is complete. The copies refused have no row.
std::optional<FileError> writeClassSpreadsheet(const std::string& path, const Exercise& exercise,
                                               const ClassGrading& grading);

}  // namespace varnelio
