// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/standard_font_metrics.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace varnelio {
namespace {

#include "core/reports/standard_font_metrics_data.inc"

// A plain substring test. The caller has already lower-cased the name, so matching ignores case.
bool contains(std::string_view lowerName, std::string_view part) {
  return lowerName.find(part) != std::string_view::npos;
}

}  // namespace

StandardFont standardFontFor(std::string_view fontName, bool bold) {
  std::string lower(fontName);
  // Each char goes through unsigned char before std::tolower, so bytes of 0x80 and above are never
  // passed as negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Times is tested first, so a name containing both "serif" and "mono" maps to Times.
  if (contains(lower, "times") || contains(lower, "serif")) return bold ? StandardFont::TimesBold : StandardFont::Times;
  if (contains(lower, "courier") || contains(lower, "mono"))
    return bold ? StandardFont::CourierBold : StandardFont::Courier;
  return bold ? StandardFont::HelveticaBold : StandardFont::Helvetica;
}

const FontMetrics& fontMetrics(StandardFont font) {
  switch (font) {
    case StandardFont::Helvetica: return kSansRegular;
    case StandardFont::HelveticaBold: return kSansBold;
    case StandardFont::Times: return kSerifRegular;
    case StandardFont::TimesBold: return kSerifBold;
    case StandardFont::Courier: return kMonoRegular;
    case StandardFont::CourierBold: return kMonoBold;
  }
  // Reached only when the value matches none of the six enumerators, for example one cast from an
  // integer. It falls back to the regular sans metrics.
  return kSansRegular;
}

std::string_view pdfBaseFontName(StandardFont font) {
  switch (font) {
    case StandardFont::Helvetica: return "Helvetica";
    case StandardFont::HelveticaBold: return "Helvetica-Bold";
    case StandardFont::Times: return "Times-Roman";
    case StandardFont::TimesBold: return "Times-Bold";
    case StandardFont::Courier: return "Courier";
    case StandardFont::CourierBold: return "Courier-Bold";
  }
  return "Helvetica";
}

double textWidth(std::string_view cp1252Text, StandardFont font, double size) {
  const FontMetrics& metrics = fontMetrics(font);
  long units = 0;
  // Adds the per-byte widths, in thousandths of an em, with no kerning. The long accumulator holds
  // the sum for long texts.
  for (const char c : cp1252Text) units += metrics.widths[static_cast<unsigned char>(c)];
  // For example, two bytes 500 units wide at 12 points give 1000 × 12 / 1000 = 12 points.
  return units * size / 1000.0;
}

double ascent(StandardFont font, double size) { return fontMetrics(font).ascent * size / 1000.0; }

double lineSpacing(StandardFont font, double size) {
  const FontMetrics& m = fontMetrics(font);
  // The three metrics are added in font units before scaling. At 10 points, a total of 1150 units
  // gives 11.5 points.
  return (m.ascent + m.descent + m.lineGap) * size / 1000.0;
}

}  // namespace varnelio
