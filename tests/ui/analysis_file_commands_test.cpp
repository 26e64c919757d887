// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_file_commands.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {
namespace {

// Stands in for an analysis window: a session of three rows, a dialog, a name.
class FakeDocument {
 public:
  // The parent widget handed to the file commands through target(); no test here shows it on
  // screen.
  QWidget window;
  // Rebuilt by each reopen(), so a test that calls reopen() between cases starts each case from
  // the same three rows.
  AnalysisSession session{KindId::AccSg, Family::New};
  CommonDialog dialog;

  // An empty path leaves the session without a remembered file, so the first save must go through
  // the dialog.
  FakeDocument() { reopen({}); }
  // The rows again, with analysisPath as the session's file (none when empty).
  void reopen(const QString& analysisPath) {
    // Three candidates in two sentences, with only row 2 validated; the export and print tests
    // below count on exactly this layout.
    CandidateGrid grid;
    grid.appendCandidate("rosam", 1);
    grid.appendCandidate("aquam", 2);
    grid.appendCandidate("Romam", 2);
    grid.validate(2, "1 d\xE9" "cl. acc. sg. [AA00C]");
    session.openRecords(std::move(grid), "Rosam vidi. Aquam et Romam.", "", analysisPath.toStdString());
  }
  // The window name is passed along with the session and the dialog; each command reads what it
  // needs from this one bundle.
  FileCommandTarget target() { return {session, &window, dialog, QStringLiteral("frmnew_analyse")}; }
  QString analysisPath() const { return QString::fromStdString(session.analysisPath()); }
};

// A file that cannot be opened reads as "<missing>" rather than as empty, so a missing file never
// matches an expected empty content.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed open ends only this helper, since gtest's ASSERT returns from the current function, and
// the calling test goes on with the file unwritten.
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Each test gets its own temporary folder, document and scripted prompts, so answers queued in one
// test never reach another.
class FileCommands : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir;
  FakeDocument doc;
  ScriptedPrompts prompts;
};

TEST_F(FileCommands, SaveAsWritesTheRecordsRemembersTheFileAndSaysSo) {
  prompts.fileAnswers = {path("a.DAT")};
  EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), SaveOutcome::Saved);
  // Three rows of 369 bytes each give 1107 bytes; the 738 below is the same file with one row
  // fewer (2 × 369).
  EXPECT_EQ(readAll(path("a.DAT")).size(), 1107);
  EXPECT_EQ(doc.analysisPath(), path("a.DAT"));
  // The file did not exist, so only two prompts appear: the file dialog and the completion
  // message, with no overwrite question between them.
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Fichiers de données (*.DAT)|*.DAT"));
  EXPECT_EQ(prompts.shown[1].title, QStringLiteral("Varnelio"));
  EXPECT_EQ(prompts.shown[1].text, QStringLiteral("L'enregistrement est terminé."));
  // Decoding the written bytes back must give row 2 the same analysis, which shows that the
  // validated text survives the round trip.
  const CandidateGrid back = decodeAnalysisFile(readAll(path("a.DAT")).toStdString());
  ASSERT_EQ(back.candidateCount(), 3u);
  EXPECT_EQ(back.row(2).analysis, doc.session.grid().row(2).analysis);

  // Save again: no dialog, no question, the same file, the same message.
  doc.session.deleteRow(3);
  prompts.shown.clear();
  EXPECT_EQ(saveAnalysis(doc.target(), prompts), SaveOutcome::Saved);
  EXPECT_EQ(readAll(path("a.DAT")).size(), 738);
  ASSERT_EQ(prompts.shown.size(), 1u);
  EXPECT_EQ(prompts.shown[0].text, QStringLiteral("L'enregistrement est terminé."));
}

