// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The twenty analysis windows, one class configured by (kind, family). A window
// shows one analysis session, opened before it is built (a new analysis of the
// source text named by the main window, an analysis file, a recovery copy, an
// exercise): the user selects candidates, sees each one's sentence with the form in
// bold blue, validates an analysis or deletes the candidate, and saves, exports or
// prints the grid. The window forwards each command to the session, keeps only
// what it shows (the selected row, the analysis box, a walk in progress), and asks
// before closing on work that is not saved.
#include "ui/analysis/layer.h"
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/analysis/analysis_kind.h"
#include "core/document/analysis_session.h"
#include "ui/analysis/analysis_file_commands.h"
#include "ui/shell/analysis_target.h"
#include "ui/shell/side_window_owner.h"
#include "ui/shell/document_manager.h"
#include "ui/shell/common_dialog.h"
#include "ui/shell/window_id.h"

class QAction;
class QLockFile;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;

namespace varnelio {
class PreAnalyser;
class RowJudgements;
}

namespace varnelio::ui {

class CandidateGridModel;
class CandidateGridView;
class RecoveryWriter;
class Workspace;

class AnalysisWindow final : public QMainWindow, public AnalysisTarget, public SideWindowOwner {
  Q_OBJECT
 public:
  // Outer size limits, in twips.
  static constexpr int kMaxWidthTwips = 11506;
  static constexpr int kMaxHeightTwips = 8341;

  // A window for a session the workspace's document manager keeps; the window
  // gives it back when it goes.
  AnalysisWindow(Workspace& workspace, AnalysisSession& session, QWidget* parent = nullptr);
  ~AnalysisWindow() override;

  // Opens the session from the source and builds its window, not shown yet: what the
  // session has to say is told first, over the main window, which then hides. None
  // when it could not be opened (the user has been told why).
  static AnalysisWindow* open(Workspace& workspace, const SessionSource& source);
  // The same for a session the document manager has just opened.
  static AnalysisWindow* forOpened(Workspace& workspace, DocumentManager::Opened opened);

  const AnalysisKind& kind() const { return session_.kind(); }
  Family family() const { return session_.family(); }
  // The analysis shown.
  AnalysisSession& session() { return session_; }
  const AnalysisSession& session() const { return session_; }
  // The row of the selected candidate (counted from 1), 0 before any selection.
  int selectedRow() const { return selectedRow_; }
  const SentenceTable& sentences() const { return session_.sentences(); }
  const CandidateGrid& candidateGrid() const { return session_.grid(); }
  // The file "Enregistrer les analyses" writes to; empty when none.
  QString analysisPath() const { return QString::fromStdString(session_.analysisPath()); }
  // What a printout of this window is called, as the user knows it.
  QString documentName() const;

  // The edits that can be taken back, and whether the grid differs from its file.
  const EditHistory& editHistory() const { return session_.history(); }
  // Takes back the last edit / does it again, as "Édition" does.
  void undo();
  void redo();
  // The recovery copy kept while the grid has unsaved changes.
  RecoveryWriter* recoveryWriter() const;
  // Saves as « Enregistrer les analyses » would, or as « Enregistrer les analyses
  // sous » when the session has no file yet; true once saved.
  bool saveSomewhere();

  // AnalysisTarget: a label picked in the paradigm window goes into `Textanalyse`.
  void receiveAnalysis(const QString& label) override;
  // SideWindowOwner: the selected row, across the grid.
  QRect keptInSight() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend void registerAnalysisWindows(Workspace& workspace);
  void buildControls();
  void buildAnalysisPanel();
  void buildBottomButtons(QWidget* client);
  void buildMenus();
  void buildExerciseMenus();
  // « Commentaire… » in a row's context menu: the teacher's words for the exercise.
  void buildCommentAction();
  void onComment();
  FileCommandTarget fileTarget();
  void hideMainWindow();
  void finishLoad();
  void showEmptyGrid();

  // The row-selection behaviour, for the row the grid has selected.
  void showSelectedRow();
  void highlightForm(const QString& form);
  void onValidate();
  void onDelete();
  void onSaveAndQuit();
  // Asks what to do with unsaved work before the window closes; true when it may close.
  bool mayClose();
  // Keeps what the analysis box may hold: what a record holds, in Windows-1252.
  void keepAnalysisBoxStorable();
  void openSideWindow(WindowId id, bool hourglass = true);

  // What follows from a change of the session's history or file.
  void sessionStateChanged();
  void updateEditActions();
  // Selects row r (the nearest row left) and shows it, as a click would.
  void selectRow(std::size_t r);

