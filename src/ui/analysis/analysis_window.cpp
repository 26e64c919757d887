// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/kind_windows.h"
#include "ui/analysis/analysis_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLockFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/analysis/analysis_record.h"
#include "core/document/analysis_file_identity.h"
#include "core/document/session_texts.h"
#include "core/text/cp1252.h"
#include "ui/analysis/analysis_file_commands.h"
#include "ui/shell/file_filters.h"
#include "ui/shell/workspace.h"
#include "ui/shell/busy_cursor.h"
#include "ui/style/button_pictures.h"
#include "ui/analysis/candidate_grid_model.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/shell/codec.h"
#include "ui/shell/recovery_writer.h"
#include "ui/shell/prompts.h"
#include "ui/style/colours.h"
#include "ui/style/fonts.h"
#include "ui/shell/size_clamp.h"
#include "ui/shell/twips.h"

namespace varnelio::ui {
namespace {

constexpr int kClientWidthTwips = 11385;
constexpr int kClientHeightTwips = 7650;
const QColor kHighlightBlue(0, 0, 255);
const QColor kFormRed(255, 0, 0);

// How long the status line shows why a typed character was refused.
constexpr int kRefusalShownMs = 8000;

QFont times(double points, bool bold = false) { return timesNewRoman(points, bold); }

// A line break typed into the analysis box is stored as CR LF, as analysis files
// hold it; the box itself works with bare LF.
std::string analysisFromBox(const QString& typed) {
  QString text = typed;
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return fromQString(text);
}

QString analysisForBox(std::string_view stored) {
  QString text = toQString(stored);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

// A panel without caption, light yellow to its thin border. The style's own group
// box shades its inside, which would change the colour.
QGroupBox* panel(QWidget* parent, const char* name, const QRect& rect) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setGeometry(rect);
  box->setStyleSheet(QStringLiteral("QGroupBox#%1 { background-color: %2; border: 1px solid rgb(160, 160, 160);"
                                    " margin: 0px; padding: 0px; }")
                         .arg(QLatin1String(name), styleSheetColour(kLightYellow)));
  return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& rect, const QColor& colour) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(rect);
  l->setFont(times(12, true));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTextColour(l, colour);
  return l;
}

// A picture button: the picture above the caption, if any.
QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption, const QString& tooltip,
                           const QIcon& icon, const QRect& rect, int iconSide, bool white) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setText(caption);
  b->setToolTip(tooltip);
  b->setIcon(icon);
  b->setIconSize(QSize(iconSide, iconSide));
  b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
  b->setGeometry(rect);
  b->setFocusPolicy(Qt::StrongFocus);
  if (white) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    b->setPalette(p);
    b->setAutoFillBackground(true);
  }
  return b;
}

}  // namespace

// Keeps the window's commands and menus in step with the session's history and file.
class AnalysisWindow::StateListener final : public SessionListener {
 public:
  explicit StateListener(AnalysisWindow& window) : window_(window) {}
  void stateChanged() override { window_.sessionStateChanged(); }

 private:
  AnalysisWindow& window_;
};

