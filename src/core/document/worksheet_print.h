// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet a teacher hands out for an exercise, and its key, as a print job:
// on top, the exercise's title, its file, kind and sentences, and what to do; then
// the passage's sentences, each led by its number, with every graded form
// underlined and numbered (a false candidate too: the student has to say it is not
// one; a candidate the key leaves out is not marked); then a numbered line per
// form, on which the student writes the answer, or in the key the expected answer
// and the teacher's comment. Every page begins with the file's name and
// « page n / N ».
//
// The text is Times (Times New Roman on paper), whose widths the job knows
// (standard_font_metrics.h): the job wraps its own lines and breaks its pages by
// the lines' heights, so that the printer and the PDF writer show the same pages.
#include <string>

#include "core/exercise/exercise.h"
#include "core/reports/print_job.h"

namespace varnelio {

// Where the worksheet's lines start and end, in twips from the printable area's
// left edge.
inline constexpr int kWorksheetLeft = 900;
inline constexpr int kWorksheetRight = 10600;

// exerciseFileName: the exercise's file as the teacher knows it ("amicitia.exo"),
// UTF-8.
PrintJob worksheetJob(const Exercise& exercise, const std::string& exerciseFileName, bool withKey);

}  // namespace varnelio
