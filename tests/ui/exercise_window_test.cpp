// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in the windows: the teacher saves a grid as an exercise, the student
// opens it from Menu, answers, corrects, saves the work and has it corrected again.
#include <QAction>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTableWidget>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "core/exercise/exercise_file.h"
#include "core/document/analysis_session.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/candidate_grid_model.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/analysis/class_window.h"
#include "ui/shell/recovery_writer.h"
#include "ui/app/main_window.h"
#include "ui/app/recovery_offer.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;
using Kind = ScriptedPrompts::Shown::Kind;
using Mark = CandidateGridModel::CorrectionMark;

// Seven accusative singular candidates: rosam, servum, dominam, Templum, Romanum,
// portam, Nautam.
const QByteArray kText =
    "Puella rosam amat. Dominus servum videt et dominam. Templum Romanum et portam video. Nautam laudo.";
// The two answer labels that the key and the grading compare against. The key records a noun's
// declension from them: kFirst gives declension 1. A variant in other case and spacing still
// grades as right, as answerWrongly's Templum shows.
const QString kFirst = QStringLiteral("1 décl. acc. sg. [AA00C]");
const QString kSecond = QStringLiteral("2 décl. acc. sg. [AB00C]");

// Each test gets a fresh harness with the main window open and Text1 naming a file that holds
// kText. Every new accusative-singular analysis therefore starts from the same seven candidates in
// the same order.
class ExerciseWindow : public ::testing::Test {
 protected:
  // The text is written before any analysis window opens, because a window reads the text named in
  // Text1 when its action is triggered. A failed write stops the test here instead of later with
  // an empty grid.
  void SetUp() override {
    menu = qobject_cast<MainWindow*>(h.workspace->open(WindowId::main()));
    QFile f(h.path(QStringLiteral("texte.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kText);
    f.close();
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(f.fileName());
  }
  // The grid is looked up by object name, so this returns null when the window has no such child.
  static CandidateGridView* grid(AnalysisWindow* w) { return w->findChild<CandidateGridView*>(QStringLiteral("grille01")); }
  static QAction* action(AnalysisWindow* w, const char* name) { return w->findChild<QAction*>(QLatin1String(name)); }
  // Helper rows count from 1 and the model from 0, hence row - 1. The click lands on the centre of
  // column 2, the form column, and goes through the viewport, so the view's own selection handling
  // runs.
  static void select(AnalysisWindow* w, int row) {
    CandidateGridView* g = grid(w);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 2)).center());
  }
  // Reads the form in column 2 of a 1-based row. Rows shift after a removal or a restore, so tests
  // that care about a form find it with rowOf instead of trusting a number.
  static QString form(AnalysisWindow* w, int row) { return grid(w)->model()->index(row - 1, 2).data().toString(); }
  // The order is select, fill the analysis box, then press Command2. The button acts on the
  // selected row, so without the click the text would go to whatever row was selected before.
  static void answer(AnalysisWindow* w, int row, const QString& text) {
    select(w, row);
    w->findChild<QPlainTextEdit*>(QStringLiteral("Textanalyse"))->setPlainText(text);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
  }
  // Deletes the selected row, and every later row moves up by one. This is why callers remove
  // last, after all the answers that use fixed row numbers.
  static void remove(AnalysisWindow* w, int row) {
    select(w, row);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("cmb_delete")), Qt::LeftButton);
  }
  // Column 3 holds the analysis. In a corrected exercise it also carries the correction mark, its
  // tooltip and its icon under separate roles.
  static QVariant cell(AnalysisWindow* w, int row, int role) { return grid(w)->model()->index(row - 1, 3).data(role); }
  // The mark is stored as an int under CorrectionRole and cast back to the enum.
  static Mark mark(AnalysisWindow* w, int row) {
    return static_cast<Mark>(cell(w, row, CandidateGridModel::CorrectionRole).toInt());
  }
  // Closed windows are deleted later. Sending the DeferredDelete events removes them, and the
  // second processEvents handles what those deletions post. After this, find() no longer returns a
  // closed window, and the next open gets a fresh one under the same object name.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // The row of the form, 0 when it is not in the grid.
  static int rowOf(AnalysisWindow* w, const QString& f) {
    // A linear scan from row 1. Returning 0 can mean "not found" because helper rows start at 1.
    // If a form appears twice, the first row wins.
    for (int r = 1; r <= grid(w)->model()->rowCount(); ++r)
      if (form(w, r) == f) return r;
    return 0;
  }

  // The teacher's exercise: rosam, dominam, portam of the first declension, servum and
  // Templum of the second, Romanum deleted, Nautam left without an answer.
  QString makeExercise() {
    menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
    auto* w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
    // Rows 1 to 7 are rosam, servum, dominam, Templum, Romanum, portam and Nautam, in text order.
    // Rows 1 to 4 and 6 are answered while no row has shifted yet.
    for (const auto& [row, label] : {std::pair{1, kFirst}, {2, kSecond}, {3, kFirst}, {4, kSecond}, {6, kFirst}})
      answer(w, row, label);
    // Romanum goes only after every answer, so the numbers above still held. In the key a removed
    // row becomes a candidate expected not to be one.
    remove(w, 5);
    const QString path = h.path(QStringLiteral("cours.exo"));
    // One scripted yes for the "Continuer ?" question and one path for the save dialog. No text
    // answers are queued for the title and passage prompt.
    h.prompts.questionAnswers = {true};
    h.prompts.fileAnswers = {path};
    action(w, "EnregistrerExercice")->trigger();
    // Closing and settling removes the teacher's window, so openExercise finds the student's
    // window under the same name. Clearing shown lets each test count only its own prompts.
    w->close();
    settle();
    h.prompts.shown.clear();
    return path;
  }
  AnalysisWindow* openExercise(const QString& path) {
    // The dialog answer is queued before the trigger because the action asks for the file at once.
    // The exercise opens in a window named like a new analysis.
    h.prompts.fileAnswers = {path};
    menu->findChild<QAction*>(QStringLiteral("OuvrirExercice"))->trigger();
    return h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  }
  // A student's answers: rosam right, servum of the wrong declension, dominam deleted,
  // Templum right in other spacing and case, Romanum kept as a noun, portam empty.
  static void answerWrongly(AnalysisWindow* w) {
    // Against the key: rosam is right; servum gets the first declension and is wrong; Templum is
    // right in other case and spacing; Romanum answered as a noun is a false candidate kept;
    // portam stays empty. dominam is removed last, so rows 4 and 5 still pointed to Templum and
    // Romanum. Nautam had no teacher answer, which leaves six graded rows.
    answer(w, 1, kFirst);
    answer(w, 2, kFirst);
    answer(w, 4, QStringLiteral("2 DECL acc.sg. [ab00c]"));
    answer(w, 5, kSecond);
    remove(w, 3);
  }

  // The harness is rebuilt for each test, so files, prompts and windows never carry over. menu
  // points into its workspace and is not owned here.
  UiHarness h;
  MainWindow* menu = nullptr;
};

