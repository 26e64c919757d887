// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window that side windows (the paradigms, the dictionaries) are opened beside:
// it says what of it they must leave in sight.
#include <QRect>

namespace varnelio::ui {

class SideWindowOwner {
 public:
  virtual ~SideWindowOwner() = default;
  // What a side window must not cover, in screen coordinates (the selected row);
  // empty when nothing.
  virtual QRect keptInSight() const = 0;
};

}  // namespace varnelio::ui