AnalysisWindow::AnalysisWindow(Workspace& workspace, AnalysisSession& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      session_(session),
      stateListener_(std::make_unique<StateListener>(*this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(kindWindows(kind().id).windowName(family()));
  setWindowTitle(analysisWindowTitle(kind()));
  setFont(msSansSerif());
  buildControls();
  buildMenus();
  if (session_.exercise())
    buildExerciseMenus();
  else
    buildCommentAction();
  session_.addListener(stateListener_.get());
  sessionStateChanged();
  workspace_.documents().setSaver(&session_, [this] { return saveSomewhere(); });
  resize(twipsToPixelsX(kClientWidthTwips), menuBar()->sizeHint().height() + twipsToPixelsY(kClientHeightTwips));
  initialSize_ = size();
}

AnalysisWindow::~AnalysisWindow() {
  // The model is a child of the window, deleted after its members: it stops
  // listening to the session while the session lives. Then the session goes.
  gridView_->setModel(nullptr);
  delete model_;
  session_.removeListener(stateListener_.get());
  workspace_.documents().close(&session_);
}

AnalysisWindow* AnalysisWindow::open(Workspace& workspace, const SessionSource& source) {
  QWidget* menu = workspace.mainWindow();
  auto opened = workspace.documents().open(source);
  if (auto* problem = std::get_if<SessionMessage>(&opened)) {
    showMessage(workspace.prompts(), menu, *problem);
    return nullptr;
  }
  return forOpened(workspace, std::move(std::get<DocumentManager::Opened>(opened)));
}

AnalysisWindow* AnalysisWindow::forOpened(Workspace& workspace, DocumentManager::Opened opened) {
  auto* window = new AnalysisWindow(workspace, *opened.session);
  // Told while the main window is still up: a message box closing while no other
  // window is visible would end the program.
  if (opened.notice) {
    QWidget* menu = workspace.mainWindow();
    showMessage(workspace.prompts(), menu && menu->isVisible() ? menu : window, *opened.notice);
  }
  window->hideMainWindow();
  if (window->candidateGrid().empty())
    window->showEmptyGrid();
  else
    window->finishLoad();
  return window;
}

RecoveryWriter* AnalysisWindow::recoveryWriter() const { return workspace_.documents().recoveryWriter(&session_); }

FileCommandTarget AnalysisWindow::fileTarget() {
  return {session_, this, fileDialog_, documentName(),
          gridView_ ? gridView_->selectedRows() : std::vector<std::size_t>{}, &workspace_.studentName()};
}

void AnalysisWindow::buildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setBackground(client, kLightYellow);
  setCentralWidget(client);

  sentenceView_ = new QTextEdit(client);
  sentenceView_->setObjectName(QStringLiteral("phrase"));
  sentenceView_->setGeometry(twipsRect(150, 120, 11175, 1695));
  sentenceView_->setReadOnly(true);
  sentenceView_->setAcceptRichText(false);
  sentenceView_->setUndoRedoEnabled(false);  // read-only: the highlighting needs no history
  sentenceView_->setFont(times(12));
  {
    QPalette p = sentenceView_->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    sentenceView_->setPalette(p);
  }

  gridFrame_ = panel(client, "Frame1", twipsRect(120, 1920, 8415, 4335));

  model_ = new CandidateGridModel(session_, this);
  gridView_ = new CandidateGridView(client);
  gridView_->setObjectName(QStringLiteral("grille01"));
  gridView_->setGeometry(twipsRect(240, 2160, 8175, 3975));
  gridView_->setModel(model_);
  model_->setKind(&session_.kind());
  {
    QFont proposal = gridView_->font();
    proposal.setItalic(true);
    model_->setProposalFont(proposal);
  }
  connect(gridView_, &CandidateGridView::rowSelected, this, [this] { showSelectedRow(); });

  buildAnalysisPanel();
  buildBottomButtons(client);
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(status);

  const WindowId paradigm = WindowId::paradigm(kind().id, family());
  connect(lemmaDictionaryButton_, &QToolButton::clicked, this,
          [this] { openSideWindow(WindowId::lemmaDictionary()); });
  connect(formDictionaryButton_, &QToolButton::clicked, this,
          [this] { openSideWindow(WindowId::formDictionary()); });
  connect(grammarButton_, &QToolButton::clicked, this, [this, paradigm] { openSideWindow(paradigm); });
  connect(grammarBadgeButton_, &QToolButton::clicked, this, [this, paradigm] { openSideWindow(paradigm); });
  connect(validateButton_, &QToolButton::clicked, this, [this] { onValidate(); });
  connect(deleteButton_, &QToolButton::clicked, this, [this] { onDelete(); });
  connect(saveAndQuitButton_, &QToolButton::clicked, this, [this] { onSaveAndQuit(); });
}

// analysisPanel_: the form, the analysis box, and the grammar, validate and delete buttons.
void AnalysisWindow::buildAnalysisPanel() {
  QWidget* client = centralWidget();
  analysisPanel_ = panel(client, "Frame2", twipsRect(8640, 1920, 2655, 4335));
  analysisPanel_->hide();
  formCaption_ = label(analysisPanel_, "Label3", QStringLiteral("Forme :"), twipsRect(120, 240, 855, 255), kDarkBlue);
  formLabel_ = label(analysisPanel_, "labelforme", QString(),
                     twipsRect(120, 600, 2535, kindWindows(kind().id).formLabelHeight(family())), kFormRed);
  formLabel_->setWordWrap(true);
  analysisCaption_ =
      label(analysisPanel_, "Label7", QStringLiteral("Analyse :"), twipsRect(120, 1200, 1455, 255), kDarkBlue);
  analysisEdit_ = new QPlainTextEdit(analysisPanel_);
  analysisEdit_->setObjectName(QStringLiteral("Textanalyse"));
  analysisEdit_->setGeometry(twipsRect(120, 1680, 2295, 615));
  analysisEdit_->setFont(times(9));
  // Tab and Shift+Tab move the focus, as in every dialog; Ctrl+Tab types a TAB for
  // whoever wants one.
  analysisEdit_->setTabChangesFocus(true);
  analysisEdit_->installEventFilter(this);
  gridView_->installEventFilter(this);
  connect(analysisEdit_, &QPlainTextEdit::textChanged, this, [this] { keepAnalysisBoxStorable(); });
  setTextColour(analysisEdit_, Qt::black);
  {
    QPalette p = analysisEdit_->palette();
    p.setColor(QPalette::Base, Qt::white);
    analysisEdit_->setPalette(p);
  }

  const QIcon help = helpBadgeIcon();
  grammarBadgeButton_ = pictureButton(analysisPanel_, "Command1_b", QString(), QStringLiteral("Précis grammatical"), help,
                             twipsRect(1800, 1080, 615, 540), twipsToPixelsY(540) - 8, true);
  validateButton_ = pictureButton(analysisPanel_, "Command2", QString(), QStringLiteral("Valider l'analyse"), validateBadgeIcon(),
                           twipsRect(360, 2520, 975, 975), twipsToPixelsY(975) - 8, false);
  deleteButton_ = pictureButton(analysisPanel_, "cmb_delete", QString(), QStringLiteral("Supprimer l'enregistrement"),
                             wasteBinIcon(), twipsRect(1560, 2640, 735, 735), twipsToPixelsY(735) - 8, false);
  swapIconOnHover(deleteButton_, wasteBinIcon(false), wasteBinIcon(true));

}

// buttonFrame_ and the four large buttons along the bottom of the window.
void AnalysisWindow::buildBottomButtons(QWidget* client) {
  const QIcon help = helpBadgeIcon();
  buttonFrame_ = panel(client, "Frame3", twipsRect(120, 6240, 11175, 1095));
  const int bigIcon = 32;
  lemmaDictionaryButton_ = pictureButton(client, "Command3", QStringLiteral("Dictionnaire des lemmes"),
                           QStringLiteral("Dictionnaire des lemmes"), help, twipsRect(510, 6360, 2295, 900), bigIcon,
                           true);
  lemmaDictionaryButton_->setFont(times(9, true));
  formDictionaryButton_ = pictureButton(client, "Command1", QStringLiteral("Dictionnaire des formes"),
                           QStringLiteral("Dictionnaire des formes"), help, twipsRect(3150, 6360, 2295, 900), bigIcon,
                           true);
  formDictionaryButton_->setFont(times(9, true));
  grammarButton_ = pictureButton(client, "Command4", QStringLiteral("Précis grammatical"),
                           QStringLiteral("Précis grammatical"), help, twipsRect(5910, 6360, 2295, 900), bigIcon, true);
  grammarButton_->setFont(times(9.75, true));
  const QRect saveQuitRect = family() == Family::New ? twipsRect(8790, 6360, 2175, 900)
                                                    : twipsRect(8670, 6360, 2295, 900);
  saveAndQuitButton_ = pictureButton(client, "Command5", QStringLiteral("Enregistrer && Quitter"), QString(), disketteIcon(),
                           saveQuitRect, bigIcon, true);
  saveAndQuitButton_->setFont(times(9.75, true));
  for (QWidget* w : {static_cast<QWidget*>(gridView_), static_cast<QWidget*>(lemmaDictionaryButton_), static_cast<QWidget*>(formDictionaryButton_),
                     static_cast<QWidget*>(grammarButton_), static_cast<QWidget*>(saveAndQuitButton_)})
    w->raise();

}

void AnalysisWindow::buildMenus() {
  auto action = [this](QMenu* menu, const QString& caption, const char* name) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
  fichier->setObjectName(QStringLiteral("fichier"));
  saveAction_ = action(fichier, QStringLiteral("&Enregistrer les analyses"), "Enregistrerdirect");
  saveAsAction_ = action(fichier, QStringLiteral("&Enregistrer les analyses sous ..."), "Enregistrer");
  saveAsExerciseAction_ = action(fichier, QStringLiteral("Enregistrer comme e&xercice…"), "EnregistrerExercice");
  fichier->addSeparator();
  QMenu* exporter = fichier->addMenu(QStringLiteral("&Exporter le tableau"));
  exporter->setObjectName(QStringLiteral("Exporter"));
  exporter->menuAction()->setObjectName(QStringLiteral("Exporter"));
  exportAction_ = action(exporter, QStringLiteral("Vers Microsoft Excel"), "exportexcell");
  printAction_ = action(fichier, QStringLiteral("&Imprimer le tableau"), "Imprimertable");
  fichier->addSeparator();
  closeAction_ = action(fichier, QStringLiteral("&Fermer"), "Fermer");

  QMenu* edition = menuBar()->addMenu(QStringLiteral("&Édition"));
  edition->setObjectName(QStringLiteral("Edition"));
  undoAction_ = action(edition, QStringLiteral("&Annuler"), "Annuler");
  undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoAction_ = action(edition, QStringLiteral("&Rétablir"), "Retablir");
  redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // In the analysis box the same keys take back typing, as in any text box: the box
  // claims them before the menu's shortcuts see them.
  connect(undoAction_, &QAction::triggered, this, [this] { undo(); });
  connect(redoAction_, &QAction::triggered, this, [this] { redo(); });

  QMenu* dictionnaire = menuBar()->addMenu(QStringLiteral("&Dictionnaire"));
  dictionnaire->setObjectName(QStringLiteral("Dictionnaire"));
  QAction* dicoLemmes = action(dictionnaire, QStringLiteral("&Dictionnaire (Lemmes)"), "dico_lemmes");
  QAction* dicoFormes = action(dictionnaire, QStringLiteral("&Dictionnaire (Formes)"), "dico_formes");

  QMenu* outils = menuBar()->addMenu(QStringLiteral("&Outils"));
  outils->setObjectName(QStringLiteral("Outils"));
  preAnalysisAction_ = action(outils, QStringLiteral("&Pré-analyse"), "Preanalyse");
  checkAction_ = action(outils, QStringLiteral("&Vérifier les analyses"), "Verifier");
  QAction* checkNext = checkNextAction_ = action(outils, QStringLiteral("Analyse à vérifier &suivante"), "VerifierSuivante");
  checkNext->setShortcut(QKeySequence(Qt::Key_F3));
  QAction* checkPrevious = checkPreviousAction_ = action(outils, QStringLiteral("Analyse à vérifier p&récédente"), "VerifierPrecedente");
  checkPrevious->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
  acceptAction_ = action(outils, QStringLiteral("&Accepter les propositions sûres"), "Accepter");

  QMenu* aide = menuBar()->addMenu(QStringLiteral("&Aide"));
  aide->setObjectName(QStringLiteral("aide"));
  QAction* about = action(aide, QStringLiteral("&A propos de..."), "about");

  // The everyday keys. Ctrl+S saves as « Enregistrer » does, asking for a name when
  // the analysis has no file yet. Suppr deletes in the grid only: in the analysis
  // box it deletes a character, as in any text box.
  auto* saveKey = new QAction(this);
  saveKey->setObjectName(QStringLiteral("EnregistrerTouche"));
  saveKey->setShortcut(QKeySequence::Save);
  addAction(saveKey);
  connect(saveKey, &QAction::triggered, this, [this] { saveSomewhere(); });
  // (Suppr reaches the grid as a key press: see eventFilter.)

  saveAction_->setEnabled(false);
  updateEditActions();
  connect(saveAction_, &QAction::triggered, this, [this] { saveAnalysis(fileTarget(), workspace_.prompts()); });
  connect(saveAsAction_, &QAction::triggered, this, [this] { saveAnalysisAs(fileTarget(), workspace_.prompts()); });
  connect(exportAction_, &QAction::triggered, this, [this] { exportAnalysis(fileTarget(), workspace_.prompts()); });
  connect(printAction_, &QAction::triggered, this, [this] { printAnalysisTable(fileTarget(), workspace_.prompts()); });
  connect(closeAction_, &QAction::triggered, this, [this] { close(); });
  connect(dicoLemmes, &QAction::triggered, this, [this] { openSideWindow(WindowId::lemmaDictionary()); });
  connect(dicoFormes, &QAction::triggered, this, [this] { openSideWindow(WindowId::formDictionary()); });
  connect(about, &QAction::triggered, this, [this] { openSideWindow(WindowId::about(), false); });
  connect(preAnalysisAction_, &QAction::triggered, this, [this] { onPreAnalysis(); });
  connect(checkAction_, &QAction::triggered, this, [this] { onCheckAnalyses(); });
  connect(checkNext, &QAction::triggered, this, [this] { stepCheckWalk(+1); });
  connect(checkPrevious, &QAction::triggered, this, [this] { stepCheckWalk(-1); });
  connect(acceptAction_, &QAction::triggered, this, [this] { acceptSureProposals(); });
  connect(saveAsExerciseAction_, &QAction::triggered, this,
          [this] { saveAsExercise(fileTarget(), exerciseDialog_, workspace_.prompts()); });
}


// What a printout of this window is called, as the user knows it: the source
// text's name and the window's caption.
QString AnalysisWindow::documentName() const {
  const QString sourceName = QFileInfo(QString::fromStdString(session_.sourcePath())).completeBaseName();
  return sourceName.isEmpty() ? windowTitle() : sourceName + QStringLiteral(" - ") + windowTitle();
}

void AnalysisWindow::hideMainWindow() {
  if (QWidget* menu = workspace_.mainWindow()) menu->hide();
}

// The finishing step: row 1 selected and shown.
void AnalysisWindow::finishLoad() {
  gridView_->moveSilently(1, 2);
  showSelectedRow();
}

void AnalysisWindow::showEmptyGrid() {
  analysisPanel_->hide();
  sentenceView_->clear();
  selectedRow_ = 0;
}

// ---- Row selection ----

void AnalysisWindow::showSelectedRow() {
  analysisPanel_->show();
  selectedRow_ = gridView_->selectedRow();
  if (selectedRow_ < 1 || static_cast<std::size_t>(selectedRow_) > candidateGrid().candidateCount()) return;
  const CandidateRow& row = candidateGrid().row(static_cast<std::size_t>(selectedRow_));
  // A sentence number that is no number or lies outside the table stops here
  // silently: the view, the form and the analysis keep what they showed.
  const std::optional<std::int64_t> n = parseSentenceNumber(row.sentence);
  if (!n) return;
  const std::optional<std::string_view> sentence = sentences().sentence(*n);
  if (!sentence) return;
  sentenceView_->setCurrentCharFormat(QTextCharFormat());
  sentenceView_->setPlainText(toQString(*sentence));
  const QString form = toQString(row.form);
  highlightForm(form);
  formLabel_->setText(form);
  // A row the pre-analysis proposes a label for offers it, ready to validate.
  analysisEdit_->setPlainText(analysisForBox(fromQString(model_->shownAnalysis(static_cast<std::size_t>(selectedRow_)))));
  gridView_->moveSilently(selectedRow_, 2);
}

// Every word of the sentence equal to the form once both are lower-cased is set in
// bold blue; a longer word that merely contains the form is not.
void AnalysisWindow::highlightForm(const QString& form) {
  QTextDocument* document = sentenceView_->document();
  // The view's own text: one character per position of the document.
  const std::string text = fromQString(document->toPlainText());
  const std::string f = fromQString(form);
  QTextCharFormat highlight;
  highlight.setFontWeight(QFont::Bold);
  highlight.setForeground(kHighlightBlue);
  QTextCursor cursor(document);
  // One grouped edit: the sentence is laid out once, however many occurrences it
  // holds, instead of once for each.
  cursor.beginEditBlock();
  int lastStart = 0;
  std::string word;
  for (std::size_t p = 0; p < text.size(); ++p) {
    const auto c = static_cast<unsigned char>(text[p]);
    if (cp1252::isLetter(c)) {
      word.push_back(static_cast<char>(c));
      continue;
    }
    if (!word.empty() && cp1252::equalsIgnoringCase(word, f)) {
      cursor.setPosition(static_cast<int>(p - f.size()));
      cursor.setPosition(static_cast<int>(p), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(highlight);
      lastStart = static_cast<int>(p - f.size());
    }
    word.clear();
  }
  cursor.endEditBlock();
  // No text stays selected; the caret rests where the last occurrence starts, so a
  // long sentence scrolls to show it.
  QTextCursor collapsed(document);
  collapsed.setPosition(lastStart);
  sentenceView_->setTextCursor(collapsed);
  sentenceView_->ensureCursorVisible();
}

// ---- Commands ----

void AnalysisWindow::onValidate() {
  if (candidateGrid().empty() || selectedRow_ < 1) return;
  session_.validate(static_cast<std::size_t>(selectedRow_), analysisFromBox(analysisEdit_->toPlainText()));
}

// Deletes the selected candidates: one step however many are selected, so that one
// « Annuler » brings them all back.
void AnalysisWindow::onDelete() {
  if (candidateGrid().empty() || selectedRow_ < 1) return;
  std::vector<std::size_t> rows = gridView_->selectedRows();
  if (rows.empty()) rows.push_back(static_cast<std::size_t>(selectedRow_));
  std::size_t after = 0;
  {
    BusyCursor busy(this);
    after = session_.deleteRows(std::move(rows));
  }
  if (candidateGrid().empty()) {
    showEmptyGrid();
    return;
  }
  if (after == 0) return;  // nothing was deleted
  gridView_->moveSilently(static_cast<int>(after), 3);
  showSelectedRow();
}

// ---- Édition ----

void AnalysisWindow::sessionStateChanged() {
  updateEditActions();
  saveAction_->setEnabled(!session_.analysisPath().empty());
}

void AnalysisWindow::updateEditActions() {
  const auto caption = [](const QString& command, const std::string& step) {
    return step.empty() ? command : command + QLatin1Char(' ') + fromUtf8(step);
  };
  undoAction_->setText(caption(QStringLiteral("&Annuler"), session_.undoCaption()));
  undoAction_->setEnabled(session_.history().canUndo());
  redoAction_->setText(caption(QStringLiteral("&Rétablir"), session_.redoCaption()));
  redoAction_->setEnabled(session_.history().canRedo());
}

void AnalysisWindow::undo() {
  const EditStep* step = nullptr;
  {
    BusyCursor busy(this);
    step = session_.undo();
  }
  if (step) selectRow(step->selectedBefore());
}

void AnalysisWindow::redo() {
  const EditStep* step = nullptr;
  {
    BusyCursor busy(this);
    step = session_.redo();
  }
  if (step) selectRow(step->selectedAfter());
}

void AnalysisWindow::selectRow(std::size_t r) {
  if (candidateGrid().empty()) {
    showEmptyGrid();
    return;
  }
  r = std::clamp<std::size_t>(r, 1, candidateGrid().candidateCount());
  gridView_->moveSilently(static_cast<int>(r), 2);
  showSelectedRow();
}

void AnalysisWindow::onSaveAndQuit() {
  // The window closes only once its analyses are on the disk: a cancelled dialog, a
  // declined overwrite or a failed write keep it open, with its grid.
  if (saveAnalysisAs(fileTarget(), workspace_.prompts()) != SaveOutcome::Saved) return;
  close();
}

bool AnalysisWindow::saveSomewhere() { return saveAnalysisSomewhere(fileTarget(), workspace_.prompts()) == SaveOutcome::Saved; }

bool AnalysisWindow::mayClose() { return mayReplace(QStringLiteral("de fermer")); }

bool AnalysisWindow::mayReplace(const QString& before) {
  if (!session_.modified() || workspace_.documents().givenUp(&session_)) return true;
  const QString question =
      QStringLiteral("Enregistrer les analyses de « %1 » (%2) avant %3 ?")
          .arg(QFileInfo(QString::fromStdString(session_.source().path)).fileName(), fromUtf8(kind().title), before);
  switch (workspace_.prompts().askSaveChanges(this, question)) {
    case SaveChoice::Save:
      return saveSomewhere();
    case SaveChoice::Discard:
      session_.discardChanges();
      return true;
    case SaveChoice::Cancel:
      return false;
  }
  return false;
}

// What a record cannot hold is refused as it is typed or pasted, and the status line
// says why, instead of a grid that shows "?" or a file that cuts the end off.
void AnalysisWindow::keepAnalysisBoxStorable() {
  const QString text = analysisEdit_->toPlainText();
  QString refusal;
  if (const QString bad = firstUnstorable(text); !bad.isEmpty())
    refusal = QStringLiteral("« %1 » ne peut pas être enregistré dans un fichier d'analyses : ce caractère est refusé.")
                  .arg(bad);
  else if (analysisFromBox(text).size() > AnalysisRecord::kAnalyseWidth)
    refusal = QStringLiteral("Une analyse tient en %1 caractères au plus : la suite est refusée.")
                  .arg(AnalysisRecord::kAnalyseWidth);
  if (refusal.isEmpty()) {
    lastStorableAnalysis_ = text;
    return;
  }
  // Back to what the box held, the caret where the refused text was put.
  const int caret = analysisEdit_->textCursor().position() - static_cast<int>(text.size() - lastStorableAnalysis_.size());
  {
    const QSignalBlocker blocker(analysisEdit_);
    analysisEdit_->setPlainText(lastStorableAnalysis_);
  }
  QTextCursor cursor = analysisEdit_->textCursor();
  cursor.setPosition(std::clamp(caret, 0, static_cast<int>(lastStorableAnalysis_.size())));
  analysisEdit_->setTextCursor(cursor);
  statusBar()->showMessage(refusal, kRefusalShownMs);
}

void AnalysisWindow::receiveAnalysis(const QString& label) { analysisEdit_->setPlainText(label); }

QRect AnalysisWindow::keptInSight() const {
  if (!gridView_ || selectedRow_ < 1 || !gridView_->model()) return {};
  const QRect first = gridView_->visualRect(gridView_->model()->index(selectedRow_ - 1, 0));
  const QRect last = gridView_->visualRect(gridView_->model()->index(selectedRow_ - 1, 3));
  const QRect row = first.united(last).intersected(gridView_->viewport()->rect());
  if (row.isEmpty()) return {};
  return QRect(gridView_->viewport()->mapToGlobal(row.topLeft()), row.size());
}

void AnalysisWindow::openSideWindow(WindowId id, bool hourglass) {
  std::optional<BusyCursor> busy;
  if (hourglass) busy.emplace(this);
  workspace_.open(id);
}

// ---- Window events ----

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridView_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      onDelete();
      return true;
    }
  }
  if (watched == analysisEdit_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
      analysisEdit_->insertPlainText(QStringLiteral("\t"));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void AnalysisWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  clampOuterSize(this, kMaxWidthTwips, kMaxHeightTwips, initialSize_);
}