TEST_F(FileCommands, OverwriteQuestionDecidesAndNoLeavesTheFileUntouched) {
  // Ten records' worth of filler, so a declined overwrite is told apart from a write by its size:
  // 3690 bytes stay, while a write leaves 1107.
  const QByteArray old(369 * 10, 'x');
  struct Case {
    bool yes;
    SaveOutcome outcome;
    qsizetype size;
  } cases[] = {{false, SaveOutcome::Declined, 369 * 10}, {true, SaveOutcome::Saved, 1107}};
  for (const Case& c : cases) {
    writeBytes(path("old.DAT"), old);
    prompts.fileAnswers = {path("old.DAT")};
    prompts.questionAnswers = {c.yes};
    prompts.shown.clear();
    // Clears any remembered file from the previous case, so each case goes through Save As and its
    // overwrite question again.
    doc.reopen({});
    EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), c.outcome);
    EXPECT_EQ(readAll(path("old.DAT")).size(), c.size);
    ASSERT_GE(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[1].title, QStringLiteral("Fichier existant"));
    EXPECT_EQ(prompts.shown[1].text, path("old.DAT") + QStringLiteral(" existe.\nDésirez-vous l'écraser?"));
    // The file is remembered only when the user answers yes; a declined overwrite leaves the
    // session without a path.
    EXPECT_EQ(doc.analysisPath().isEmpty(), !c.yes);
    if (!c.yes) {
      EXPECT_EQ(readAll(path("old.DAT")), old);
      EXPECT_EQ(prompts.shown.size(), 2u);  // no completion message
    }
  }
}

TEST_F(FileCommands, CancelledDialogWritesAndAsksNothingButKeepsTheRememberedName) {
  doc.dialog.fileName = path("earlier.DAT");
  doc.reopen(path("earlier.DAT"));
  // No file answer is queued, and both commands report Cancelled; the assertions below check that
  // each still proposed a name.
  EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), SaveOutcome::Cancelled);
  EXPECT_EQ(exportAnalysis(doc.target(), prompts), SaveOutcome::Cancelled);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].fileName, path("earlier.DAT"));  // pre-filled
  EXPECT_EQ(prompts.shown[1].fileName, path("earlier.xls"));  // an export, never over the analyses
  EXPECT_EQ(doc.analysisPath(), path("earlier.DAT"));
  // An empty folder proves that neither cancelled command created a file.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A new file is named after the text and the kind, in the folder of the
// document, else of the text, else the last one chosen in a dialog.
TEST_F(FileCommands, NewFilesAreNamedAfterTheTextAndTheKindBesideTheDocument) {
  using Kind = ScriptedPrompts::Shown::Kind;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("textes")));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("analyses")));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dernier")));
  const QString text = path("textes/caesar.txt");
  const struct {
    const char* what;
    QString source, analysis, lastFolder;
    QString save, exported, exercise;
  } cases[] = {
      {"beside the text", text, {}, path("dernier"), path("textes/caesar - accusatif singulier.DAT"),
       path("textes/caesar - accusatif singulier.xls"), path("textes/caesar - accusatif singulier.exo")},
      {"the document's own name and folder", text, path("analyses/a.DAT"), {}, path("analyses/a.DAT"),
       path("analyses/a.xls"), path("analyses/caesar - accusatif singulier.exo")},
      {"no text: the last folder, the kind", {}, {}, path("dernier"), path("dernier/accusatif singulier.DAT"),
       path("dernier/accusatif singulier.xls"), path("dernier/accusatif singulier.exo")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // lastFolder() is shared by every dialog, so it is reset at the end of this test to keep it
    // from leaking into other tests.
    CommonDialog::lastFolder() = c.lastFolder;
    AnalysisSession session{KindId::AccSg, Family::New};
    CandidateGrid grid;
    grid.appendCandidate("Rosam", 1);
    grid.appendCandidate("Aquam", 2);
    grid.appendCandidate("Romam", 2);
    grid.validate(2, "1 d\xE9" "cl. acc. sg. [AA00C]");
    session.openRecords(std::move(grid), "Rosam vidi. Aquam et Romam.", c.source.toStdString(),
                        c.analysis.toStdString());
    CommonDialog dialog, exerciseDialog;
    const FileCommandTarget target{session, &doc.window, dialog, QStringLiteral("frmnew_analyse")};
    ScriptedPrompts asked;
    // A cancelled dialog writes nothing but still records the name it proposed, which is all this
    // test reads.
    asked.fileAnswers = {std::nullopt};
    saveAnalysisAs(target, asked);
    dialog.fileName.clear();  // as in a window that never chose a file
    asked.fileAnswers = {std::nullopt};
    exportAnalysis(target, asked);
    asked.questionAnswers = {true};  // two candidates not graded: made all the same
    asked.fileAnswers = {std::nullopt};
    saveAsExercise(target, exerciseDialog, asked);
    QStringList proposed;
    // Only save dialogs are collected, so the grading question asked before the exercise dialog
    // does not shift the three proposals.
    for (const auto& shown : asked.shown)
      if (shown.kind == Kind::SaveFile) proposed << shown.fileName;
    EXPECT_EQ(proposed, (QStringList{c.save, c.exported, c.exercise}));
  }
  CommonDialog::lastFolder().clear();
}

