// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet and its key printed from an exercise window.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

#include "core/document/worksheet_print.h"
#include "core/exercise/exercise_file.h"
#include "ui/analysis/analysis_window.h"
#include "ui/app/main_window.h"
#include "ui_test_support.h"

namespace varnelio::ui {
namespace {

using testing::UiHarness;

// Sentences 2 and 3 of four: servum a noun, dominam not one (with a comment),
// Templum not graded; rosam and Nautam lie outside the passage.
Exercise passageExercise() {
  // Four sentences, with the passage limited to 2 and 3, so rosam in sentence 1 and Nautam in
  // sentence 4 lie outside it.
  Exercise exercise(SentenceTable("Puella rosam amat. Dominus servum videt et dominam. Templum video. Nautam laudo."),
                    KindId::AccSg, Passage{2, 3});
  // Answers follow the passage's candidates in order: servum a noun (passed with 2), dominam not
  // one, Templum not graded.
  ExerciseKey key;
  key.addNoun(2, "");
  key.addNotOne("");
  key.addNotGraded();
  EXPECT_TRUE(exercise.setKey(key));
  exercise.setTitle("Les serviteurs");
  // The literal is split after \xA9 so that the c after it is not read as another hex digit; the
  // UTF-8 comment goes to the key entry at index 1.
  EXPECT_TRUE(exercise.setComments({{1, "un nom, mais de quelle d\xC3\xA9" "clinaison ?"}}));
  return exercise;
}

TEST(WorksheetWindow, BothPrintsFollowThePrintTableAndPrintTheExercisesWorksheetAndKey) {
  UiHarness h;
  auto* menu = qobject_cast<MainWindow*>(h.workspace->open(WindowId::main()));
  ASSERT_NE(menu, nullptr);
  const Exercise exercise = passageExercise();
  const QString path = h.path(QStringLiteral("serviteurs.exo"));
  ASSERT_FALSE(writeExerciseFile(path.toStdString(), exercise).has_value());
  // The scripted prompts answer the open-file dialog with this path.
  h.prompts.fileAnswers = {path};
  menu->findChild<QAction*>(QStringLiteral("OuvrirExercice"))->trigger();
  auto* w = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->session().exercise(), nullptr);

  // In the Fichier menu, right after « Imprimer le tableau ».
  auto* fichier = w->findChild<QMenu*>(QStringLiteral("fichier"));
  ASSERT_NE(fichier, nullptr);
  const QList<QAction*> actions = fichier->actions();
  // The two print actions must come straight after Imprimertable, so its index plus 2 must still
  // lie within the list.
  const qsizetype table = actions.indexOf(w->findChild<QAction*>(QStringLiteral("Imprimertable")));
  ASSERT_GE(table, 0);
  ASSERT_LT(table + 2, actions.size());
  EXPECT_EQ(actions[table + 1]->objectName(), QStringLiteral("ImprimerFiche"));
  EXPECT_EQ(actions[table + 1]->text(), QStringLiteral("Imprimer la &fiche d'exercice"));
  EXPECT_EQ(actions[table + 2]->objectName(), QStringLiteral("ImprimerCorrige"));
  EXPECT_EQ(actions[table + 2]->text(), QStringLiteral("Imprimer le &corrigé"));

  // Cleared so that only the two print dialogs below are counted.
  h.prompts.shown.clear();
  actions[table + 1]->trigger();
  actions[table + 2]->trigger();
  ASSERT_EQ(h.prompts.printed.size(), 2u);
  // Each printed job must equal worksheetJob for the same exercise and file name: false gives the
  // worksheet, true gives the key.
  EXPECT_EQ(h.prompts.printed[0].pagesAsText(), worksheetJob(exercise, "serviteurs.exo", false).pagesAsText());
  EXPECT_EQ(h.prompts.printed[1].pagesAsText(), worksheetJob(exercise, "serviteurs.exo", true).pagesAsText());
  ASSERT_EQ(h.prompts.shown.size(), 2u);
  // The titles are built from the file name without its .exo extension.
  EXPECT_EQ(h.prompts.shown[0].title, QStringLiteral("serviteurs - fiche d'exercice"));  // names the PDF
  EXPECT_EQ(h.prompts.shown[1].title, QStringLiteral("serviteurs - corrigé"));
  EXPECT_FALSE(h.prompts.shown[0].setupOnly);
  // The student sees the forms of the passage, and the key the teacher's comment.
  const auto sheet = h.prompts.printed[0].pagesAsText();
  ASSERT_EQ(sheet.size(), 1u);
  bool underlined = false;
  for (const std::string& line : sheet.front()) underlined = underlined || line.find("0:_servum_ | 0:1") != std::string::npos;
  EXPECT_TRUE(underlined);
  const auto key = h.prompts.printed[1].pagesAsText();
  bool commented = false;
  for (const std::string& line : key.front())
    commented = commented || line.find("Commentaire : un nom, mais de quelle d\xE9" "clinaison ?") != std::string::npos;
  EXPECT_TRUE(commented);

  // An ordinary analysis window has neither.
  w->close();
  // This flushes any deferred deletion of the closed window before a window of the same name is
  // opened and looked up again.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QFile text(h.path(QStringLiteral("texte.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("Puella rosam amat.");
  text.close();
  // The new analysis reads the text file named in Text1.
  menu->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(text.fileName());
  QAction* newAnalysis = menu->findChild<QAction*>(QStringLiteral("acc_sing_nouveau"));
  ASSERT_NE(newAnalysis, nullptr);
  newAnalysis->trigger();
  auto* plain = h.workspace->find<AnalysisWindow>(QStringLiteral("frmnew_analyse"));
  ASSERT_NE(plain, nullptr);
  // Without an exercise, the window creates neither print action.
  EXPECT_EQ(plain->findChild<QAction*>(QStringLiteral("ImprimerFiche")), nullptr);
  EXPECT_EQ(plain->findChild<QAction*>(QStringLiteral("ImprimerCorrige")), nullptr);
}

}  // namespace
}  // namespace varnelio::ui