  // The "Outils" menu (analysis_window_tools.cpp).
  struct PreAnalysisTools;
  PreAnalyser* preAnalyser();
  bool judgeAllRows(RowJudgements& out);
  void onPreAnalysis();
  // « Vérifier les analyses » starts a walk over the rows whose analysis differs
  // from the pre-analysis, from the selected row round to it; F3 goes to the next,
  // Maj+F3 to the previous, « 3 / 17 » in the status line; past the last, the
  // summary.
  void onCheckAnalyses();
  void stepCheckWalk(int direction);
  void showCheckStop();
  // Turns every "sûr" proposal of a row without analysis into its analysis, as one step.
  void acceptSureProposals();
  std::shared_ptr<PreAnalysisTools> tools_;
  struct CheckStop {
    std::size_t row;
    std::string label;  // what the pre-analysis proposes; "" when it judges it no noun
  };
  struct CheckWalk {
    std::vector<CheckStop> stops;
    std::size_t at = 0;         // the stop shown, counted from 0
    std::size_t rows = 0;       // the grid's rows when it started
    std::size_t doubtful = 0;   // rows left « douteux », without an analysis
  };
  std::optional<CheckWalk> checkWalk_;

  // Exercises (analysis_window_exercise.cpp).
  void onOpenCopy();
  // Shows the student's copy at path corrected, in place of the work shown.
  void openCopyCorrected(const QString& path);
  // « Corriger une classe… »: the copies of a folder at once.
  void onCorrectClass();
  void onCorrect();
  void showCorrection();
  // Asks what to do with unsaved work before it is replaced (before: « de fermer »);
  // true when it may be.
  bool mayReplace(const QString& before);
  CommonDialog exerciseDialog_;  // the .exo files, apart from the analyses' dialog

  Workspace& workspace_;
  QSize initialSize_;  // the first layout, never cut by the size clamp
  AnalysisSession& session_;
  class StateListener;
  std::unique_ptr<StateListener> stateListener_;
  CommonDialog fileDialog_;  // `CommonDialog1`
  int selectedRow_ = 0;
  QString lastStorableAnalysis_;  // what the analysis box held last that a record can hold

  CandidateGridModel* model_ = nullptr;
  QTextEdit* sentenceView_ = nullptr;  // `phrase`
  CandidateGridView* gridView_ = nullptr;  // `grille01`
  QGroupBox* gridFrame_ = nullptr;  // `Frame1`
  QGroupBox* analysisPanel_ = nullptr;  // `Frame2`
  QGroupBox* buttonFrame_ = nullptr;  // `Frame3`
  QLabel* formCaption_ = nullptr;  // `Label3`
  QLabel* formLabel_ = nullptr;  // `labelforme`
  QLabel* analysisCaption_ = nullptr;  // `Label7`
  QPlainTextEdit* analysisEdit_ = nullptr;  // `Textanalyse`
  QToolButton* formDictionaryButton_ = nullptr;  // `Command1`
  QToolButton* lemmaDictionaryButton_ = nullptr;  // `Command3`
  QToolButton* grammarButton_ = nullptr;  // `Command4`
  QToolButton* saveAndQuitButton_ = nullptr;  // `Command5`
  QToolButton* grammarBadgeButton_ = nullptr;  // `Command1_b`
  QToolButton* validateButton_ = nullptr;  // `Command2`
  QToolButton* deleteButton_ = nullptr;  // `cmb_delete`
  QAction* saveAction_ = nullptr;  // `Enregistrerdirect`
  QAction* saveAsAction_ = nullptr;  // `Enregistrer`
  QAction* exportAction_ = nullptr;  // `exportexcell`
  QAction* printAction_ = nullptr;  // `Imprimertable`
  QAction* closeAction_ = nullptr;  // `Fermer`
  QAction* undoAction_ = nullptr;  // `Annuler`
  QAction* redoAction_ = nullptr;  // `Retablir`
  QAction* preAnalysisAction_ = nullptr;  // `Preanalyse`
  QAction* checkAction_ = nullptr;  // `Verifier`
  QAction* checkNextAction_ = nullptr;  // F3
  QAction* checkPreviousAction_ = nullptr;  // Maj+F3
  QAction* acceptAction_ = nullptr;  // `Accepter`
  QAction* saveAsExerciseAction_ = nullptr;  // `EnregistrerExercice`
};

// Registers the factories of the twenty analysis windows under their names.
void registerAnalysisWindows(Workspace& workspace);

}  // namespace varnelio::ui
