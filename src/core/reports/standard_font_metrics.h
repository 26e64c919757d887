// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widths and heights of the three families every PDF reader and every
// desktop has: Helvetica (Arial), Times (Times New Roman) and Courier (Courier
// New), regular and bold, for Windows-1252 text. A printout that wraps its own
// lines (the worksheet) measures with these, and the PDF writer places text and
// underlines with the same numbers, so that a line fits the same on paper, in the
// program's PDF and in the command line's.
#include <array>
#include <cstdint>
#include <string_view>

namespace varnelio {

enum class StandardFont : std::uint8_t { Helvetica, HelveticaBold, Times, TimesBold, Courier, CourierBold };
inline constexpr int kStandardFontCount = 6;

// In thousandths of an em.
struct FontMetrics {
  int ascent;
  int descent;             // below the baseline, positive
  int lineGap;
  int underlinePosition;   // top of the underline, from the baseline (negative: below)
  int underlineThickness;
  std::array<std::uint16_t, 256> widths;  // by Windows-1252 byte
};

// The standard font a print job's font name stands for: names with "times" or
// "serif" are Times, with "courier" or "mono" Courier, any other Helvetica.
StandardFont standardFontFor(std::string_view fontName, bool bold);
const FontMetrics& fontMetrics(StandardFont font);
// The PDF name of the font: "Times-Bold".
std::string_view pdfBaseFontName(StandardFont font);

// Sizes in points for a font of `size` points.
double textWidth(std::string_view cp1252Text, StandardFont font, double size);
double ascent(StandardFont font, double size);
// From one line's top to the next: ascent, descent and the line gap, as the
// printer advances.
double lineSpacing(StandardFont font, double size);

}  // namespace varnelio