TEST_F(FileCommands, FailedWriteKeepsTheOldFileAndTheRememberedNameAndSaysWhy) {
  // A destination whose folder is a plain file cannot be written, even by root.
  writeBytes(path("plain"), "not a folder");
  // Any file under "plain" has a plain file for its folder, so both the save and the export must
  // fail.
  const QString bad = path("plain") + QStringLiteral("/a.DAT");
  // One answer for the Save As dialog and one for the export dialog, in the order the commands
  // run.
  prompts.fileAnswers = {bad, bad};
  EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), SaveOutcome::Failed);
  EXPECT_EQ(exportAnalysis(doc.target(), prompts), SaveOutcome::Failed);
  EXPECT_TRUE(doc.analysisPath().isEmpty());
  const QStringList messages = prompts.messages();
  ASSERT_EQ(messages.size(), 2);
  // Each message gives the failure, then the path, then a newline, and the text after that is not
  // checked.
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("L'enregistrement a échoué.\n") + bad + QLatin1Char('\n')));
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("L'exportation a échoué.\n") + bad + QLatin1Char('\n')));
  EXPECT_FALSE(messages.join(QString()).contains(QStringLiteral("terminé")));
  EXPECT_EQ(readAll(path("plain")), QByteArray("not a folder"));

  // Saving again over a remembered file whose folder has gone keeps nothing half-written.
  doc.reopen(dir.filePath(QStringLiteral("gone/a.DAT")));
  EXPECT_EQ(saveAnalysis(doc.target(), prompts), SaveOutcome::Failed);
  EXPECT_EQ(doc.analysisPath(), dir.filePath(QStringLiteral("gone/a.DAT")));
}

// After a failed write, the next dialog opens in the folder of the last write that
// succeeded (the documents folder before any), never in the one that failed.
TEST_F(FileCommands, AfterAFailedWriteTheDialogComesBackToTheLastGoodFolder) {
  writeBytes(path("plain"), "not a folder");
  const QString bad = path("plain") + QStringLiteral("/a.DAT");
  prompts.fileAnswers = {bad};
  EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), SaveOutcome::Failed);
  // A cancelled dialog only reveals what it proposed: the file name tried, a.DAT, placed back in
  // the documents folder rather than under "plain".
  prompts.fileAnswers = {std::nullopt};
  saveAnalysisAs(doc.target(), prompts);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(prompts.shown.back().fileName, QDir(documents).filePath(QStringLiteral("a.DAT")));

  const QString good = path("bon.DAT");
  prompts.fileAnswers = {good, bad};
  // A good save into the temporary folder sets the folder that later dialogs return to, even after
  // the export right after it fails.
  EXPECT_EQ(saveAnalysisAs(doc.target(), prompts), SaveOutcome::Saved);
  EXPECT_EQ(exportAnalysis(doc.target(), prompts), SaveOutcome::Failed);
  prompts.fileAnswers = {std::nullopt};
  exportAnalysis(doc.target(), prompts);
  EXPECT_EQ(prompts.shown.back().fileName, path("a.xls"));  // the good folder, the name tried
}

