// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/style/fonts.h"

#include <QStringList>

namespace varnelio::ui {

// Sets the size with setPointSizeF, so a fractional size such as 8.25 or 21.75 is kept rather than
// rounded to a whole point.
QFont makeFont(const QString& family, double pointSize, bool bold, bool italic, bool underline) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

QFont timesNewRoman(double points, bool bold, bool italic, bool underline) {
  return makeFont(QStringLiteral("Times New Roman"), points, bold, italic, underline);
}

QFont msSansSerif(double points, bool bold) {
  QFont font = makeFont(QStringLiteral("MS Sans Serif"), points, bold);
  // Replaces the single family with this ordered list: each face is tried in turn, and Arial
  // serves only when the three before it are all missing.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  return font;
}

}  // namespace varnelio::ui