TEST_F(ExerciseWindow, TheTeacherSavesTheGridAsAnExerciseAfterTheQuestion) {
  menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
  auto* w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(w, nullptr);
  // The & marks the keyboard mnemonic, so the label is compared with it included.
  EXPECT_EQ(action(w, "EnregistrerExercice")->text(), QStringLiteral("Enregistrer comme e&xercice…"));
  // Row 1 gets a declension label, row 2 gets free text that is no such label, and row 3 is
  // removed. In the key below, both of the last two become rows expected not to be a candidate.
  answer(w, 1, kFirst);
  answer(w, 2, QStringLiteral("pronom, pas un nom"));
  remove(w, 3);

  // The title and the passage are asked first, the whole text proposed; declined at
  // the question, nothing is written and no dialog shown.
  h.prompts.questionAnswers = {false};
  action(w, "EnregistrerExercice")->trigger();
  ASSERT_EQ(h.prompts.shown.size(), 2u);
  EXPECT_EQ(h.prompts.shown[0].kind, Kind::Texts);
  // The Texts entry records its labels joined by '|'. The defaults are an empty title and
  // sentences 1 to 4, which is the whole four-sentence text.
  EXPECT_EQ(h.prompts.shown[0].fileName,
            QStringLiteral("Titre de l'exercice :|Première phrase :|Dernière phrase :"));
  EXPECT_EQ(h.prompts.shown[0].texts, (QStringList{QString(), QStringLiteral("1"), QStringLiteral("4")}));
  EXPECT_EQ(h.prompts.shown[1].kind, Kind::Question);
  // Three rows will be graded: rosam, the free-text row and the removed row. The four without an
  // answer are left out, and 3 + 4 gives the seven candidates.
  EXPECT_EQ(h.prompts.shown[1].text, QStringLiteral("3 formes à analyser. 4 candidats n'ont pas de réponse et ne "
                                                    "seront pas corrigés. Continuer ?"));

  // Accepted: a name without extension gets ".exo"; the file holds text, kind and key.
  h.prompts.shown.clear();
  // With yes queued, the save goes on to the file dialog and a completion message. That makes four
  // prompts, counting the two before them.
  h.prompts.questionAnswers = {true};
  h.prompts.fileAnswers = {h.path(QStringLiteral("cours"))};
  action(w, "EnregistrerExercice")->trigger();
  ASSERT_EQ(h.prompts.shown.size(), 4u);
  EXPECT_EQ(h.prompts.shown[2].kind, Kind::SaveFile);
  EXPECT_EQ(h.prompts.shown[2].text, QStringLiteral("Exercices Varnelio (*.exo)|*.exo"));
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("L'enregistrement de l'exercice est terminé : 3 formes à analyser.")});
  // The file is read back apart from the window. The variant holds an Exercise only when reading
  // succeeded.
  auto read = readExerciseFile(h.path(QStringLiteral("cours.exo")).toStdString());
  ASSERT_TRUE(std::holds_alternative<Exercise>(read));
  const Exercise& exercise = std::get<Exercise>(read);
  EXPECT_EQ(exercise.text(), kText.toStdString());
  EXPECT_EQ(exercise.kindId(), KindId::AccSg);
  const ExerciseKey& key = exercise.key();
  // The key covers all seven candidates of the text, not just the six rows left in the grid. Index
  // 2 is the removed dominam.
  ASSERT_EQ(key.size(), 7u);
  EXPECT_EQ(key.expected(0), Expected::Noun);
  EXPECT_EQ(key.declension(0), 1);
  EXPECT_EQ(key.expected(1), Expected::NotOne);
  EXPECT_EQ(key.expected(2), Expected::NotOne);
  EXPECT_EQ(key.notGradedCount(), 4u);
  // The exercise is no analysis file: "Enregistrer les analyses" still has none.
  EXPECT_FALSE(action(w, "Enregistrerdirect")->isEnabled());
}