void AnalysisWindow::closeEvent(QCloseEvent* event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  // Saved, unchanged or given up: only a crash leaves a copy behind.
  session_.discardChanges();
  // However the window closes, the main window comes back.
  if (QWidget* menu = workspace_.mainWindow()) {
    menu->show();
    menu->raise();
    menu->activateWindow();
  }
}

namespace {

// Asks before a file whose labels are of another kind, or whose rows mostly match
// no candidate of the text, is shown: the first answer to the kind's question
// opens it in the window of its own kind (saved.kind changes). False: cancelled.
bool confirmKindAndText(Workspace& ws, SavedAnalysis& saved) {
  std::optional<AnalysisFileIdentity> identity;
  {
    BusyCursor busy(ws.mainWindow());
    identity = identifySavedAnalysis(saved);
  }
  if (!identity) return true;  // unreadable: opening says why
  for (const IdentityQuestion& question : identityQuestions(*identity, saved.kind, fileNameOf(saved.textPath))) {
    QStringList choices;
    if (question.about == IdentityQuestion::About::Kind)
      choices = {QStringLiteral("Ouvrir dans la fenêtre ") + fromUtf8(analysisKind(*question.kind).title),
                 QStringLiteral("Ouvrir ici quand même")};
    else
      choices = {QStringLiteral("Ouvrir quand même")};
    const std::optional<int> answer = ws.prompts().choose(ws.mainWindow(), fromUtf8(question.text), choices);
    if (!answer) return false;
    if (question.about == IdentityQuestion::About::Kind && *answer == 0) saved.kind = *question.kind;
  }
  return true;
}

}  // namespace