TEST_F(FileCommands, ExportWritesTabsCrLfAndWindows1252) {
  // The leading blanks are kept and the trailing ones are dropped: the export line below ends "
  // deux blancs" with no spaces after it.
  doc.session.validate(1, "  deux blancs  ");
  prompts.fileAnswers = {path("table")};  // typed without extension: gets ".xls"
  EXPECT_EQ(exportAnalysis(doc.target(), prompts), SaveOutcome::Saved);
  EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Fichiers de données (*.XLS)|*.XLS"));
  EXPECT_EQ(prompts.messages(), QStringList{QStringLiteral("L'exportation est terminée.")});
  EXPECT_FALSE(QFile::exists(path("table")));
  // Columns are row number, sentence number, form and analysis; row 3 has no analysis, so its line
  // ends with a tab before CRLF.
  EXPECT_EQ(readAll(path("table.xls")),
            QByteArray("N\xB0\tN\xB0 phrase\tForme(s)\tAnalyse(s)\r\n"
                       "1\t1\trosam\t  deux blancs\r\n"
                       "2\t2\taquam\t1 d\xE9" "cl. acc. sg. [AA00C]\r\n"
                       "3\t2\tRomam\t\r\n"));
  // Exporting again to the same name asks first, Non by default; No keeps the file.
  prompts.fileAnswers = {path("table.xls")};
  prompts.questionAnswers = {false};
  // Row 1 is deleted before the declined export, so finding "rosam" afterwards proves the old file
  // was left as it was.
  doc.session.deleteRow(1);
  EXPECT_EQ(exportAnalysis(doc.target(), prompts), SaveOutcome::Declined);
  EXPECT_EQ(prompts.shown.back().kind, ScriptedPrompts::Shown::Kind::Question);
  EXPECT_EQ(prompts.shown.back().defaultAnswer, DefaultAnswer::No);
  EXPECT_TRUE(readAll(path("table.xls")).contains("rosam"));
}

// Which rows first (all by default), then the print dialog, the table under its
// title line: the kind, the day, the page number.
TEST_F(FileCommands, PrintAsksWhichRowsThenPrintsTheTableUnderItsTitle) {
  using Kind = ScriptedPrompts::Shown::Kind;
  // With no choice answer queued, the rows prompt falls back to its default of all rows, so the
  // whole table prints.
  printAnalysisTable(doc.target(), prompts);
  ASSERT_EQ(prompts.shown.size(), 2u);
  EXPECT_EQ(prompts.shown[0].kind, Kind::Choice);
  EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Imprimer :"));
  EXPECT_EQ(prompts.shown[0].fileName, QStringLiteral("Toutes les lignes|Les lignes analysées|La sélection"));
  EXPECT_EQ(prompts.shown[1].kind, Kind::Print);
  EXPECT_FALSE(prompts.shown[1].setupOnly);
  ASSERT_EQ(prompts.printed.size(), 1u);
  const auto pages = prompts.printed[0].pagesAsText();
  ASSERT_EQ(pages.size(), 1u);
  // Three lines for the title, the heading and the rule, then two lines per row for three rows: 3
  // + 6 = 9.
  ASSERT_EQ(pages[0].size(), 3u + 2u * 3u);
  // The session has no source file here: the title names the kind and the day.
  const std::string today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
  // Each printed item reads as a number, a colon and its text, with items joined by " | "; the
  // form column starts at "2250:".
  EXPECT_EQ(pages[0][0], "0:Accusatif singulier - " + today + " | 8500:page 1 / 1");
  EXPECT_EQ(pages[0][3], "0:1 | 750:1 | 2250:rosam | 4250:");

  // The analysed rows; the selection; « Annuler » prints nothing.
  const struct {
    std::optional<int> answer;
    std::vector<std::size_t> selection;
    std::vector<std::string> forms;
  } cases[] = {{1, {}, {"aquam"}}, {2, {3, 1}, {"rosam", "Romam"}}, {2, {}, {}}, {std::nullopt, {1}, {}}};
  for (const auto& c : cases) {
    prompts.printed.clear();
    prompts.choiceAnswers = {c.answer};
    FileCommandTarget target = doc.target();
    target.selection = c.selection;
    printAnalysisTable(target, prompts);
    if (!c.answer) {
      EXPECT_TRUE(prompts.printed.empty());
      continue;
    }
    ASSERT_EQ(prompts.printed.size(), 1u);
    const auto lines = prompts.printed[0].pagesAsText()[0];
    std::vector<std::string> forms;
    // Row lines sit at indices 3, 5 and 7, after the three header lines and one line apart because
    // each row takes two.
    for (std::size_t i = 3; i < lines.size(); i += 2) {
      const std::string& line = lines[i];
      // The 5 skips the five characters of "2250:", so the substring starts at the form itself.
      const std::size_t at = line.find("2250:") + 5;
      forms.push_back(line.substr(at, line.find(" |", at) - at));
    }
    EXPECT_EQ(forms, c.forms) << (c.answer ? *c.answer : -1);
  }
}

}  // namespace
}  // namespace varnelio::ui
