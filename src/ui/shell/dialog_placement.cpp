// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/dialog_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace varnelio::ui {

QPoint centredFramePosition(const QRect& parentFrame, const QSize& insideSize, const QMargins& frame,
                            const QRect& screen) {
  const QSize outer = insideSize.grownBy(frame);
  int x = parentFrame.x() + (parentFrame.width() - outer.width()) / 2;
  int y = parentFrame.y() + (parentFrame.height() - outer.height()) / 2;
  if (screen.isValid()) {
    if (outer.width() <= screen.width()) x = std::clamp(x, screen.left(), screen.right() + 1 - outer.width());
    if (outer.height() <= screen.height()) y = std::clamp(y, screen.top(), screen.bottom() + 1 - outer.height());
  }
  return {x, y};
}

QPoint besideFramePosition(const QRect& ownerFrame, const QSize& outer, const QRect& keepClear, const QRect& screen) {
  const int screenRight = screen.left() + screen.width(), screenBottom = screen.top() + screen.height();
  const auto clampY = [&](int y) {
    return outer.height() <= screen.height() ? std::clamp(y, screen.top(), screenBottom - outer.height()) : screen.top();
  };
  const int y = clampY(ownerFrame.top());
  const int ownerRight = ownerFrame.left() + ownerFrame.width();
  if (ownerRight + outer.width() <= screenRight) return {ownerRight, y};
  if (ownerFrame.left() - outer.width() >= screen.left()) return {ownerFrame.left() - outer.width(), y};
  // No room beside: against the screen's edge, on the side where more of the screen
  // lies beyond the owner.
  const bool right = screenRight - ownerRight >= ownerFrame.left() - screen.left();
  const int x = right && outer.width() <= screen.width() ? screenRight - outer.width() : screen.left();
  if (keepClear.isEmpty() || !QRect(QPoint(x, y), outer).intersects(keepClear)) return {x, y};
  const int keepBottom = keepClear.top() + keepClear.height();
  const int below = keepBottom, above = keepClear.top() - outer.height();
  const int roomBelow = screenBottom - keepBottom, roomAbove = keepClear.top() - screen.top();
  if (outer.height() <= roomBelow && (roomBelow >= roomAbove || outer.height() > roomAbove)) return {x, below};
  if (outer.height() <= roomAbove) return {x, above};
  // Too tall to miss it: on the side with more room, covering it least.
  return {x, roomBelow >= roomAbove ? clampY(below) : clampY(above)};
}

namespace {

// The side window's frame is drawn by the same window manager as the owner's: the
// owner's tells how thick it will be (its bottom edge a border, not a grip).
QMargins frameOf(const QWidget& owner) {
  const QRect ownerFrame = owner.frameGeometry();
  const QRect ownerInside = owner.geometry();
  const int border = ownerInside.left() - ownerFrame.left();
  return {border, ownerInside.top() - ownerFrame.top(), border, border};
}

// QWidget::move places the frame Qt knows of. Before the window manager has framed
// the window, under X11, Qt knows none: the position given is where its inside goes.
void moveFrameTo(QWidget& window, const QPoint& framePosition, const QMargins& frame) {
  const QPoint knownFrame = window.geometry().topLeft() - window.frameGeometry().topLeft();
  window.move(framePosition + QPoint(frame.left(), frame.top()) - knownFrame);
}

void centreOn(QWidget& dialog, const QWidget* parent) {
  const QMargins frame = frameOf(*parent);
  const QScreen* screen = parent->screen();
  const QPoint position =
      centredFramePosition(parent->frameGeometry(), dialog.size(), frame, screen ? screen->availableGeometry() : QRect());
  moveFrameTo(dialog, position, frame);
}

}  // namespace

void centreOnParentWindow(QWidget& dialog) {
  QWidget* parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  if (parent == nullptr || !parent->isVisible()) return;
  centreOn(dialog, parent);
}

void placeOverWindow(QWidget& window, const QWidget* from) {
  if (from && from->isVisible() && from != &window) {
    centreOn(window, from);
    return;
  }
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  window.move(available.center() - window.rect().center());
}

void placeBesideWindow(QWidget& window, const QWidget& owner, const QRect& keepClear) {
  const QScreen* screen = owner.screen();
  if (!owner.isVisible() || !screen) {
    placeOverWindow(window, &owner);
    return;
  }
  const QMargins frame = frameOf(owner);
  const QPoint position = besideFramePosition(owner.frameGeometry(), window.size().grownBy(frame), keepClear,
                                              screen->availableGeometry());
  moveFrameTo(window, position, frame);
}

}  // namespace varnelio::ui
