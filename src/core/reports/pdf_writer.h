// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print job written as a PDF file without the windows' printer: the command
// line's printouts. A4 pages with the margins the program's own PDF output has, so
// that positions in twips fall where the printer puts them; the job's fonts are
// the standard ones (standard_font_metrics.h) with their Windows-1252 bytes as
// they are (WinAnsiEncoding). Texts begin at the top of their line and follow one
// another as on the printer; underlines are drawn as lines; images are scaled to
// the page. The document starts with its first text or image, and a page break
// followed only by the end of the document adds no page; a job that prints
// nothing gives one blank page.
#include <optional>
#include <string>
#include <string_view>

#include "core/files/file_error.h"
#include "core/reports/print_job.h"

namespace varnelio {

// In points.
inline constexpr double kPdfPageWidth = 595.276;   // A4
inline constexpr double kPdfPageHeight = 841.89;
inline constexpr double kPdfPageMargin = 10;       // on every side, as Qt's PDF output

// The PDF's bytes; the title (UTF-8) is the document's title in the reader.
std::string printJobPdf(const PrintJob& job, std::string_view titleUtf8);

// Written atomically: an old file stays whole until the new one is complete.
std::optional<FileError> writePrintJobPdf(const std::string& path, const PrintJob& job, std::string_view titleUtf8);

}  // namespace varnelio