TEST_F(ExerciseWindow, AnAnalysisReopenedAgainstAnotherTextMakesNoKey) {
  // A grid saved from kText is reopened while Text1 names a different text. Its seven rows then
  // match no candidate, so no key can be built.
  QFile other(h.path(QStringLiteral("autre.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("Servum video. Rosam amo.");
  other.close();
  menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
  auto* w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  // Saves the seven-row grid as a.DAT. The same path is queued again below, for the open dialog of
  // the existing-analysis window.
  h.prompts.fileAnswers = {h.path(QStringLiteral("a.DAT"))};
  action(w, "Enregistrer")->trigger();
  w->close();
  settle();
  menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(other.fileName());
  h.prompts.fileAnswers = {h.path(QStringLiteral("a.DAT"))};
  // acc_sing_modif opens an existing analysis file in a window with its own object name. It reads
  // the text from Text1 at that moment, which now names autre.txt.
  menu->findChild<QAction*>(QStringLiteral("acc_sing_modif"))->trigger();
  w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmanalyse_acc_sing"));
  ASSERT_NE(w, nullptr);
  h.prompts.shown.clear();
  // No yes answer is queued: the refusal comes before any question, as the single message shows.
  action(w, "EnregistrerExercice")->trigger();
  ASSERT_EQ(h.prompts.messages().size(), 1);
  EXPECT_TRUE(h.prompts.messages()[0].startsWith(QStringLiteral("Le corrigé ne peut pas être fait : 7 lignes de la "
                                                                "grille ne correspondent à aucun candidat du texte "
                                                                "« autre.txt ».")))
      << h.prompts.messages()[0].toStdString();
  // Nothing is written, not even under the analysis file's base name with .exo.
  EXPECT_FALSE(QFile::exists(h.path(QStringLiteral("a.exo"))));
}

TEST_F(ExerciseWindow, TheExerciseWindowHasNoPreAnalysisAndTheFullScan) {
  const QString path = makeExercise();
  AnalysisWindow* w = openExercise(path);
  ASSERT_NE(w, nullptr);
  // The session carries the exercise, which is what makes this the exercise window.
  ASSERT_NE(w->session().exercise(), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvalune - Varnelio (Analyse - Accusatif singulier) - Exercice"));
  // Pre-analysis and the verification steps exist here but are disabled, while the exercise-only
  // actions are present.
  for (const char* name : {"Preanalyse", "Verifier", "VerifierSuivante", "VerifierPrecedente", "Accepter"}) EXPECT_FALSE(action(w, name)->isEnabled()) << name;
  for (const char* name : {"dico_lemmes", "dico_formes", "Corriger", "OuvrirCopie", "Annuler"}) EXPECT_NE(action(w, name), nullptr) << name;
  EXPECT_TRUE(w->findChild<QToolButton*>(QStringLiteral("Command4"))->isEnabled());
  EXPECT_EQ(action(w, "Corriger")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  // Romanum, deleted by the teacher, is there: telling it apart is the exercise.
  EXPECT_EQ(grid(w)->model()->rowCount(), 7);
  EXPECT_EQ(form(w, 5), QStringLiteral("Romanum"));
  // The main window is hidden while an analysis window is open.
  EXPECT_FALSE(menu->isVisible());
  // An ordinary window has no correction.
  w->close();
  settle();
  menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
  auto* plain = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  // In an ordinary window Corriger is not created at all, not merely disabled, and pre-analysis is
  // enabled.
  EXPECT_EQ(action(plain, "Corriger"), nullptr);
  EXPECT_TRUE(action(plain, "Preanalyse")->isEnabled());
}

TEST_F(ExerciseWindow, CorrectingMarksTheRowsBringsBackDeletedNounsAndSumsUp) {
  AnalysisWindow* w = openExercise(makeExercise());
  ASSERT_NE(w, nullptr);
  answerWrongly(w);
  // answerWrongly removed dominam, so it is absent before grading.
  ASSERT_EQ(rowOf(w, QStringLiteral("dominam")), 0);
  h.prompts.shown.clear();
  action(w, "Corriger")->trigger();
  // Six rows are graded, and rosam and Templum are right. dominam counts as a noun wrongly deleted
  // and Romanum as a false candidate kept.
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("2 analyses justes sur 6 ; 1 nom supprimé à tort ; 1 faux candidat gardé. "
                                       "Note : 6,5 / 20")});
  // Grading puts the deleted dominam back, restoring all seven rows.
  ASSERT_EQ(grid(w)->model()->rowCount(), 7);
  struct Case {
    const char* form;
    Mark mark;
    const char* tooltip;
  };
  // Every graded row gets a mark and an "Attendu" tooltip giving the key, and a restored row adds
  // a line saying it had been deleted. Nautam is not graded, so it has no mark, no tooltip and no
  // icon; the decoration check ties a missing icon to Mark::None.
  for (const Case& c : {Case{"rosam", Mark::Right, "Attendu : 1 décl. acc. sg. [AA00C]"},
                        Case{"servum", Mark::Wrong, "Attendu : 2 décl. acc. sg. [AB00C]"},
                        Case{"dominam", Mark::Wrong, "Attendu : 1 décl. acc. sg. [AA00C]\nCe nom avait été supprimé."},
                        Case{"Templum", Mark::Right, "Attendu : 2 décl. acc. sg. [AB00C]"},
                        Case{"Romanum", Mark::Wrong, "Attendu : pas un accusatif singulier"},
                        Case{"portam", Mark::Wrong, "Attendu : 1 décl. acc. sg. [AA00C]"},
                        Case{"Nautam", Mark::None, ""}}) {
    const int row = rowOf(w, QString::fromUtf8(c.form));
    ASSERT_NE(row, 0) << c.form;
    EXPECT_EQ(mark(w, row), c.mark) << c.form;
    EXPECT_EQ(cell(w, row, Qt::ToolTipRole).toString(), QString::fromUtf8(c.tooltip)) << c.form;
    EXPECT_EQ(cell(w, row, Qt::DecorationRole).value<QIcon>().isNull(), c.mark == Mark::None) << c.form;
  }
  // The marks are the view's: the analyses are as the student wrote them.
  EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("rosam")), Qt::DisplayRole).toString(), kFirst);
  // The restored row comes back with no analysis, since the student never wrote one.
  EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("dominam")), Qt::DisplayRole).toString(), QString());

  // Bringing the noun back is one step that can be taken back.
  EXPECT_EQ(action(w, "Annuler")->text(), QStringLiteral("&Annuler le retour des noms supprimés"));
  // Undo removes the restored row again and redo brings it back, so the restore is a single undo
  // step.
  w->undo();
  EXPECT_EQ(rowOf(w, QStringLiteral("dominam")), 0);
  w->redo();

  // The student goes on and corrects again: the marks follow.
  answer(w, rowOf(w, QStringLiteral("servum")), kSecond);
  answer(w, rowOf(w, QStringLiteral("dominam")), kFirst);
  h.prompts.shown.clear();
  action(w, "Corriger")->trigger();
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("4 analyses justes sur 6 ; 0 nom supprimé à tort ; 1 faux candidat gardé. "
                                       "Note : 13,5 / 20")});
  EXPECT_EQ(mark(w, rowOf(w, QStringLiteral("servum"))), Mark::Right);
  EXPECT_EQ(mark(w, rowOf(w, QStringLiteral("dominam"))), Mark::Right);
}

