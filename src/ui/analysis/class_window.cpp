// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/class_window.h"

#include <QDir>
#include <QScreen>
#include <algorithm>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/document/class_spreadsheet.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/file_filters.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {
namespace {

// Builds a read-only table that selects one whole row at a time. The column count comes from the
// header labels, rows start at zero and are added by fillTables, the row header is hidden, and the
// last column stretches to the window's width.
QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(QLatin1String(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// The table takes ownership of each new item. Setting a cell that already holds an item replaces
// and deletes the old one.
void put(QTableWidget* t, int row, int column, const QString& text) {
  t->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

ClassWindow::ClassWindow(Prompts& prompts, std::shared_ptr<const Exercise> exercise, QString exercisePath,
                         QString folder, CopyOpener openCopy, QWidget* parent)
    : QWidget(parent, Qt::Window),
      prompts_(prompts),
      exercise_(std::move(exercise)),
      exercisePath_(std::move(exercisePath)),
      folder_(std::move(folder)),
      openCopy_(std::move(openCopy)) {
  setObjectName(QStringLiteral("frmclasse"));
  // The window frees itself once closed, including through « Fermer », which is connected to
  // close(). Any pointer kept to it elsewhere must allow for that.
  setAttribute(Qt::WA_DeleteOnClose);
  const QString title = fromUtf8(exercise_->title());
  // An exercise with an empty title is named by its file name, here and in the heading below.
  setWindowTitle(QStringLiteral("Corriger une classe - ") +
                 (title.isEmpty() ? QFileInfo(exercisePath_).fileName() : title));
  {
    // The busy cursor covers only the listing and grading of the folder's copies. It is released
    // before the widgets are built. Each graded line then carries either a correction or a
    // refusal, which fillTables reads.
    BusyCursor busy(this);
    std::vector<std::string> copies = copiesInFolder(toLocalPath(folder_));
    grading_ = gradeClass(*exercise_, toLocalPath(exercisePath_), copies);
  }

  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(
      QStringLiteral("%1 — dossier %2 — %3")
          .arg(title.isEmpty() ? QFileInfo(exercisePath_).fileName() : title, QDir::toNativeSeparators(folder_),
               fromUtf8(frenchCount(grading_.copies.size(), "copie", "copies"))),
      this);
  heading->setObjectName(QStringLiteral("lblClasse"));
  layout->addWidget(heading);
  // Stretch factors 3 and 2 give the marks table three fifths of the spare height and the
  // most-missed table two fifths.
  marks_ = table(this, "tableNotes",
                 {QStringLiteral("Élève"), QStringLiteral("Justes"), QStringLiteral("Corrigés"),
                  QStringLiteral("Noms supprimés à tort"), QStringLiteral("Faux candidats gardés"), QStringLiteral("Note")});
  layout->addWidget(marks_, 3);
  classLine_ = new QLabel(this);
  classLine_->setObjectName(QStringLiteral("lblMoyenne"));
  QFont bold = classLine_->font();
  bold.setBold(true);
  classLine_->setFont(bold);
  layout->addWidget(classLine_);
  missed_ = table(this, "tableErreurs",
                  {QStringLiteral("Phrase"), QStringLiteral("Forme"), QStringLiteral("Manquée par"),
                   QStringLiteral("Réponse fausse la plus fréquente"), QStringLiteral("Réponse attendue")});
  layout->addWidget(missed_, 2);

  auto* buttons = new QHBoxLayout;
  auto* open = new QPushButton(QStringLiteral("&Ouvrir la copie"), this);
  open->setObjectName(QStringLiteral("OuvrirCopieEleve"));
  auto* save = new QPushButton(QStringLiteral("&Enregistrer le classeur…"), this);
  save->setObjectName(QStringLiteral("EnregistrerClasseur"));
  auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
  close->setObjectName(QStringLiteral("Fermer"));
  buttons->addWidget(open);
  buttons->addWidget(save);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // The button passes currentRow(), which is -1 when no row is current; openCopyOfLine then does
  // nothing. A double-click passes the clicked row.
  connect(open, &QPushButton::clicked, this, [this] { openCopyOfLine(marks_->currentRow()); });
  connect(marks_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openCopyOfLine(row); });
  connect(save, &QPushButton::clicked, this, [this] { saveSpreadsheet(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  fillTables();
  // The size is set before centring, because the frame below is built from size().
  resize(820, 560);
  // Over the exercise window, within its screen.
  if (parent) {
    // Centres the window on its parent's frame, then clamps it onto the parent's available screen.
    // For example, with a screen from x 0 to 1919 and a frame 820 wide, the left edge is held
    // between 0 and 1099. The max keeps the clamp's bounds ordered when the window is larger than
    // the screen, so it then sits at the screen's left or top edge.
    const QRect screen = parent->screen()->availableGeometry();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(parent->frameGeometry().center());
    frame.moveLeft(std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() - frame.height())));
    move(frame.topLeft());
  }
}

// Rows follow grading_.copies in order, so a table row is also the index that openCopyOfLine uses
// in grading_.copies.
void ClassWindow::fillTables() {
  marks_->setRowCount(static_cast<int>(grading_.copies.size()));
  int row = 0;
  for (const GradedCopyLine& copy : grading_.copies) {
    put(marks_, row, 0, fromUtf8(copy.name));
    // A graded copy shows its four counts and its mark. A copy without a correction shows only its
    // name, in dark red, and its reason is written in the second pass.
    if (copy.correction) {
      const Correction& c = *copy.correction;
      put(marks_, row, 1, QString::number(c.right));
      put(marks_, row, 2, QString::number(c.graded));
      put(marks_, row, 3, QString::number(c.nounsDeleted));
      put(marks_, row, 4, QString::number(c.falseCandidatesKept));
      // With no mark from markInHalves, the Note cell is left empty.
      const std::optional<int> mark = c.markInHalves();
      put(marks_, row, 5, mark ? fromUtf8(formatMark(*mark)) : QString());
    } else {
      marks_->item(row, 0)->setForeground(Qt::darkRed);
    }
    // Every name cell carries the copy's full path, in native separators, as its tooltip.
    marks_->item(row, 0)->setToolTip(QDir::toNativeSeparators(QString::fromStdString(copy.path)));
    ++row;
  }
  // The columns fit the marks; a refusal then spans them (had it been there first,
  // its long sentence would have widened « Justes »).
  marks_->resizeColumnsToContents();
  row = 0;
  for (const GradedCopyLine& copy : grading_.copies) {
    if (!copy.correction) {
      // A file that is no copy of this exercise is named with the reason.
      put(marks_, row, 1, fromUtf8(copy.refusal));
      marks_->item(row, 1)->setToolTip(fromUtf8(copy.refusal));
      // The refusal spans the five cells after the name. Its tooltip repeats the text the cell may
      // clip.
      marks_->setSpan(row, 1, 1, 5);
    }
    ++row;
  }
  classLine_->setText(fromUtf8(grading_.results.classLine()));
  // Each missed row gives its sentence number and form, both taken from the exercise by candidate,
  // and the answer expected for that candidate.
  const std::vector<ClassResults::Missed> missed = grading_.results.mostMissed();
  missed_->setRowCount(static_cast<int>(missed.size()));
  row = 0;
  for (const ClassResults::Missed& m : missed) {
    put(missed_, row, 0, QString::number(exercise_->sentenceOf(m.candidate)));
    put(missed_, row, 1, toQString(exercise_->formOf(m.candidate)));
    put(missed_, row, 2, QString::number(m.copies));
    put(missed_, row, 3, fromUtf8(m.commonestWrongAnswer));
    put(missed_, row, 4, fromUtf8(expectedAnswer(*exercise_, m.candidate)));
    ++row;
  }
  missed_->resizeColumnsToContents();
  // Selecting the first line makes it current, so « Ouvrir la copie » works at once. With no
  // copies, nothing is selected.
  if (!grading_.copies.empty()) marks_->selectRow(0);
}

// Lines outside the table, such as -1 when no row is current, are ignored.
void ClassWindow::openCopyOfLine(int line) {
  if (line < 0 || line >= static_cast<int>(grading_.copies.size())) return;
  const GradedCopyLine& copy = grading_.copies[static_cast<std::size_t>(line)];
  // A refused copy is not opened; the teacher is shown the reason instead.
  if (!copy.correction) {
    prompts_.inform(this, fromUtf8(copy.refusal), kApplicationTitle, MessageIcon::Warning);
    return;
  }
  // Opening is left to the callback given to the constructor.
  openCopy_(QString::fromStdString(copy.path));
}

void ClassWindow::saveSpreadsheet() {
  // The proposed file is in the class folder, named after the exercise's title plus " -
  // notes.xlsx". With an empty title, the exercise file's name without its last suffix is used
  // instead.
  const QString proposed = QDir(folder_).filePath(
      (exercise_->title().empty() ? QFileInfo(exercisePath_).completeBaseName() : fromUtf8(exercise_->title())) +
      QStringLiteral(" - notes.xlsx"));
  std::optional<QString> chosen = prompts_.saveFile(this, kClassSpreadsheets.dialogFilter, proposed);
  if (!chosen) return;
  // A name with no suffix gets ".xlsx": "notes" becomes "notes.xlsx", while "notes.csv" is kept as
  // is. The overwrite check then sees the final name.
  if (QFileInfo(*chosen).suffix().isEmpty()) *chosen += QStringLiteral(".xlsx");
  if (QFileInfo::exists(*chosen) && !confirmOverwrite(prompts_, this, *chosen)) return;
  std::optional<FileError> error;
  {
    BusyCursor busy(this);
    // The busy cursor covers only the write and ends before any message box appears.
    error = writeClassSpreadsheet(toLocalPath(*chosen), *exercise_, grading_);
  }
  // A failure is reported with the chosen file and the error, and no success message follows.
  if (error) {
    prompts_.inform(this, fileFailureMessage(QStringLiteral("L'enregistrement du classeur a échoué."), *chosen, *error),
                    kApplicationTitle, MessageIcon::Warning);
    return;
  }
  prompts_.inform(this, QStringLiteral("L'enregistrement du classeur est terminé."), kApplicationTitle);
}

}  // namespace varnelio::ui
