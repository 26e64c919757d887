// SPDX-License-Identifier: GPL-3.0-or-later
// No close, export or open throws work away: the question before closing on unsaved
// analyses and each of its answers, exports kept off analysis files, what is refused
// as an analysis file, and what the analysis box refuses as it is typed.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/shell/recovery_writer.h"
#include "ui/app/main_window.h"
#include "ui/shell/kind_windows.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;
using Kind = ScriptedPrompts::Shown::Kind;

// Three sentences with six accusative singular candidates. The tests below count on six rows and
// six records.
const QByteArray kText = "Puella rosam amat. Dominus servum videt et dominam. Templum Romanum et portam video.";

// A whole program per test or per case. It has a harness, a recovery folder set before any window
// opens, and a visible main window whose Text1 names caesar.txt.
struct Program {
  UiHarness h;
  // Initialised from h, so h must stay declared before it, since members are built in declaration
  // order.
  QString folder = h.path(QStringLiteral("recovery"));
  MainWindow* menu = nullptr;

  Program() {
    // Set before any analysis window exists, so windows opened later write their recovery copies
    // here.
    h.workspace->setRecoveryDir(folder);
    menu = qobject_cast<MainWindow*>(h.workspace->open(WindowId::main()));
    // Shown so that menu visibility means something: an analysis window hides it and a close shows
    // it again.
    menu->show();
    write(QStringLiteral("caesar.txt"), kText);
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(h.path(QStringLiteral("caesar.txt")));
  }
  void write(const QString& name, const QByteArray& bytes) {
    QFile f(h.path(name));
    // An ASSERT in a void helper returns from the helper only; the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(h.path(name));
    // A missing file reads as "<absent>", never as empty bytes, so a file that was not written
    // cannot pass for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
  }
  // The action and window names come from kindWindows for accusative singular. Family::Existing
  // asks for a file, so its answer must be queued first.
  AnalysisWindow* open(Family family = Family::New) {
    menu->findChild<QAction*>(kindWindows(KindId::AccSg).itemName(family))->trigger();
    return find(family);
  }
  AnalysisWindow* find(Family family = Family::New) const {
    return h.workspace->find<AnalysisWindow>(kindWindows(KindId::AccSg).windowName(family));
  }
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // Recovery copies are the *.copie files of the folder. The count tells whether a window's copy
  // is still kept.
  QStringList copies() const { return QDir(folder).entryList({QStringLiteral("*.copie")}, QDir::Files); }
};

QPlainTextEdit* analysisBox(AnalysisWindow* w) { return w->findChild<QPlainTextEdit*>(QStringLiteral("Textanalyse")); }

// Same steps as in the exercise test: select the 1-based row, fill the box, press Command2.
void validateRow(AnalysisWindow* w, int row, const QString& analysis) {
  auto* grid = w->findChild<CandidateGridView*>(QStringLiteral("grille01"));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row - 1, 2)).center());
  analysisBox(w)->setPlainText(analysis);
  QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
}

// The question names the text and the kind of analysis.
const QString kQuestion =
    QStringLiteral("Enregistrer les analyses de « caesar.txt » (Accusatif singulier) avant de fermer ?");

TEST(NothingLost, AnUnchangedWindowClosesWithoutAQuestion) {
  Program p;
  AnalysisWindow* w = p.open();
  ASSERT_NE(w, nullptr);
  // Nothing was changed, so Fermer closes without the save question.
  w->findChild<QAction*>(QStringLiteral("Fermer"))->trigger();
  Program::settle();
  EXPECT_EQ(p.find(), nullptr);
  EXPECT_TRUE(p.h.prompts.shown.empty());
  EXPECT_TRUE(p.menu->isVisible());
}

