// SPDX-License-Identifier: GPL-3.0-or-later
// Recovery copies: a window with unsaved changes keeps one, a saved or closed
// window leaves none, and a program started after a crash offers each copy back,
// whatever state the copy, its source and the other programs are in.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/shell/recovery_writer.h"
#include "ui/app/main_window.h"
#include "ui/app/recovery_offer.h"
#include "ui/shell/kind_windows.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;
using Kind = ScriptedPrompts::Shown::Kind;

const QByteArray kRecoveredText =
    "Puella rosam amat. Dominus servum videt et dominam. Templum Romanum et portam video. Nautam laudo.";

// Reads the four columns of each row of the grid "grille01" and joins them with '|', one string
// per row, so whole grids compare as string lists. The first test compares these strings with the
// lines the crash child prints, so both must use this format.
QStringList rowsOf(AnalysisWindow* w) {
  const auto* m = w->findChild<CandidateGridView*>(QStringLiteral("grille01"))->model();
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < 4; ++c) cells << m->index(r, c).data().toString();
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// Only files are listed, sorted by name, so the expected lists below are written in name order:
// ".copie", ".lock", ".source".
QStringList copiesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

// One program with its recovery folder and a source text. It does not close itself, so a test can
// drop windows as a crash would.
struct RecoveringProgram {
  UiHarness h;
  // These initializers call h, which works only because h is declared first and so is built before
  // them.
  QString folder = h.path(QStringLiteral("recovery"));
  QString source = h.path(QStringLiteral("caesar.txt"));
  MainWindow* menu = nullptr;

  RecoveringProgram() {
    // The recovery folder is set before any window opens, so every copy the tests look for lands
    // in folder.
    h.workspace->setRecoveryDir(folder);
    menu = qobject_cast<MainWindow*>(h.workspace->open(WindowId::main()));
    menu->show();
  }
  void writeSource(const QByteArray& bytes) {
    // WriteOnly truncates, so each call replaces the whole source text.
    QFile f(source);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  AnalysisWindow* open() {
    // Menu opens the text named in Text1, so the source is put there before the AccSg "New" item
    // is triggered. The window is then found by its name and can be null, which callers assert
    // against.
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(source);
    menu->findChild<QAction*>(kindWindows(KindId::AccSg).itemName(Family::New))->trigger();
    return h.workspace->find<AnalysisWindow>(kindWindows(KindId::AccSg).windowName(Family::New));
  }
  static void edit(AnalysisWindow* w) {
    auto* grid = w->findChild<CandidateGridView*>(QStringLiteral("grille01"));
    // Row 1 is the second candidate and column 2 is the one clicked to select it. Command2 then
    // records the typed analysis and cmb_delete removes a row. In the reopen test this turns five
    // written rows into four saved candidates.
    const QModelIndex index = grid->model()->index(1, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    w->findChild<QPlainTextEdit*>(QStringLiteral("Textanalyse"))->setPlainText(QStringLiteral("1 décl. acc. sg."));
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("cmb_delete")), Qt::LeftButton);
  }
  QStringList questions() const {
    QStringList out;
    // Keeps the texts of question prompts only, in the order shown, so a test can count the
    // questions and read them.
    for (const auto& shown : h.prompts.shown)
      if (shown.kind == Kind::Question) out << shown.text;
    return out;
  }
};

