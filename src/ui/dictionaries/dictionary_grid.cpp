// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionaries/dictionary_grid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

#include "core/dictionaries/word_family_text.h"
#include "ui/shell/codec.h"
#include "ui/style/colours.h"
#include "ui/style/fonts.h"
#include "ui/shell/twips.h"

namespace varnelio::ui {

// The cell source is kept and called each time a cell is drawn. columns is the fixed count that
// every column and header check is bounded by.
DictionaryResultModel::DictionaryResultModel(DictionaryCellSource cells, int columns, QObject* parent)
    : QAbstractTableModel(parent), cells_(std::move(cells)), columns_(columns) {}

int DictionaryResultModel::rowCount(const QModelIndex& parent) const {
  // There is one row per hit plus a trailing blank row, so three hits give four rows and no hits
  // still give one. Valid parents have no children, which keeps the table flat.
  return parent.isValid() ? 0 : static_cast<int>(hits_.size()) + 1;
}

int DictionaryResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant DictionaryResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const int column = index.column();
  // The blank last row has row == hits_.size(), so hit is false there: it shows empty text, no
  // bold, and the fixed column's own text colour.
  const bool hit = row < hits_.size();
  switch (role) {
    case Qt::DisplayRole:
      // cells_ receives the hit's position in the dictionary table, not the row number, and its
      // Windows-1252 text is converted for display.
      return hit ? toQString(cells_(hits_[row], column)) : QString();
    case Qt::FontRole:
      if (hit && column == 0) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ForegroundRole:
      // Column 0 is a fixed column: its own text colour, except that a hit's
      // headword is written in bold blue.
      if (column == 0) return QBrush(hit ? kDictionaryHeadwordColour : fixedText_);
      return {};
    case Qt::BackgroundRole:
      // Every row of column 0 gets the light yellow fixed background, the blank row included.
      if (column == 0) return QBrush(kLightYellow);
      return {};
    case Qt::TextAlignmentRole:
      // topAligned_ starts at -1, which matches no column, so until it is set every cell is left
      // aligned and vertically centred.
      return QVariant::fromValue(column == topAligned_ ? Qt::Alignment(Qt::AlignLeft | Qt::AlignTop)
                                                       : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
      return {};
  }
}

QVariant DictionaryResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal sections inside columns_ answer. A header list shorter than columns_ leaves
  // the remaining sections blank.
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
  switch (role) {
    case Qt::DisplayRole: return section < headers_.size() ? headers_.at(section) : QString();
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::ForegroundRole: return QBrush(fixedText_);
    case Qt::BackgroundRole: return QBrush(kLightYellow);
    default: return {};
  }
}

Qt::ItemFlags DictionaryResultModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The fixed column is not part of a selection; nothing is editable.
  return index.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void DictionaryResultModel::setHeaders(const QStringList& headers) {
  headers_ = headers;
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void DictionaryResultModel::setHits(std::vector<std::size_t> hits) {
  beginResetModel();
  // A single reset replaces all rows instead of inserting them one by one, so thousands of hits
  // cost one rebuild of the attached views.
  hits_ = std::move(hits);
  endResetModel();
}

namespace {
// The room a cell's text has: the cell less the style's margins on both sides.
int textRoom(const QStyleOptionViewItem& option, const QWidget* widget) {
  // Without a widget, the application style supplies the margin.
  const QStyle* style = widget ? widget->style() : QApplication::style();
  // One pixel is added to the focus-frame margin on each side. With a margin of 2, a 100-pixel
  // cell leaves 100 - 2*3 = 94 pixels for text.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
  return option.rect.width() - 2 * margin;
}
}  // namespace

QString FamilyCellDelegate::shownText(const QString& family, const QFontMetrics& metrics, int width) {
  const std::string shown = familyWithin(family.toStdString(), "\u2026", [&](std::string_view text) {
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) <= width;
  });
  return QString::fromStdString(shown);
}

void FamilyCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The cut is computed from the option's own font metrics and the cell's current text room, so it
  // follows column resizes on every paint.
  option->text = shownText(option->text, option->fontMetrics, textRoom(*option, option->widget));
  // What is cut is cut at a member; the rest of a lone member too long for the cell
  // is clipped, not replaced by an ellipsis inside the word.
  option->textElideMode = Qt::ElideNone;
}

DictionaryGrid::DictionaryGrid(DictionaryResultModel* model, QWidget* parent)
    : QTableView(parent), model_(model), frozen_(new QTableView(this)) {
  setModel(model_);
  styleView(this);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);

  // Column 0 is drawn a second time by a view laid over the left edge, which does
  // not scroll sideways: the fixed column.
  frozen_->setObjectName(QStringLiteral("grille02_fixedColumn"));
  frozen_->setModel(model_);
  styleView(frozen_);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setFrameShape(QFrame::NoFrame);
  // Sharing the selection model makes a selection in either view appear in both.
  frozen_->setSelectionModel(selectionModel());
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(ScrollPerPixel);
  // The grid's viewport is stacked below the overlay, so the overlay's column 0 is drawn on top of
  // the scrolled cells.
  viewport()->stackUnder(frozen_);
  const auto hideScrolledColumns = [this] {
    // This runs now and again after each model reset, so that only column 0 stays visible in the
    // overlay, with the grid's width for it.
    for (int c = 1; c < model_->columnCount(); ++c) frozen_->setColumnHidden(c, true);
    frozen_->setColumnWidth(0, columnWidth(0));
  };
  hideScrolledColumns();
  connect(model_, &QAbstractItemModel::modelReset, this, hideScrolledColumns);

  // Only a resize of column 0 concerns the overlay: its width and placement follow that column.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
    if (column == 0) {
      frozen_->setColumnWidth(0, size);
      placeFixedColumn();
    }
  });
  // The two vertical scroll bars drive each other, so both views show the same rows. setValue with
  // an unchanged value emits nothing, which stops the echo.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  frozen_->show();
  // The overlay is placed once here. resizeEvent and every resize of column 0 place it again.
  placeFixedColumn();
}