// Each answer of the question, by the close box and by « Fermer ».
TEST(NothingLost, ClosingOnUnsavedWorkAsksAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* name;
    std::vector<SaveChoice> choices;
    std::vector<std::optional<QString>> files;  // the save dialog's answers
    bool closes;
    bool saved;  // the analyses are in "sauve.DAT"
  };
  // Each answer is tried through the close box and through Fermer. A nullopt file plays a
  // cancelled save dialog, and a name without extension gets .DAT.
  for (const Case& c : {Case{"Annuler keeps everything", {SaveChoice::Cancel}, {}, false, false},
                        Case{"Ne pas enregistrer closes without the work", {SaveChoice::Discard}, {}, true, false},
                        Case{"Enregistrer saves, then closes", {SaveChoice::Save}, {QStringLiteral("sauve")}, true, true},
                        Case{"Enregistrer, then a cancelled dialog keeps the window",
                             {SaveChoice::Save},
                             {std::nullopt},
                             false,
                             false}}) {
    for (const bool byMenu : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byMenu ? ", « Fermer »" : ", close box"));
      Program p;
      AnalysisWindow* w = p.open();
      ASSERT_NE(w, nullptr);
      // One validated row makes the window modified. The flush then makes its recovery copy exist
      // before the close.
      validateRow(w, 2, QStringLiteral("2 décl. acc. sg. [AB00C]"));
      w->recoveryWriter()->flush();
      ASSERT_EQ(p.copies().size(), 1);
      p.h.prompts.shown.clear();
      p.h.prompts.saveChoices.assign(c.choices.begin(), c.choices.end());
      // File answers become harness paths, while a cancelled dialog stays nullopt.
      for (const auto& f : c.files) p.h.prompts.fileAnswers.push_back(f ? p.h.path(*f) : f);
      if (byMenu)
        w->findChild<QAction*>(QStringLiteral("Fermer"))->trigger();
      else
        w->close();
      Program::settle();
      ASSERT_FALSE(p.h.prompts.shown.empty());
      EXPECT_EQ(p.h.prompts.shown[0].kind, Kind::SaveQuestion);
      EXPECT_EQ(p.h.prompts.shown[0].title, QStringLiteral("Varnelio"));
      EXPECT_EQ(p.h.prompts.shown[0].text, kQuestion);
      // A window that closes brings the main window back; one that stays keeps it hidden.
      EXPECT_EQ(p.find() == nullptr, c.closes);
      EXPECT_EQ(p.menu->isVisible(), c.closes);
      // sauve.DAT counts as saved only if it has six candidates and the row-2 analysis. The
      // analysis is compared as the bytes the grid stores.
      const CandidateGrid savedGrid = decodeAnalysisFile(p.read(QStringLiteral("sauve.DAT")).toStdString());
      EXPECT_EQ(savedGrid.candidateCount() == 6 && savedGrid.analysis(2) == "2 d\xE9" "cl. acc. sg. [AB00C]", c.saved);
      // The recovery copy goes only once the work is saved or given up.
      EXPECT_EQ(p.copies().size(), c.closes ? 0 : 1);
      // A window that stayed open still holds the analysis and the modified flag. It is then
      // closed with Discard, so the case ends with no window.
      if (!c.closes) {
        EXPECT_TRUE(w->session().modified());
        EXPECT_EQ(w->candidateGrid().analysis(2), "2 d\xE9" "cl. acc. sg. [AB00C]");
        p.h.prompts.saveChoices = {SaveChoice::Discard};
        w->close();
        Program::settle();
      }
    }
  }
}

// A window that knows its file saves there without a dialog, and a failed save keeps
// the window and its work.
TEST(NothingLost, EnregistrerWritesTheKnownFileAndAFailedSaveKeepsTheWindow) {
  Program p;
  AnalysisWindow* w = p.open();
  ASSERT_NE(w, nullptr);
  // The first Enregistrer has no file yet, so it asks and sets connu.DAT as the window's file.
  p.h.prompts.fileAnswers = {p.h.path(QStringLiteral("connu.DAT"))};
  w->findChild<QAction*>(QStringLiteral("Enregistrer"))->trigger();
  validateRow(w, 1, QStringLiteral("1 décl. acc. sg. [AA00C]"));
  p.h.prompts.shown.clear();
  p.h.prompts.saveChoices = {SaveChoice::Save};
  w->close();
  Program::settle();
  EXPECT_EQ(p.find(), nullptr);
  ASSERT_EQ(p.h.prompts.shown.size(), 2u);  // the question, then the completion message: no dialog
  EXPECT_EQ(p.h.prompts.shown[1].text, QStringLiteral("L'enregistrement est terminé."));
  EXPECT_EQ(decodeAnalysisFile(p.read(QStringLiteral("connu.DAT")).toStdString()).analysis(1),
            "1 d\xE9" "cl. acc. sg. [AA00C]");

  w = p.open();
  validateRow(w, 1, QStringLiteral("x"));
  // A plain file named dossier makes dossier/a.DAT impossible to create, so the save fails.
  p.write(QStringLiteral("dossier"), "un fichier, pas un dossier");
  p.h.prompts.saveChoices = {SaveChoice::Save};
  p.h.prompts.fileAnswers = {p.h.path(QStringLiteral("dossier/a.DAT"))};
  w->close();
  Program::settle();
  // After the failure the same window is still open, with its work.
  EXPECT_EQ(p.find(), w);
  EXPECT_TRUE(p.h.prompts.messages().last().startsWith(QStringLiteral("L'enregistrement a échoué.")));
  p.h.prompts.saveChoices = {SaveChoice::Discard};
  w->close();
}