TEST(Recovery, AProgramKilledWithUnsavedChangesGivesThemBackAtTheNextStart) {
  RecoveringProgram p;
  p.writeSource(kRecoveredText);
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the child build its windows without a display. It gets the source
  // and the recovery folder as arguments, the same ones this side uses.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(VARNELIO_CRASH_CHILD), {p.source, p.folder});
  QByteArray out;
  while (!out.contains("PRET\n") && child.waitForReadyRead(30000)) out += child.readAllStandardOutput();
  ASSERT_TRUE(out.contains("PRET\n")) << out.toStdString() << child.readAllStandardError().toStdString();
  child.kill();  // SIGKILL: no close, no clean-up
  child.waitForFinished();
  // Every line before "PRET" is a grid row the child left unsaved, in rowsOf's format.
  QStringList unsaved = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  unsaved.removeLast();  // "PRET"

  // One "yes" answers the single question that offers the copies back.
  p.h.prompts.questionAnswers = {true};
  offerRecoveredAnalyses(*p.h.workspace);
  ASSERT_EQ(p.questions().size(), 1);
  // The question names the kind, the file name and the time of the copy as hours and two-digit
  // minutes. Only the pattern is checked, because the time changes from run to run.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Des analyses non enregistrées ont été retrouvées \\(Accusatif "
                                                "singulier, caesar\\.txt, \\d{1,2} h \\d\\d\\)\\. Les rouvrir \\?$"))
                  .match(p.questions()[0])
                  .hasMatch())
      << p.questions()[0].toStdString();
  EXPECT_EQ(p.h.prompts.shown[0].title, QStringLiteral("Varnelio"));
  auto* w = p.h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(rowsOf(w), unsaved);
  EXPECT_TRUE(unsaved.join(QString()).contains(QStringLiteral("1 décl. acc. sg. [AA00C]")));
  // The recovered window is modified but Enregistrerdirect stays off, since it came from a new
  // analysis. The reopened analysis in the third test has its file back and the action enabled.
  EXPECT_TRUE(w->editHistory().modified());
  EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("Enregistrerdirect"))->isEnabled());
  EXPECT_FALSE(p.menu->isVisible());
  // Back in Menu, the recovered text is the one named.
  EXPECT_EQ(p.menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QDir::toNativeSeparators(p.source));
  // The recovered window keeps the copy until it is closed.
  EXPECT_TRUE(copiesIn(p.folder).contains(w->recoveryWriter()->id() + QStringLiteral(".copie")));
  // The copy is kept only while the recovered window is open. Closing it removes every file of the
  // copy.
  w->close();
  EXPECT_EQ(copiesIn(p.folder), QStringList{});
}

TEST(Recovery, ACopyIsKeptWhileChangesAreUnsavedAndGoesWhenSavedOrClosed) {
  RecoveringProgram p;
  p.writeSource(kRecoveredText);
  AnalysisWindow* w = p.open();
  ASSERT_NE(w, nullptr);
  // flush writes what the writer is holding before each look at the folder. With no change yet, it
  // leaves no files at all.
  w->recoveryWriter()->flush();
  EXPECT_EQ(copiesIn(p.folder), QStringList{});  // nothing changed yet
  RecoveringProgram::edit(w);
  w->recoveryWriter()->flush();
  const QString id = w->recoveryWriter()->id();
  // An unsaved window keeps three files that share its id.
  EXPECT_EQ(copiesIn(p.folder), (QStringList{id + QStringLiteral(".copie"), id + QStringLiteral(".lock"),
                                              id + QStringLiteral(".source")}));
  p.h.prompts.fileAnswers = {p.h.path(QStringLiteral("a.DAT"))};
  // The save asks for a file name and is answered with a.DAT. The folder is checked right after,
  // with no flush, so the save removes the copy at once.
  w->findChild<QAction*>(QStringLiteral("Enregistrer"))->trigger();
  EXPECT_EQ(copiesIn(p.folder), QStringList{});
  // Undo after the save makes the window differ from its file, so a flush writes the three files
  // again.
  w->findChild<QAction*>(QStringLiteral("Annuler"))->trigger();  // differs from the file again
  w->recoveryWriter()->flush();
  EXPECT_EQ(copiesIn(p.folder).size(), 3);
  // Redo returns the window to the saved state, and the copy goes at once.
  w->findChild<QAction*>(QStringLiteral("Retablir"))->trigger();  // as saved
  EXPECT_EQ(copiesIn(p.folder), QStringList{});
  w->findChild<QAction*>(QStringLiteral("Annuler"))->trigger();
  w->recoveryWriter()->flush();
  // Closing removes the copy even though the last undo is unsaved.
  w->close();
  EXPECT_EQ(copiesIn(p.folder), QStringList{});
}

