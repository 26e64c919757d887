// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands as the user reaches them in an analysis window: the menu items
// and « Enregistrer && Quitter », in both families.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "ui/analysis/analysis_window.h"
#include "ui/app/main_window.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;

// SetUp writes a short Latin text and types its path into the main window's text field, so every
// test opens analyses of that text.
class WindowFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    menu = h.workspace->open(WindowId::main());
    QFile f(h.path(QStringLiteral("texte.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Rosam vidi. Puella rosam et Rosam amat. Aquam bibit.");
    f.close();
    // Typing the path, rather than setting it directly, goes through the same field edits a user
    // would make.
    QTest::keyClicks(menu->findChild<QLineEdit*>(QStringLiteral("Text1")), f.fileName());
  }
  AnalysisWindow* open(const char* item, const char* window) {
    menu->findChild<QAction*>(QLatin1String(item))->trigger();
    // Returns null when the action opened no window of that name, which the cancelled cases rely
    // on.
    return h.workspace->find<AnalysisWindow>(QLatin1String(window));
  }
  static void trigger(QWidget* w, const char* action) { w->findChild<QAction*>(QLatin1String(action))->trigger(); }
  // Closed windows are deleted later; delivering the deferred deletes lets find() report them gone
  // in the next check.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // A file that cannot be read gives empty bytes, so a size check against it fails plainly.
  QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  UiHarness h;
  QWidget* menu = nullptr;
};

TEST_F(WindowFiles, SaveAsEnablesSaveWhichThenWritesWithoutAsking) {
  AnalysisWindow* w = open("acc_sing_nouveau", "frmnew_analyse");
  ASSERT_NE(w, nullptr);
  QAction* direct = w->findChild<QAction*>(QStringLiteral("Enregistrerdirect"));
  // Direct save stays disabled until the window has a file of its own.
  EXPECT_FALSE(direct->isEnabled());
  h.prompts.fileAnswers = {h.path(QStringLiteral("a.DAT"))};
  trigger(w, "Enregistrer");
  // The text yields four rows of 369 bytes each, so 1476 bytes are written.
  EXPECT_EQ(fileBytes(h.path(QStringLiteral("a.DAT"))).size(), 4 * 369);
  EXPECT_TRUE(direct->isEnabled());
  EXPECT_EQ(w->analysisPath(), h.path(QStringLiteral("a.DAT")));

  // Deleting a row and then saving directly gives 3 × 369 bytes with no dialog, only the
  // completion message.
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("cmb_delete")), Qt::LeftButton);
  h.prompts.shown.clear();
  trigger(w, "Enregistrerdirect");
  EXPECT_EQ(fileBytes(h.path(QStringLiteral("a.DAT"))).size(), 3 * 369);
  ASSERT_EQ(h.prompts.shown.size(), 1u);
  EXPECT_EQ(h.prompts.shown[0].text, QStringLiteral("L'enregistrement est terminé."));

  // Export and print from the same window; the export dialog starts from the name
  // chosen last in the window's one dialog, as an export.
  h.prompts.fileAnswers = {h.path(QStringLiteral("a.XLS"))};
  trigger(w, "exportexcell");
  // shown[0] is the completion message of the direct save; shown[1] is the export dialog, which
  // proposes a.xls from the last name, a.DAT, with a lowercase extension.
  EXPECT_EQ(h.prompts.shown[1].fileName, h.path(QStringLiteral("a.xls")));
  EXPECT_TRUE(fileBytes(h.path(QStringLiteral("a.XLS"))).startsWith("N\xB0\tN\xB0 phrase\tForme(s)\tAnalyse(s)\r\n"));
  trigger(w, "Imprimertable");
  ASSERT_EQ(h.prompts.printed.size(), 1u);
  // The same 3 + 2 × 3 line layout as the table printed by the file-command tests.
  EXPECT_EQ(h.prompts.printed[0].pagesAsText()[0].size(), 3u + 2u * 3u);  // title, heading, rule, rows
}