TEST(NothingLost, TheExportProposesAnXlsAndNeverReplacesAnalyses) {
  Program p;
  AnalysisWindow* w = p.open();
  ASSERT_NE(w, nullptr);
  // The extension is added: caesar-acc becomes caesar-acc.DAT, six records of 369 bytes.
  p.h.prompts.fileAnswers = {p.h.path(QStringLiteral("caesar-acc"))};
  w->findChild<QAction*>(QStringLiteral("Enregistrer"))->trigger();
  const QByteArray analyses = p.read(QStringLiteral("caesar-acc.DAT"));
  ASSERT_EQ(analyses.size(), 6 * 369);  // the extension added
  EXPECT_EQ(w->analysisPath(), p.h.path(QStringLiteral("caesar-acc.DAT")));
  CandidateGrid other;
  other.appendCandidate("rosam", 1);
  // writeAnalysisFile returns an empty optional on success. autre.DAT is another analysis file
  // that the export must also refuse.
  ASSERT_FALSE(writeAnalysisFile(p.h.path(QStringLiteral("autre.DAT")).toStdString(), other).has_value());
  const QByteArray otherBytes = p.read(QStringLiteral("autre.DAT"));

  for (const char* target : {"caesar-acc.DAT", "autre.DAT"}) {
    SCOPED_TRACE(target);
    p.h.prompts.shown.clear();
    p.h.prompts.fileAnswers = {p.h.path(QLatin1String(target))};
    // A yes is queued for an overwrite question. Counting two prompts shows none is asked, and the
    // queue is cleared after each target.
    p.h.prompts.questionAnswers = {true};  // never asked
    w->findChild<QAction*>(QStringLiteral("exportexcell"))->trigger();
    ASSERT_EQ(p.h.prompts.shown.size(), 2u);
    EXPECT_EQ(p.h.prompts.shown[0].kind, Kind::SaveFile);
    // Proposed as the name chosen last, with ".xls".
    EXPECT_EQ(p.h.prompts.shown[0].fileName, p.h.path(QStringLiteral("caesar-acc.xls")));
    EXPECT_EQ(p.h.prompts.shown[1].kind, Kind::Message);
    EXPECT_EQ(p.h.prompts.shown[1].text,
              QStringLiteral("« %1 » est un fichier d'analyses : l'exportation ne peut pas le remplacer. "
                             "Choisissez un autre nom.")
                  .arg(QLatin1String(target)));
    p.h.prompts.questionAnswers.clear();
  }
  // Both analysis files keep their bytes after the refused exports.
  EXPECT_EQ(p.read(QStringLiteral("caesar-acc.DAT")), analyses);
  EXPECT_EQ(p.read(QStringLiteral("autre.DAT")), otherBytes);

  // A name without extension gets ".xls".
  p.h.prompts.shown.clear();
  p.h.prompts.fileAnswers = {p.h.path(QStringLiteral("tableau"))};
  w->findChild<QAction*>(QStringLiteral("exportexcell"))->trigger();
  // The proposal is the last name chosen, autre, even though that export was refused.
  EXPECT_EQ(p.h.prompts.shown[0].fileName, p.h.path(QStringLiteral("autre.xls")));
  // The export writes a tab-separated table whose header starts with these bytes.
  EXPECT_TRUE(p.read(QStringLiteral("tableau.xls")).startsWith("N\xB0\tN\xB0 phrase"));
  EXPECT_EQ(p.h.prompts.messages(), QStringList{QStringLiteral("L'exportation est terminée.")});
}