void DictionaryGrid::styleView(QTableView* view) {
  view->setEditTriggers(NoEditTriggers);
  view->setSelectionMode(ExtendedSelection);
  view->setWordWrap(false);
  view->setFont(msSansSerif());
  view->verticalHeader()->hide();

  QPalette p = view->palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Highlight, kDictionarySelectedBackground);
  p.setColor(QPalette::HighlightedText, Qt::black);
  view->setPalette(p);

  // Rows of one height, as the grid's default row; the header row is one of them.
  const int rowHeight = std::max(twipsToPixelsY(240), QFontMetrics(view->font()).height() + 3);
  // Lowering the minimum section size lets the fixed default height apply even when it is below
  // the style's own minimum.
  view->verticalHeader()->setMinimumSectionSize(1);
  view->verticalHeader()->setDefaultSectionSize(rowHeight);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QHeaderView* header = view->horizontalHeader();
  header->setFixedHeight(rowHeight);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setHighlightSections(false);
  header->setSectionsClickable(false);
  header->setMinimumSectionSize(1);
  // model_ is read here, so the model pointer must be set before styleView runs; the constructor
  // initialises it first.
  header->setStyleSheet(QStringLiteral("QHeaderView { background-color: white; } ") +
                        gridHeaderStyleSheet(model_->fixedTextColour(), QColor(128, 128, 128)));
  // The header row is a row of the grid: the grid's font, not the frame's.
  header->setFont(view->font());
}

void DictionaryGrid::placeFixedColumn() {
  // The overlay starts inside the frame, is exactly as wide as column 0, and is tall enough to
  // cover both the header row and the viewport.
  frozen_->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
}

void DictionaryGrid::resizeEvent(QResizeEvent* event) {
  // The base class resizes first, so the viewport height used by placeFixedColumn is current.
  QTableView::resizeEvent(event);
  placeFixedColumn();
}

QModelIndex DictionaryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // Keep the cell reached with the keyboard from hiding under the fixed column.
  if (action == MoveLeft && current.column() > 0 && visualRect(current).left() < frozen_->columnWidth(0)) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() -
                                    frozen_->columnWidth(0));
  }
  return current;
}

void DictionaryGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Column 0 is skipped because the overlay always shows it; scrolling to it would only shift the
  // other columns.
  if (index.column() > 0) QTableView::scrollTo(index, hint);
}

QString DictionaryGrid::text(int row, int column) const {
  // User rows are offset by one: row 0 reads the header, and row r reads model row r-1.
  if (row == 0) return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  return model_->index(row - 1, column).data(Qt::DisplayRole).toString();
}

bool DictionaryGrid::isBold(int row, int column) const {
  if (row == 0) return false;
  const QVariant font = model_->index(row - 1, column).data(Qt::FontRole);
  return font.isValid() && font.value<QFont>().bold();
}

QColor DictionaryGrid::textColour(int row, int column) const {
  const QVariant brush = row == 0 ? model_->headerData(column, Qt::Horizontal, Qt::ForegroundRole)
                                  : model_->index(row - 1, column).data(Qt::ForegroundRole);
  // A cell with no foreground brush falls back to the grid's palette text colour, set to black in
  // styleView.
  return brush.isValid() ? brush.value<QBrush>().color() : palette().color(QPalette::Text);
}

Qt::Alignment DictionaryGrid::alignment(int row, int column) const {
  const QVariant a = row == 0 ? model_->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                              : model_->index(row - 1, column).data(Qt::TextAlignmentRole);
  // An invalid variant, such as a header section out of range, converts to an empty alignment.
  return a.value<Qt::Alignment>();
}

// The twips width is converted with the horizontal factor before it is applied.
void DictionaryGrid::setColumnWidthTwips(int column, int twips) { setColumnWidth(column, twipsToPixelsX(twips)); }

}  // namespace varnelio::ui

namespace varnelio::ui {

// The delegate is parented to the grid, which owns it from then on.
void DictionaryGrid::showFamiliesIn(int column) { setItemDelegateForColumn(column, new FamilyCellDelegate(this)); }

QString DictionaryGrid::shownText(int row, int column) const {
  // As in text, the user row is offset by one to reach the model row.
  const QModelIndex index = model_->index(row - 1, column);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  if (qobject_cast<FamilyCellDelegate*>(itemDelegateForColumn(column))) {
    option.text = index.data(Qt::DisplayRole).toString();
    // This applies the same static cut the delegate uses at paint time, with the same text room,
    // so the result matches what is drawn.
    return FamilyCellDelegate::shownText(option.text, option.fontMetrics, textRoom(option, this));
  }
  // Columns without the family delegate are not cut: their full display text is returned,
  // regardless of any clipping by the view.
  return index.data(Qt::DisplayRole).toString();
}

}  // namespace varnelio::ui