void registerAnalysisWindows(Workspace& workspace) {
  for (const AnalysisKind& kind : analysisKinds()) {
    for (Family family : {Family::New, Family::Existing}) {
      const KindId id = kind.id;
      workspace.registerFactory(WindowId::analysis(kind.id, family), [id, family](Workspace& ws) -> QWidget* {
        const std::string text = ws.sourcePath().toStdString();
        if (family == Family::New) return AnalysisWindow::open(ws, NewAnalysis{id, text});
        // An existing analysis asks for its file first; a cancelled dialog opens
        // nothing and says nothing.
        CommonDialog dialog;
        dialog.filter = kAnalysisFilesToOpen.dialogFilter;
        // Beside the text, on the file named after it and the kind when there is one.
        const QString folder = text.empty() ? CommonDialog::lastFolder()
                                            : QFileInfo(QString::fromStdString(text)).absolutePath();
        if (!folder.isEmpty()) {
          const QString named = QDir(folder).filePath(nameSayingWhatItIs(
              QFileInfo(QString::fromStdString(text)).completeBaseName(), analysisKind(id), kAnalysisFiles.extension));
          dialog.fileName = QFileInfo::exists(named) ? named : folder + QLatin1Char('/');
        }
        const std::optional<QString> chosen = dialog.showOpen(ws.prompts(), ws.mainWindow());
        if (!chosen) return nullptr;
        SavedAnalysis saved{id, text, toLocalPath(*chosen)};
        if (!confirmKindAndText(ws, saved)) return nullptr;
        AnalysisWindow* window = AnalysisWindow::open(ws, saved);
        // The window's dialog remembers the file, as if it had asked for it itself.
        if (window) window->fileDialog_ = dialog;
        return window;
      });
    }
  }
}

}  // namespace varnelio::ui