// Only what can be records opens: a junk file, an export and a text are refused with
// Menu back, while an empty file and a short last record open as before.
TEST(NothingLost, WhatIsNotAnAnalysisFileIsRefused) {
  // Two candidates, the first validated, encoded as records. The short file below keeps the first
  // record whole and 190 bytes of the second.
  CandidateGrid two;
  two.appendCandidate("rosam", 1);
  two.appendCandidate("servum", 2);
  two.validate(1, "1 d\xE9" "cl.");
  const std::string records = encodeAnalysisFile(two);
  QByteArray junk;
  // 2000 bytes of a fixed pattern that the test expects to be refused.
  for (int i = 0; i < 2000; ++i) junk.append(static_cast<char>((i * 7919) % 256));
  struct Case {
    const char* name;
    QByteArray bytes;
    int rows;  // -1: refused
  };
  // A refused file opens no window, brings back the main window and shows one message. An empty
  // file opens with no rows, and a cut last record still counts as a row.
  for (const Case& c :
       {Case{"junk.DAT", junk, -1},
        Case{"export.xls", QByteArray("N\xB0\tN\xB0 phrase\tForme(s)\tAnalyse(s)\r\n1\t1\trosam\t\r\n"), -1},
        Case{"caesar.txt", kText, -1},
        Case{"vide.DAT", QByteArray(), 0},
        Case{"court.DAT", QByteArray::fromStdString(records.substr(0, 369 + 190)), 2}}) {
    SCOPED_TRACE(c.name);
    Program p;
    p.write(QLatin1String(c.name), c.bytes);
    p.h.prompts.fileAnswers = {p.h.path(QLatin1String(c.name))};
    // The file answer is queued before opening the existing analysis; settle lets a refusal finish
    // before the checks.
    AnalysisWindow* w = p.open(Family::Existing);
    Program::settle();
    if (c.rows < 0) {
      EXPECT_EQ(w, nullptr);
      EXPECT_EQ(p.find(Family::Existing), nullptr);
      EXPECT_EQ(p.h.prompts.messages(),
                QStringList{QStringLiteral("« %1 » n'est pas un fichier d'analyses.").arg(QLatin1String(c.name))});
      EXPECT_TRUE(p.menu->isVisible());
    } else {
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(w->candidateGrid().candidateCount(), static_cast<std::size_t>(c.rows));
    }
  }
}

TEST(NothingLost, TheAnalysisBoxRefusesWhatARecordCannotHold) {
  Program p;
  AnalysisWindow* w = p.open();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* box = analysisBox(w);
  box->clear();
  // 254 characters then "bc": the "b" reaches 255 and the "c" is refused with a status message.
  QTest::keyClicks(box, QString(254, QLatin1Char('a')));
  QTest::keyClicks(box, QStringLiteral("bc"));
  EXPECT_EQ(box->toPlainText(), QString(254, QLatin1Char('a')) + QLatin1Char('b'));
  EXPECT_EQ(w->statusBar()->currentMessage(),
            QStringLiteral("Une analyse tient en 255 caractères au plus : la suite est refusée."));
  // A line break takes two characters in the file.
  box->clear();
  QTest::keyClicks(box, QString(253, QLatin1Char('a')));
  // 253 characters plus a line break already fill the 255 a record holds, so the "z" is refused.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->toPlainText(), QString(253, QLatin1Char('a')) + QLatin1Char('\n'));
  QTest::keyClicks(box, QStringLiteral("z"));
  EXPECT_EQ(box->toPlainText(), QString(253, QLatin1Char('a')) + QLatin1Char('\n'));

  // Greek pasted in the middle is refused whole; the caret stays where it was.
  box->setPlainText(QStringLiteral("3 décl."));
  w->statusBar()->clearMessage();
  QTextCursor caret = box->textCursor();
  caret.setPosition(2);
  box->setTextCursor(caret);
  // insertPlainText goes through the same check as typing. The whole insertion is dropped, and the
  // message names the first refused character.
  box->insertPlainText(QStringLiteral("λόγος → "));
  EXPECT_EQ(box->toPlainText(), QStringLiteral("3 décl."));
  EXPECT_EQ(box->textCursor().position(), 2);
  EXPECT_EQ(w->statusBar()->currentMessage(),
            QStringLiteral("« λ » ne peut pas être enregistré dans un fichier d'analyses : ce caractère est refusé."));

  // Marked Latin vowels keep their reading.
  validateRow(w, 1, QStringLiteral("rosām"));
  // The stored analysis has the plain vowel: "rosām" is kept as "rosam".
  EXPECT_EQ(w->candidateGrid().analysis(1), "rosam");
  // The window is left modified, so Discard is queued for any save question that follows.
  p.h.prompts.saveChoices = {SaveChoice::Discard};
}

}  // namespace
}  // namespace varnelio::ui