TEST_F(ExerciseWindow, TheStudentsSavedWorkReopensInTheExerciseWindowCorrected) {
  const QString exo = makeExercise();
  AnalysisWindow* w = openExercise(exo);
  ASSERT_NE(w, nullptr);
  answerWrongly(w);
  const QString copy = h.path(QStringLiteral("eleve.DAT"));
  // The first save asks the student's name, then proposes it as the copy's.
  h.prompts.shown.clear();
  // The name is typed with outer and doubled spaces. It is saved and proposed with single spaces
  // and no spaces at the ends.
  h.prompts.textAnswers = {QStringList{QStringLiteral(" Julie  Martin ")}};
  h.prompts.fileAnswers = {copy};
  action(w, "Enregistrer")->trigger();
  ASSERT_GE(h.prompts.shown.size(), 2u);
  EXPECT_EQ(h.prompts.shown[0].kind, Kind::Texts);
  EXPECT_EQ(h.prompts.shown[0].title, QStringLiteral("Votre nom"));
  EXPECT_EQ(h.prompts.shown[1].kind, Kind::SaveFile);
  // The proposed copy name is the student's name, a dash, the exercise file's base name, and .DAT.
  EXPECT_EQ(QFileInfo(h.prompts.shown[1].fileName).fileName(), QStringLiteral("Julie Martin - cours.DAT"));
  // An analysis file of the six rows kept, then the name and the exercise after them.
  QFile saved(copy);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  // decodeAnalysisContents reads both the records and the annex that follows them.
  const std::optional<AnalysisFileContents> contents = decodeAnalysisContents(bytes.toStdString());
  ASSERT_TRUE(contents.has_value());
  EXPECT_EQ(contents->grid.candidateCount(), 6u);
  // Re-encoding the six rows gives exactly the first 6 × 369 bytes. The records therefore keep the
  // plain analysis-file layout, and the name and exercise come after them.
  EXPECT_EQ(encodeAnalysisFile(contents->grid), bytes.left(6 * 369).toStdString());
  EXPECT_EQ(contents->annex.studentName, "Julie Martin");
  // The workspace remembers the name as well as the file.
  EXPECT_EQ(h.workspace->studentName(), QStringLiteral("Julie Martin"));
  w->close();
  settle();

  w = openExercise(exo);
  ASSERT_NE(w, nullptr);
  h.prompts.shown.clear();
  h.prompts.fileAnswers = {copy};
  // Opening a copy grades it at once. The result equals the grading of the same answers before
  // saving, and the window now points at the copy.
  action(w, "OuvrirCopie")->trigger();
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("2 analyses justes sur 6 ; 1 nom supprimé à tort ; 1 faux candidat gardé. "
                                       "Note : 6,5 / 20")});
  EXPECT_EQ(w->analysisPath(), copy);
  EXPECT_EQ(mark(w, rowOf(w, QStringLiteral("dominam"))), Mark::Wrong);
  EXPECT_EQ(mark(w, rowOf(w, QStringLiteral("rosam"))), Mark::Right);
  // servum still shows the student's wrong answer, because marking never rewrites an analysis.
  EXPECT_EQ(cell(w, rowOf(w, QStringLiteral("servum")), Qt::DisplayRole).toString(), kFirst);

  // A copy of another text is refused, and the window keeps what it shows.
  const QString other = h.path(QStringLiteral("autre.DAT"));
  // Writes a one-row grid that does not match the exercise text. writeAnalysisFile yields an empty
  // value on success, hence ASSERT_FALSE.
  CandidateGrid rows;
  rows.appendRow(CandidateRow(1, "9", "rosam", "", false));
  ASSERT_FALSE(writeAnalysisFile(other.toStdString(), rows));
  h.prompts.shown.clear();
  // Opening another copy first shows the save question for this window, answered here with
  // Discard.
  h.prompts.saveChoices = {SaveChoice::Discard};
  h.prompts.fileAnswers = {other};
  action(w, "OuvrirCopie")->trigger();
  ASSERT_EQ(h.prompts.shown[0].kind, Kind::SaveQuestion);
  EXPECT_EQ(h.prompts.shown[0].text, QStringLiteral("Enregistrer les analyses de « cours.exo » (Accusatif singulier) "
                                                    "avant d'ouvrir une copie ?"));
  ASSERT_EQ(h.prompts.messages().size(), 1);
  EXPECT_EQ(h.prompts.messages()[0], QStringLiteral("« autre.DAT » n'est pas une copie de cet exercice : 1 ligne ne "
                                                    "correspond à aucun candidat de son texte."));
  // The refused copy leaves the window's path and rows as they were.
  EXPECT_EQ(w->analysisPath(), copy);
}

