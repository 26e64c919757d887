// SPDX-License-Identifier: GPL-3.0-or-later
// « Enregistrer la page de l'élève… »: the teacher's grid written as the students'
// page, with or without the key, or the reason it cannot be.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/exercise/exercise_file.h"
#include "core/page/student_page.h"
#include "ui/analysis/analysis_window.h"
#include "ui/analysis/candidate_grid_view.h"
#include "ui/app/main_window.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;
using Kind = ScriptedPrompts::Shown::Kind;

// Three accusative singular candidates: rosam, servum, Templum.
const QByteArray kPageText = "Puella rosam amat. Dominus servum videt. Templum video.";
// Two placeholders split by '|', so embeddedExercise can cut out the second part between '|' and
// "</html>".
const QByteArray kTemplate = "<html>@VARNELIO_GRADED@|@VARNELIO_EXERCISE@</html>";

class StudentPageWindow : public ::testing::Test {
 protected:
  // The teacher's window on the text: rosam labelled, servum « pronom », Templum left.
  AnalysisWindow* teacherWindow() {
    // Writes the text and names it in Menu, then opens a new accusative singular analysis on it.
    // Row 1 gets a full analysis and row 2 « pronom », while row 3 stays unanswered.
    auto* menu = qobject_cast<MainWindow*>(h.workspace->open(WindowId::main()));
    write(h.path(QStringLiteral("texte.txt")), kPageText);
    menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(h.path(QStringLiteral("texte.txt")));
    menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"))->trigger();
    auto* w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
    answer(w, 1, QStringLiteral("1 décl. acc. sg. [AA00C]"));
    answer(w, 2, QStringLiteral("pronom"));
    return w;
  }
  static void answer(AnalysisWindow* w, int row, const QString& text) {
    auto* g = w->findChild<CandidateGridView*>(QStringLiteral("grille01"));
    // row is counted from 1, as the callers use it, and column 2 is the cell clicked to select the
    // candidate.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 2)).center());
    w->findChild<QPlainTextEdit*>(QStringLiteral("Textanalyse"))->setPlainText(text);
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("Command2")), Qt::LeftButton);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened reads as empty, which makes the startsWith assert fail.
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The exercise a page embeds, from the test's template.
  static Exercise embeddedExercise(const QByteArray& page) {
    // The part between '|' and "</html>" is base64. If it does not decode, EXPECT records the
    // failure and a default Exercise is returned.
    const QByteArray base64 = page.mid(page.indexOf('|') + 1, page.indexOf("</html>") - page.indexOf('|') - 1);
    auto decoded = decodeExercise(fromBase64(base64.toStdString()).value_or(""));
    EXPECT_TRUE(std::holds_alternative<Exercise>(decoded));
    return std::holds_alternative<Exercise>(decoded) ? std::get<Exercise>(decoded) : Exercise();
  }

  UiHarness h;
};

TEST_F(StudentPageWindow, WritesThePageWithTheKeyOnlyWhenTheTeacherSaysSo) {
  // The template is written under kStudentPageTemplateName in the harness folder. The second test
  // leaves it out.
  write(h.path(QString::fromLatin1(kStudentPageTemplateName.data(), kStudentPageTemplateName.size())), kTemplate);
  AnalysisWindow* w = teacherWindow();
  auto* save = w->findChild<QAction*>(QStringLiteral("EnregistrerPageEleve"));
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->text(), QStringLiteral("Enregistrer la &page de l'élève…"));
  for (const bool withKey : {false, true}) {
    h.prompts.shown.clear();
    const QString page = h.path(withKey ? QStringLiteral("corrige") : QStringLiteral("eleves.html"));
    // The title and the passage, as for an exercise; Templum without an answer: go
    // on; then whether the page may correct.
    h.prompts.textAnswers = {QStringList{QStringLiteral("Les accusatifs"), QStringLiteral("1"), QStringLiteral("3")}};
    h.prompts.questionAnswers = {true, withKey};
    h.prompts.fileAnswers = {page};
    save->trigger();
    // Five prompts come in order: the texts, the go-on question, the key question (defaulting to
    // No), the save dialog with its filter, and the closing message.
    ASSERT_EQ(h.prompts.shown.size(), 5u);
    EXPECT_EQ(h.prompts.shown[0].kind, Kind::Texts);
    EXPECT_EQ(h.prompts.shown[0].title, QStringLiteral("Enregistrer la page de l'élève"));
    EXPECT_EQ(h.prompts.shown[2].kind, Kind::Question);
    EXPECT_EQ(h.prompts.shown[2].defaultAnswer, DefaultAnswer::No);
    EXPECT_EQ(h.prompts.shown[3].kind, Kind::SaveFile);
    EXPECT_EQ(h.prompts.shown[3].text, QStringLiteral("Pages web (*.html)|*.html"));
    EXPECT_EQ(h.prompts.shown[4].text, QStringLiteral("La page de l'élève est enregistrée : envoyez-la à vos élèves."));
    // A name without extension gets ".html".
    const QByteArray written = read(withKey ? page + QStringLiteral(".html") : page);
    // In both runs the first placeholder becomes the base64 of the same three bytes, followed by
    // the '|' from the template.
    ASSERT_TRUE(written.startsWith("<html>" + QByteArray(toBase64(std::string("\1\1\0", 3)).c_str()) + "|"));
    const Exercise held = embeddedExercise(written);
    EXPECT_EQ(held.text(), kPageText.toStdString());
    EXPECT_EQ(held.title(), "Les accusatifs");
    // With the key, the two answered rows are graded. Without it, none are.
    EXPECT_EQ(held.key().gradedCount(), withKey ? 2u : 0u);
  }
}

TEST_F(StudentPageWindow, SaysSoWhenTheProgramWasBuiltWithoutThePage) {
  AnalysisWindow* w = teacherWindow();
  // No template was written in this test's folder, so the save stops with a warning and leaves no
  // page file.
  h.prompts.questionAnswers = {true, false};
  h.prompts.fileAnswers = {h.path(QStringLiteral("eleves.html"))};
  w->findChild<QAction*>(QStringLiteral("EnregistrerPageEleve"))->trigger();
  ASSERT_FALSE(h.prompts.shown.empty());
  EXPECT_EQ(h.prompts.shown.back().icon, MessageIcon::Warning);
  EXPECT_TRUE(h.prompts.shown.back().text.startsWith(
      QStringLiteral("La page de l'élève n'a pas été enregistrée.\nLa page de l'élève n'est pas construite : "
                     "Varnelio a été construit sans emscripten")))
      << h.prompts.shown.back().text.toStdString();
  EXPECT_FALSE(QFile::exists(h.path(QStringLiteral("eleves.html"))));
}

}  // namespace
}  // namespace varnelio::ui