namespace varnelio::ui {
namespace {

// « Quitter » with two modified analyses asks once, naming both, and loses nothing
// whatever the answer: Annuler and a cancelled dialog keep the program open with
// the work and its recovery copies; Enregistrer tout saves each; Ne pas enregistrer
// ends without them.
TEST(NothingLost, QuittingWithTwoModifiedAnalysesAsksOnceForBoth) {
  struct Case {
    const char* name;
    SaveChoice choice;
    std::vector<std::optional<QString>> files;  // the save dialogs' answers, in order
    bool quits;
    QStringList saved;  // the files written
  };
  // Annuler and a cancelled second dialog keep the program open. Enregistrer tout asks for one
  // file per window, the accusative first. Ne pas enregistrer quits without writing anything.
  for (const Case& c : {Case{"Annuler", SaveChoice::Cancel, {}, false, {}},
                        Case{"Enregistrer tout", SaveChoice::Save, {QStringLiteral("acc"), QStringLiteral("nom")}, true,
                             {QStringLiteral("acc.DAT"), QStringLiteral("nom.DAT")}},
                        Case{"Enregistrer tout, a dialog cancelled", SaveChoice::Save, {QStringLiteral("acc"), std::nullopt},
                             false, {QStringLiteral("acc.DAT")}},
                        Case{"Ne pas enregistrer", SaveChoice::Discard, {}, true, {}}}) {
    SCOPED_TRACE(c.name);
    Program p;
    AnalysisWindow* accusative = p.open();
    ASSERT_NE(accusative, nullptr);
    validateRow(accusative, 1, QStringLiteral("1 décl. acc. sg. [AA00C]"));
    // A second modified window, nominative singular, so the question has to name two analyses.
    p.menu->findChild<QAction*>(kindWindows(KindId::NomSg).itemName(Family::New))->trigger();
    auto* nominative = p.h.workspace->find<AnalysisWindow>(kindWindows(KindId::NomSg).windowName(Family::New));
    ASSERT_NE(nominative, nullptr);
    validateRow(nominative, 1, QStringLiteral("1 décl. nom. sg. [AA00A]"));
    // Both windows are flushed, so two recovery copies exist before quitting.
    accusative->recoveryWriter()->flush();
    nominative->recoveryWriter()->flush();
    ASSERT_EQ(p.copies().size(), 2);
    p.h.prompts.shown.clear();
    p.h.prompts.saveChoices = {c.choice};
    for (const auto& f : c.files) p.h.prompts.fileAnswers.push_back(f ? p.h.path(*f) : f);

    // The quit is triggered from inside the event loop started below, because quitting is what
    // ends that loop.
    QTimer::singleShot(0, p.menu->findChild<QAction*>(QStringLiteral("quitter")), &QAction::trigger);
    QTimer stays;  // ends the loop when the program stays open; gone with the case
    stays.setSingleShot(true);
    // Exit code 7 marks a program that stayed open; a real quit returns 0.
    QObject::connect(&stays, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    stays.start(500);
    // exec returns when either the quit or the timer ends the loop.
    const int ended = QCoreApplication::exec();
    EXPECT_EQ(ended, c.quits ? 0 : 7);

    ASSERT_FALSE(p.h.prompts.shown.empty());
    EXPECT_EQ(p.h.prompts.shown[0].kind, Kind::SaveAllQuestion);
    EXPECT_EQ(p.h.prompts.shown[0].text,
              QStringLiteral("Enregistrer les analyses de « caesar.txt » (Accusatif singulier) et de « caesar.txt » "
                             "(Nominatif singulier) avant de quitter ?"));
    // One question covers both windows, and no per-window save question follows it.
    EXPECT_EQ(std::count_if(p.h.prompts.shown.begin(), p.h.prompts.shown.end(),
                            [](const auto& s) { return s.kind == Kind::SaveAllQuestion || s.kind == Kind::SaveQuestion; }),
              1);
    // Only the .DAT files written by the saves lie in the harness folder, listed by name.
    QStringList written = QDir(p.h.path(QStringLiteral("."))).entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name);
    EXPECT_EQ(written, c.saved);
    if (!c.quits) {
      // Still open, and what was not saved is still kept for a crash.
      ASSERT_NE(p.find(), nullptr);
      EXPECT_TRUE(nominative->session().modified());
      // With one file saved, only the nominative's recovery copy is left; with none saved, both
      // remain.
      EXPECT_EQ(p.copies().size(), c.saved.isEmpty() ? 2 : 1);
    } else if (c.choice == SaveChoice::Discard) {
      EXPECT_TRUE(p.copies().isEmpty());  // given up: nothing left to offer
    }
  }
}

}  // namespace
}  // namespace varnelio::ui