TEST(Recovery, AReopenedAnalysisComesBackWithItsRowsAndItsFile) {
  RecoveringProgram p;
  p.writeSource(kRecoveredText);
  CandidateGrid file;
  // Five rows are numbered 101 to 105 and labelled i % 3 + 1. For i = 1..5 the labels are
  // "2","3","1","2","3", on the forms forma1 to forma5.
  for (int i = 1; i <= 5; ++i)
    file.appendRow(CandidateRow(100 + i, std::to_string(i % 3 + 1), "forma" + std::to_string(i), "", false));
  const QString dat = p.h.path(QStringLiteral("analyse.DAT"));
  // writeAnalysisFile returns an error only on failure, so an empty result means the file was
  // written.
  ASSERT_FALSE(writeAnalysisFile(dat.toStdString(), file).has_value());
  p.menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(p.source);
  // The Existing item asks which file to open and is answered with dat.
  p.h.prompts.fileAnswers = {dat};
  p.menu->findChild<QAction*>(kindWindows(KindId::AccSg).itemName(Family::Existing))->trigger();
  const QString name = kindWindows(KindId::AccSg).windowName(Family::Existing);
  auto* w = p.h.workspace->find<AnalysisWindow>(name);
  ASSERT_NE(w, nullptr);
  RecoveringProgram::edit(w);
  const QStringList unsaved = rowsOf(w);
  w->recoveryWriter()->flush();
  // Deleting the window skips its close, so the flushed copy stays in the folder.
  delete w;  // as a crash leaves it

  p.h.prompts.questionAnswers = {true};
  offerRecoveredAnalyses(*p.h.workspace);
  auto* back = p.h.workspace->find<AnalysisWindow>(name);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(rowsOf(back), unsaved);
  // The reopened window knows its file again, so Enregistrerdirect can save straight back to dat.
  EXPECT_EQ(back->analysisPath(), dat);
  EXPECT_TRUE(back->findChild<QAction*>(QStringLiteral("Enregistrerdirect"))->isEnabled());
  // Saved where it was opened from: the copy goes.
  back->findChild<QAction*>(QStringLiteral("Enregistrerdirect"))->trigger();
  EXPECT_EQ(copiesIn(p.folder), QStringList{});
  auto read = readAnalysisFile(dat.toStdString());
  ASSERT_TRUE(std::holds_alternative<CandidateGrid>(read));
  // Five rows were written and edit removed one, so the saved file holds four candidates.
  EXPECT_EQ(std::get<CandidateGrid>(read).candidateCount(), 4u);
}

// A program that crashed: its window went without closing, its copy stayed.
QString leaveCopy(RecoveringProgram& p) {
  AnalysisWindow* w = p.open();
  RecoveringProgram::edit(w);
  w->recoveryWriter()->flush();
  const QString id = w->recoveryWriter()->id();
  delete w;
  p.menu->show();
  return id;
}