// An accusative analysis opened from the « Datif pluriel » window asks first, and
// its first answer opens it in the « Accusatif singulier » window; from that window
// it opens at once.
TEST_F(WindowFiles, AFileOfAnotherKindAsksBeforeItOpens) {
  using Kind = ScriptedPrompts::Shown::Kind;
  CandidateGrid file;
  file.appendRow(CandidateRow(1, "1", "Rosam", "1 d\xE9" "cl. acc. sg. [AA00C]", true));
  file.appendRow(CandidateRow(2, "3", "Aquam", "", false));
  const QString path = h.path(QStringLiteral("acc.DAT"));
  // writeAnalysisFile returns an error only when it fails, so an empty result means the file was
  // written.
  ASSERT_FALSE(writeAnalysisFile(path.toStdString(), file).has_value());
  // Each choice prompt is formatted as its text, an arrow and its options, so a whole question can
  // be compared in one string.
  const auto choices = [this] {
    QStringList asked;
    for (const auto& shown : h.prompts.shown)
      if (shown.kind == Kind::Choice) asked << shown.text + QStringLiteral(" -> ") + shown.fileName;
    return asked;
  };
  const QString question = QStringLiteral(
      "Ce fichier contient des analyses de l'accusatif singulier. -> Ouvrir dans la fenêtre Accusatif singulier|Ouvrir "
      "ici quand même");
  const struct {
    std::optional<int> answer;
    const char* opened;  // the window shown, or none
  } cases[] = {{0, "frmanalyse_acc_sing"}, {1, "frmanalyse_dat_pluriel"}, {std::nullopt, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened ? c.opened : "cancelled");
    h.prompts.shown.clear();
    h.prompts.fileAnswers = {path};
    h.prompts.choiceAnswers = {c.answer};
    menu->findChild<QAction*>(QStringLiteral("dat_pluriel_modif"))->trigger();
    EXPECT_EQ(choices(), QStringList{question});
    for (const char* name : {"frmanalyse_acc_sing", "frmanalyse_dat_pluriel"}) {
      auto* w = h.workspace->find<AnalysisWindow>(QLatin1String(name));
      const bool expected = c.opened && QLatin1String(name) == QLatin1String(c.opened);
      EXPECT_EQ(w != nullptr && w->isVisible(), expected) << name;
      // Each window found is closed and the deletes are settled, so the next case starts with
      // neither window open.
      if (w) {
        EXPECT_EQ(w->candidateGrid().candidateCount(), 2u);
        w->close();
        settle();
      }
    }
  }
  h.prompts.shown.clear();
  h.prompts.fileAnswers = {path};
  // Opened from a window of the file's own kind, the file opens with no choice prompt.
  AnalysisWindow* w = open("acc_sing_modif", "frmanalyse_acc_sing");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(choices().isEmpty());
  EXPECT_EQ(w->candidateGrid().candidateCount(), 2u);
  w->close();
  settle();

  // Rows that are no candidates of this text: asked likewise, with the proportion.
  CandidateGrid elsewhere;
  elsewhere.appendRow(CandidateRow(1, "1", "Dominum", "", false));
  elsewhere.appendRow(CandidateRow(2, "2", "Servum", "", false));
  const QString other = h.path(QStringLiteral("autre.DAT"));
  ASSERT_FALSE(writeAnalysisFile(other.toStdString(), elsewhere).has_value());
  h.prompts.shown.clear();
  h.prompts.fileAnswers = {other};
  h.prompts.choiceAnswers = {std::nullopt};
  EXPECT_EQ(open("acc_sing_modif", "frmanalyse_acc_sing"), nullptr);
  // Neither Dominum nor Servum is a candidate of the text: 0 of 2 rows match, which is 0 %.
  EXPECT_EQ(choices(), QStringList{QStringLiteral("Sur les 2 lignes de ce fichier, 0 seulement (0 %) correspond à un "
                                                  "candidat du texte « texte.txt » : a-t-il été fait sur un autre "
                                                  "texte ? -> Ouvrir quand même")});
}