TEST_F(ExerciseWindow, AnExerciseWindowComesBackAsOneAfterACrash) {
  const QString exo = makeExercise();
  // The recovery folder is set after the exercise is made and before the student's window opens,
  // so that window writes its recovery copy there.
  h.workspace->setRecoveryDir(h.path(QStringLiteral("recovery")));
  AnalysisWindow* w = openExercise(exo);
  ASSERT_NE(w, nullptr);
  answerWrongly(w);
  // flush writes the recovery copy now instead of later, so the file exists before the window
  // goes.
  w->recoveryWriter()->flush();
  // The crash: the window goes without its closing steps, the copy stays.
  const QString id = w->recoveryWriter()->id();
  ASSERT_FALSE(id.isEmpty());
  delete w;  // a window deleted without closing keeps its copy, as a crash would
  // The analysis window had hidden the main window, and with no closing steps nothing shows it
  // again, so it is shown here.
  menu->show();
  h.prompts.questionAnswers = {true};
  // The yes answers the restore offer. The window comes back as an exercise window with six rows,
  // dominam still removed. Grading gives the same result as before, so the key came back too.
  offerRecoveredAnalyses(*h.workspace);
  w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->session().exercise(), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvalune - Varnelio (Analyse - Accusatif singulier) - Exercice"));
  EXPECT_EQ(grid(w)->model()->rowCount(), 6);
  h.prompts.shown.clear();
  action(w, "Corriger")->trigger();
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("2 analyses justes sur 6 ; 1 nom supprimé à tort ; 1 faux candidat gardé. "
                                       "Note : 6,5 / 20")});
}

