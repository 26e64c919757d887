// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The student's page: an exercise made into one HTML file that any browser opens
// offline. The page is a template built beside the program (the core compiled to
// WebAssembly, inlined, and the page that shows it); writing a page puts the
// exercise's bytes into that template, so that the command line and the windows
// write the same page.
//
// What the page embeds of the exercise:
//   - the exercise file's bytes (its text, kind, passage and title), its key and
//     the teacher's comments left out unless the teacher lets the page correct
//     (every candidate is then "not graded", and no teacher's text goes with it);
//   - which candidates the student answers: one byte a candidate, 1 graded, 0 not,
//     so that the page asks for the graded forms without holding their answers.
// Both go in base64: text written straight into HTML would lose its CR bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/exercise/exercise.h"
#include "core/files/file_error.h"

namespace varnelio {

// The template's file name, in the folder of the installed data.
inline constexpr std::string_view kStudentPageTemplateName = "page-eleve.html";
std::string studentPageTemplatePath(const std::string& dataDir);

// The exercise as the page holds it: the whole exercise with its key, or the same
// without any answer of the teacher's.
std::string exerciseForPage(const Exercise& exercise, bool withCorrection);
// One byte a candidate: 1 for those the key grades.
std::string gradedCandidates(const Exercise& exercise);

// The page: the template with the exercise put in. None when the template has
// not the places for it (a damaged or foreign file).
std::optional<std::string> fillStudentPage(std::string_view pageTemplate, const Exercise& exercise,
                                           bool withCorrection);

// Why a page was not written.
struct StudentPageProblem {
  enum class Why {
    TemplateMissing,  // the program was built without emscripten, which builds it
    TemplateUnreadable,
    TemplateDamaged,
    WriteFailed,
  };
  Why why = Why::TemplateMissing;
  FileError error;  // the template's path, or the page's when the write failed
  // One sentence in French (UTF-8), for a message box or the command line.
  std::string message() const;
};

// Writes the page of the exercise at pagePath, with the template found in dataDir.
std::optional<StudentPageProblem> writeStudentPage(const std::string& dataDir, const Exercise& exercise,
                                                   bool withCorrection, const std::string& pagePath);

// The places in the template: each once, inside a script element that holds data.
inline constexpr std::string_view kExercisePlace = "@VARNELIO_EXERCISE@";
inline constexpr std::string_view kGradedPlace = "@VARNELIO_GRADED@";

std::string toBase64(std::string_view bytes);
// None when the text is not base64 (blanks are passed over).
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace varnelio