TEST_F(WindowFiles, SaveAndQuitClosesOnlyOnceSaved) {
  AnalysisWindow* w = open("acc_sing_nouveau", "frmnew_analyse");
  ASSERT_NE(w, nullptr);
  w->session().validate(1, "une analyse");
  // No file answer is queued, so the save dialog is cancelled and the window must stay open with
  // its changes.
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command5")), Qt::LeftButton);  // dialog cancelled
  settle();
  EXPECT_EQ(h.workspace->find(QStringLiteral("frmnew_analyse")), w);  // nothing saved: still open
  EXPECT_TRUE(w->session().modified());
  // The main window stays hidden while an analysis window is open and reappears only once that
  // window closes.
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(h.prompts.messages().isEmpty());
  h.prompts.fileAnswers = {h.path(QStringLiteral("quitte"))};  // typed without extension
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command5")), Qt::LeftButton);
  settle();
  EXPECT_EQ(h.workspace->find(QStringLiteral("frmnew_analyse")), nullptr);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(fileBytes(h.path(QStringLiteral("quitte.DAT"))).size(), 4 * 369);
  EXPECT_EQ(h.prompts.messages(), QStringList{QStringLiteral("L'enregistrement est terminé.")});
  h.prompts.shown.clear();

  // Reopened in the existing family, the save dialog starts with the reopened file.
  const QString file = h.path(QStringLiteral("b.DAT"));
  CandidateGrid grid;
  grid.appendCandidate("rosam", 2);
  ASSERT_FALSE(writeAnalysisFile(file.toStdString(), grid).has_value());
  h.prompts.shown.clear();
  // The first answer goes to the open dialog and the second to the save dialog; the queued yes
  // allows saving over the existing b.DAT.
  h.prompts.fileAnswers = {file, file};
  h.prompts.questionAnswers = {true};
  w = open("acc_sing_modif", "frmanalyse_acc_sing");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command5")), Qt::LeftButton);
  settle();
  const auto& saveDialog = h.prompts.shown[1];
  EXPECT_EQ(saveDialog.kind, ScriptedPrompts::Shown::Kind::SaveFile);
  EXPECT_EQ(saveDialog.fileName, file);
  EXPECT_EQ(h.prompts.messages(), QStringList{QStringLiteral("L'enregistrement est terminé.")});
  EXPECT_EQ(h.workspace->find(QStringLiteral("frmanalyse_acc_sing")), nullptr);
  EXPECT_TRUE(menu->isVisible());
}

// A write that fails must not take the unsaved analyses with the window: the grid
// stays, and the next save elsewhere holds the analysis typed before.
TEST_F(WindowFiles, SaveAndQuitKeepsTheWindowWhenTheWriteFails) {
  AnalysisWindow* w = open("acc_sing_nouveau", "frmnew_analyse");
  ASSERT_NE(w, nullptr);
  w->findChild<QPlainTextEdit*>(QStringLiteral("Textanalyse"))->setPlainText(QStringLiteral("1 décl. acc. sg."));
  // Command2 enters the typed text as the current row's analysis, as the bytes checked at the end
  // show.
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
  h.prompts.fileAnswers = {h.path(QStringLiteral("absent/a.DAT"))};
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command5")), Qt::LeftButton);
  settle();
  // After the failed write the window and its unsaved row remain, and the menu stays hidden.
  ASSERT_EQ(h.workspace->find(QStringLiteral("frmnew_analyse")), w);
  EXPECT_FALSE(menu->isVisible());
  ASSERT_EQ(h.prompts.messages().size(), 1);
  EXPECT_TRUE(h.prompts.messages()[0].startsWith(QStringLiteral("L'enregistrement a échoué.")));

  h.prompts.fileAnswers = {h.path(QStringLiteral("a.DAT"))};
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command5")), Qt::LeftButton);
  settle();
  EXPECT_EQ(h.workspace->find(QStringLiteral("frmnew_analyse")), nullptr);
  const QByteArray saved = fileBytes(h.path(QStringLiteral("a.DAT")));
  ASSERT_EQ(saved.size(), 4 * 369);
  // Bytes 109 to 124 of the first record hold the analysis; "1 décl. acc. sg." is 16 bytes in
  // Windows-1252, because é takes a single byte there.
  EXPECT_TRUE(saved.mid(109, 16) == QByteArray("1 d\xE9" "cl. acc. sg."));
}

}  // namespace
}  // namespace varnelio::ui