// A teacher's exercise on a passage, with a comment, answered and saved by three
// named students; then the class corrected from its folder, one copy opened
// corrected with the teacher's comment, and the spreadsheet saved.
TEST_F(ExerciseWindow, AClassAnswersAPassageAndIsCorrectedFromItsFolder) {
  menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
  auto* teacher = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(teacher, nullptr);
  // Same teacher answers as in makeExercise; row 3 is dominam.
  for (const auto& [row, label] : {std::pair{1, kFirst}, {2, kSecond}, {3, kFirst}, {4, kSecond}, {6, kFirst}})
    answer(teacher, row, label);
  // The comment goes to the selected row, so dominam is selected before the Commentaire action.
  select(teacher, 3);
  h.prompts.textAnswers = {QStringList{QStringLiteral("attention : accusatif de dominam")}};
  action(teacher, "Commentaire")->trigger();
  EXPECT_EQ(teacher->session().commentAt(3), "attention : accusatif de dominam");
  remove(teacher, 5);  // Romanum: an adjective
  // Sentences 2 and 3: servum, dominam, Templum, Romanum, portam.
  const QString exo = h.path(QStringLiteral("esclaves.exo"));
  // Title, first sentence and last sentence. Only sentences 2 and 3 are kept, and their five
  // candidates become the forms to analyse; rosam and Nautam lie outside them.
  h.prompts.textAnswers = {QStringList{QStringLiteral("Les esclaves"), QStringLiteral("2"), QStringLiteral("3")}};
  h.prompts.fileAnswers = {exo};
  h.prompts.shown.clear();
  action(teacher, "EnregistrerExercice")->trigger();
  EXPECT_EQ(h.prompts.messages(),
            QStringList{QStringLiteral("L'enregistrement de l'exercice est terminé : 5 formes à analyser.")});
  teacher->close();
  settle();

  // Three students, each answering and saving under a name.
  const QString folder = h.path(QStringLiteral("copies"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const struct {
    QString name;
    QString dominam;  // the rest answered right
  } students[] = {{QStringLiteral("Julie Martin"), kFirst},
                  {QStringLiteral("Paul Leroy"), kSecond},
                  {QStringLiteral("Inès Diallo"), kFirst}};
  for (const auto& student : students) {
    // Each student opens the exercise afresh, and the grid holds only the five candidates of the
    // passage.
    AnalysisWindow* w = openExercise(exo);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Orvalune - Varnelio (Analyse - Accusatif singulier) - Exercice : Les esclaves"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("etatExercice"))->text(),
              QStringLiteral("Les esclaves — phrases 2 à 3 — 5 formes à analyser"));
    ASSERT_EQ(grid(w)->model()->rowCount(), 5);
    // Column 1 keeps the sentence number from the whole text, 2, instead of renumbering the
    // passage from 1.
    EXPECT_EQ(grid(w)->model()->index(0, 1).data().toString(), QStringLiteral("2"));  // numbered as in the text
    // Rows 1 to 5 are servum, dominam, Templum, Romanum and portam, and Romanum is removed last so
    // the numbers hold. Only the dominam answer differs, so the second student gets 4 of 5.
    answer(w, 1, kSecond);
    answer(w, 2, student.dominam);
    answer(w, 3, kSecond);
    answer(w, 5, kFirst);
    remove(w, 4);
    h.prompts.shown.clear();
    h.prompts.textAnswers = {QStringList{student.name}};
    h.prompts.fileAnswers = {QDir(folder).filePath(student.name + QStringLiteral(" - Les esclaves.DAT"))};
    action(w, "Enregistrer")->trigger();
    ASSERT_EQ(h.prompts.shown[1].kind, Kind::SaveFile);
    // Here the proposed name uses the exercise title instead of the file's base name.
    EXPECT_EQ(QFileInfo(h.prompts.shown[1].fileName).fileName(), student.name + QStringLiteral(" - Les esclaves.DAT"));
    w->close();
    settle();
  }
  // A file that is no copy lies among them.
  QFile junk(QDir(folder).filePath(QStringLiteral("notes.DAT")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("des notes\r\n");
  junk.close();

  AnalysisWindow* w = openExercise(exo);
  ASSERT_NE(w, nullptr);
  h.prompts.fileAnswers = {folder};
  action(w, "CorrigerClasse")->trigger();
  auto* classWindow = w->findChild<ClassWindow*>(QStringLiteral("frmclasse"));
  ASSERT_NE(classWindow, nullptr);
  auto* marks = classWindow->findChild<QTableWidget*>(QStringLiteral("tableNotes"));
  // Three copies plus the junk file give four lines.
  ASSERT_EQ(marks->rowCount(), 4);
  // Joins a line's cells with '|', using an empty cell for a missing item, so a whole line
  // compares as one string.
  const auto line = [&](int row) {
    QStringList cells;
    for (int c = 0; c < marks->columnCount(); ++c) cells << (marks->item(row, c) ? marks->item(row, c)->text() : QString());
    return cells.join(QLatin1Char('|'));
  };
  // The columns are name, right answers, graded forms, nouns wrongly deleted, false candidates
  // kept, and mark. 5 of 5 right gives 20, and 4 of 5 gives 16.
  EXPECT_EQ(line(0), QStringLiteral("Inès Diallo|5|5|0|0|20"));
  EXPECT_EQ(line(1), QStringLiteral("Julie Martin|5|5|0|0|20"));
  // The file that is no copy gets its path in the first column, followed by a message starting
  // with "le fichier".
  EXPECT_TRUE(line(2).startsWith(QDir(folder).filePath(QStringLiteral("notes.DAT|le fichier ")))) << line(2).toStdString();
  EXPECT_EQ(line(3), QStringLiteral("Paul Leroy|4|5|0|0|16"));
  // The mean counts only the three copies: (20 + 20 + 16) / 3 = 18.67, shown as 18,7 with a
  // decimal comma.
  EXPECT_EQ(classWindow->findChild<QLabel*>(QStringLiteral("lblMoyenne"))->text(),
            QStringLiteral("Moyenne de la classe : 18,7 / 20 (min 16, max 20, 3 copies)"));
  auto* missed = classWindow->findChild<QTableWidget*>(QStringLiteral("tableErreurs"));
  // One mistake across the class: dominam, with the wrong answer given, kSecond, in column 3.
  ASSERT_EQ(missed->rowCount(), 1);
  EXPECT_EQ(missed->item(0, 1)->text(), QStringLiteral("dominam"));
  EXPECT_EQ(missed->item(0, 3)->text(), kSecond);

  // Paul's copy opens in the exercise window, corrected, the comment beside the answer.
  h.prompts.shown.clear();
  classWindow->openCopyOfLine(3);
  EXPECT_EQ(w->analysisPath(), QDir(folder).filePath(QStringLiteral("Paul Leroy - Les esclaves.DAT")));
  EXPECT_EQ(w->session().studentName(), "Paul Leroy");
  const int dominam = rowOf(w, QStringLiteral("dominam"));
  EXPECT_EQ(mark(w, dominam), Mark::Wrong);
  // The tooltip joins the key's expected answer and the teacher's comment on that row.
  EXPECT_EQ(cell(w, dominam, Qt::ToolTipRole).toString(),
            QStringLiteral("Attendu : 1 décl. acc. sg. [AA00C]\nCommentaire : attention : accusatif de dominam"));

  const QString sheet = QDir(folder).filePath(QStringLiteral("notes.xlsx"));
  h.prompts.fileAnswers = {sheet};
  h.prompts.shown.clear();
  // The spreadsheet path comes from the queued file answer, and the written file only has to be
  // non-empty here.
  classWindow->saveSpreadsheet();
  EXPECT_EQ(h.prompts.messages(), QStringList{QStringLiteral("L'enregistrement du classeur est terminé.")});
  EXPECT_GT(QFileInfo(sheet).size(), 0);
  classWindow->close();
  w->close();
  settle();
}

}  // namespace
}  // namespace varnelio::ui
