// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise mode of the analysis windows: the student works on the full scan of
// the exercise's text without the pré-analyse, opens a saved copy of the work, and
// corrects it. The session holds the exercise; the window shows it.
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/analysis_window_worksheet.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "core/document/session_opening.h"
#include "ui/analysis/class_window.h"
#include "core/text/french_count.h"
#include "ui/analysis/candidate_grid_model.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/file_filters.h"
#include "ui/shell/kind_windows.h"
#include "ui/shell/prompts.h"
#include "ui/shell/workspace.h"

namespace varnelio::ui {

// Expects an exercise in the session, since it is dereferenced without a check. It must run after
// the main menus exist: it looks up the "fichier" and "Outils" menus by object name and places
// items relative to saveAction_ and printAction_. It also installs the model's correction source,
// which the marks shown later in showCorrection depend on.
void AnalysisWindow::buildExerciseMenus() {
  const Exercise& exercise = *session_.exercise();
  const QString title = fromUtf8(exercise.title());
  setWindowTitle(analysisWindowTitle(kind()) + QStringLiteral(" - Exercice") +
                 (title.isEmpty() ? QString() : QStringLiteral(" : ") + title));
  // What the student is asked, always in sight: the title, the passage, how many forms.
  QStringList said;
  if (!title.isEmpty()) said << title;
  // A passage of one sentence reads "phrase 12". A span reads "phrases 3 à 7". Both are joined to
  // the title and the form count with dashes.
  if (exercise.hasPassage())
    said << (exercise.passage().first == exercise.passage().last
                 ? QStringLiteral("phrase %1").arg(exercise.passage().first)
                 : QStringLiteral("phrases %1 à %2").arg(exercise.passage().first).arg(exercise.passage().last));
  said << fromUtf8(frenchCount(exercise.key().gradedCount(), "forme", "formes")) + QStringLiteral(" à analyser");
  auto* statement = new QLabel(said.join(QStringLiteral(" — ")), this);
  statement->setObjectName(QStringLiteral("etatExercice"));
  statusBar()->addPermanentWidget(statement, 1);
  // Proposing labels, or checking them, would do the exercise for the student.
  for (QAction* a : {preAnalysisAction_, checkAction_, checkNextAction_, checkPreviousAction_, acceptAction_})
    a->setEnabled(false);

  // Creates the action as a child of the named menu and inserts it before `before`. With no
  // `before`, Qt appends the action at the end of the menu.
  auto add = [this](const char* menu, const QString& caption, const char* name, QAction* before = nullptr) {
    auto* m = findChild<QMenu*>(QLatin1String(menu));
    auto* a = new QAction(caption, m);
    a->setObjectName(QLatin1String(name));
    m->insertAction(before, a);
    return a;
  };
  // Both items go before saveAction_, so the file menu reads "Ouvrir une copie…", then "Corriger
  // une classe…", then the save command.
  QAction* openCopy = add("fichier", QStringLiteral("&Ouvrir une copie…"), "OuvrirCopie", saveAction_);
  QAction* correctClass = add("fichier", QStringLiteral("Corriger une c&lasse…"), "CorrigerClasse", saveAction_);
  QAction* correct = add("Outils", QStringLiteral("&Corriger l'exercice"), "Corriger");
  correct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  connect(openCopy, &QAction::triggered, this, [this] { onOpenCopy(); });
  addWorksheetCommands(findChild<QMenu*>(QStringLiteral("fichier")), printAction_,
                       [this](bool withKey) { printWorksheet(this, session_, workspace_.prompts(), withKey); });
  connect(correct, &QAction::triggered, this, [this] { onCorrect(); });
  connect(correctClass, &QAction::triggered, this, [this] { onCorrectClass(); });

  // For row r, an ungraded row yields a default RowCorrection. Verdict::Right shows the Right
  // mark. Every other verdict, NounDeleted included, shows Wrong with the expected answer as a
  // tooltip. A deleted noun also gets an extra note.
  model_->setCorrectionSource([this](std::size_t r) {
    CandidateGridModel::RowCorrection shown;
    const GradedCandidate* graded = session_.gradedAt(r);
    if (!graded) return shown;
    shown.mark = graded->verdict == Verdict::Right ? CandidateGridModel::CorrectionMark::Right
                                                   : CandidateGridModel::CorrectionMark::Wrong;
    shown.expected = fromUtf8(expectedAnswerTooltip(*session_.exercise(), graded->candidate));
    if (graded->verdict == Verdict::NounDeleted) shown.expected += QStringLiteral("\nCe nom avait été supprimé.");
    return shown;
  });
}

// With ActionsContextMenu, the grid's right-click menu lists the grid's own actions, and this is
// where "Commentaire…" becomes one of them.
void AnalysisWindow::buildCommentAction() {
  auto* comment = new QAction(QStringLiteral("Commentaire…"), gridView_);
  comment->setObjectName(QStringLiteral("Commentaire"));
  gridView_->addAction(comment);
  gridView_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(comment, &QAction::triggered, this, [this] { onComment(); });
}

void AnalysisWindow::onComment() {
  // Rows count from 1, so the 0 held before any selection, or a row past the grid's end, opens
  // nothing.
  if (selectedRow_ < 1 || static_cast<std::size_t>(selectedRow_) > candidateGrid().candidateCount()) return;
  const auto r = static_cast<std::size_t>(selectedRow_);
  const std::optional<QStringList> given = workspace_.prompts().askTexts(
      this, QStringLiteral("Commentaire sur « %1 »").arg(toQString(candidateGrid().form(r))),
      {QStringLiteral("Commentaire :")}, {fromUtf8(session_.commentAt(r))});
  // Cancelling keeps the old comment. Otherwise the first answer is stored with its whitespace
  // runs collapsed by simplified().
  if (!given) return;
  session_.setComment(r, toUtf8(given->value(0).simplified()));
}

void AnalysisWindow::onOpenCopy() {
  // Does nothing outside exercise mode, or when the user chooses not to drop unsaved work.
  if (!session_.exercise() || !mayReplace(QStringLiteral("d'ouvrir une copie"))) return;
  fileDialog_.filter = kAnalysisFiles.dialogFilter;
  // The copies are handed in beside the exercise, as a rule.
  if (fileDialog_.fileName.isEmpty()) fileDialog_.fileName = folderToPropose(session_) + QLatin1Char('/');
  const std::optional<QString> chosen = fileDialog_.showOpen(workspace_.prompts(), this);
  if (!chosen) return;
  openCopyCorrected(*chosen);
}

void AnalysisWindow::openCopyCorrected(const QString& path) {
  // Holds either why the file could not be read or why the session refused the copy. The busy
  // cursor's scope ends before any message, so the message box appears with the normal cursor.
  std::optional<SessionMessage> refusal;
  {
    BusyCursor busy(this);
    auto rows = readStudentCopy(toLocalPath(path));
    if (auto* refused = std::get_if<CopyRefusal>(&rows))
      refusal = describe(*refused);
    else
      refusal = session_.openCopy(std::get<AnalysisFileContents>(rows), toLocalPath(path));
  }
  if (refusal) {
    showMessage(workspace_.prompts(), this, *refusal);
    return;
  }
  // A copy that opened is corrected straight away, so its marks and summary appear without a
  // further command.
  onCorrect();
}

void AnalysisWindow::onCorrectClass() {
  if (!session_.exercise()) return;
  const QString exercisePath = QString::fromStdString(session_.sourcePath());
  const std::optional<QString> folder = workspace_.prompts().chooseFolder(
      this, QStringLiteral("Le dossier des copies"), QFileInfo(exercisePath).absolutePath());
  if (!folder) return;
  // The callback checks `self` first, since QPointer becomes null once this window is destroyed.
  // After opening a copy, it brings this window to the front.
  QPointer<AnalysisWindow> self(this);
  auto* window = new ClassWindow(
      workspace_.prompts(), session_.sharedExercise(), exercisePath, *folder,
      [self](const QString& copy) {
        if (!self || !self->mayReplace(QStringLiteral("d'ouvrir une copie"))) return;
        self->openCopyCorrected(copy);
        self->raise();
        self->activateWindow();
      },
      this);
  window->show();
}

// ---- Correction ----

void AnalysisWindow::onCorrect() {
  if (!session_.exercise() || candidateGrid().empty()) return;
  // Before any selection, correction starts from row 1.
  const std::size_t selected = selectedRow_ >= 1 ? static_cast<std::size_t>(selectedRow_) : 1;
  {
    BusyCursor busy(this);
    session_.correctExercise(selected);
  }
  showCorrection();
}

// The marks on the rows, the first wrong one selected, then the summary.
void AnalysisWindow::showCorrection() {
  // Makes the model read its marks again through the correction source set in buildExerciseMenus.
  model_->correctionChanged();
  std::size_t firstWrong = 0;
  // Stops at the first graded row whose verdict is not Right; ungraded rows are skipped. For
  // example, with row 1 Right, row 2 ungraded and row 3 NounDeleted, firstWrong is 3. When every
  // row is right, the selection stays put, or falls to row 1 before any selection.
  for (std::size_t r = 1; r <= candidateGrid().candidateCount() && firstWrong == 0; ++r)
    if (const GradedCandidate* g = session_.gradedAt(r); g && g->verdict != Verdict::Right) firstWrong = r;
  selectRow(firstWrong != 0 ? firstWrong : std::max(selectedRow_, 1));
  // Reads lastCorrection, which correctExercise is expected to have set before showCorrection
  // runs.
  workspace_.prompts().inform(this, fromUtf8(summaryLine(*session_.lastCorrection())), kApplicationTitle);
}

}  // namespace varnelio::ui