TEST(Recovery, EachStateOfACopyAtStartUpIsToldInFrenchAndNothingIsLost) {
  struct Case {
    const char* what;
    // before puts the copy, its lock or the source into the state under test. It runs after the
    // reference window is gone and before the offer.
    std::function<void(RecoveringProgram&, const QString& id)> before;
    // Scripted answers, in order. Their count is also the number of questions the offer must ask.
    std::deque<bool> answers;
    QString message;             // the start of the message shown, if any
    QStringList filesLeft;       // suffixes of the files left of the copy
    bool opened;
  };
  const auto files = [](const QString& id, const RecoveringProgram& p) { return RecoveryWriter::filesOf(p.folder, id); };
  // Declared outside the cases so the lock outlives the lambda that takes it. The loop releases it
  // at the end of every case.
  std::unique_ptr<QLockFile> held;
  const std::vector<Case> cases = {
      {"held by a running program",
       [&](RecoveringProgram& p, const QString& id) {
         // Taking the copy's lock as a running program would (tryLock(0) does not wait) makes the
         // offer ask nothing, show nothing and leave all three files.
         held = std::make_unique<QLockFile>(files(id, p).lock);
         ASSERT_TRUE(held->tryLock(0));
       },
       {}, {}, {".copie", ".lock", ".source"}, false},
      {"damaged",
       [&](RecoveringProgram& p, const QString& id) { QFile(files(id, p).copy).resize(40); },
       {}, QStringLiteral("Des analyses non enregistrées ont été retrouvées (%1.copie), mais leur copie est endommagée"),
       {".copie.illisible", ".source"}, false},
      {"of another version",
       [&](RecoveringProgram& p, const QString& id) {
         // Changing one byte at a fixed offset of the copy must bring the message for another
         // version. The copy and source stay, and the lock goes.
         QFile f(files(id, p).copy);
         f.open(QIODevice::ReadWrite);
         f.seek(23);
         f.write("\x07", 1);
       },
       {}, QStringLiteral("Des analyses non enregistrées ont été retrouvées (%1.copie), mais elles viennent d'une autre version"),
       {".copie", ".source"}, false},
      {"not wanted, then deleted", [](RecoveringProgram&, const QString&) {}, {false, true}, {}, {}, false},
      {"not wanted, then kept", [](RecoveringProgram&, const QString&) {}, {false, false}, {}, {".copie", ".source"}, false},
      {"source changed: shown with the text as it was",
       [](RecoveringProgram& p, const QString&) { p.writeSource("Aliud omnino. Rosam."); },
       {true}, QStringLiteral("Le texte source « caesar.txt » a changé ou a disparu depuis"),
       {".copie", ".lock", ".source"}, true},
      {"source gone and its copy too",
       [&](RecoveringProgram& p, const QString& id) {
         QFile::remove(p.source);
         QFile::remove(files(id, p).source);
       },
       {true}, QStringLiteral("Les analyses retrouvées ne peuvent pas être rouvertes"), {".copie"}, false},
  };
  // Each case starts from a fresh program and copy, so cases cannot see each other's files.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecoveringProgram p;
    p.writeSource(kRecoveredText);
    const QString id = leaveCopy(p);
    // A second window, opened from the same text and edited the same way, gives the rows the copy
    // must bring back.
    AnalysisWindow* reference = p.open();  // what the copy must give back
    RecoveringProgram::edit(reference);
    const QStringList expected = rowsOf(reference);
    reference->close();
    // Processes pending deferred deletions, so a closed reference window that was scheduled with
    // deleteLater is gone before the lookup by "frmnew_analyse" below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    c.before(p, id);
    // Clears prompts shown while setting up, so only those from the offer are counted.
    p.h.prompts.shown.clear();
    p.h.prompts.questionAnswers = c.answers;
    offerRecoveredAnalyses(*p.h.workspace);
    EXPECT_EQ(p.questions().size(), static_cast<qsizetype>(c.answers.size()));
    const QStringList messages = p.h.prompts.messages();
    if (c.message.isEmpty()) {
      EXPECT_EQ(messages, QStringList{});
    } else {
      ASSERT_EQ(messages.size(), 1);
      // Messages that name the copy get its id in place of %1.
      const QString start = c.message.contains(QLatin1String("%1")) ? c.message.arg(id) : c.message;
      EXPECT_TRUE(messages[0].startsWith(start)) << messages[0].toStdString();
    }
    auto* w = p.h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
    EXPECT_EQ(w != nullptr, c.opened);
    if (w) {
      EXPECT_EQ(rowsOf(w), expected);
    }
    QStringList left;
    // Each name loses its id prefix, leaving suffixes in name order, e.g. "<id>.copie" gives
    // ".copie".
    for (const QString& name : copiesIn(p.folder)) left << name.mid(id.size());
    EXPECT_EQ(left, c.filesLeft);
    held.reset();
  }
}

}  // namespace
}  // namespace varnelio::ui
