// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/student_page_command.h"

#include <QDir>
#include <QFileInfo>

#include "core/page/student_page.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {

// Cancelling the exercise draft or the save dialog ends the command silently. A name that holds
// analyses, or a failed write, is reported with a warning.
void saveStudentPage(const FileCommandTarget& target, CommonDialog& pageDialog, Prompts& prompts,
                     const QString& dataDir) {
  const std::optional<ExerciseDraft> draft =
      askAndDraftExercise(target, prompts, QStringLiteral("Enregistrer la page de l'élève"));
  if (!draft) return;
  // Without the key the page cannot correct, and a student who reads its source
  // finds no answer in it: so it is made unless the teacher asks otherwise.
  const bool withCorrection = prompts.askYesNo(
      target.window, kApplicationTitle,
      QStringLiteral("Joindre le corrigé à la page ? L'élève pourra alors corriger son travail lui-même "
                     "(bouton « Corriger »)."),
      DefaultAnswer::No);
  // The filter uses the dialog's "description|pattern" form and allows HTML pages only.
  pageDialog.filter = QStringLiteral("Pages web (*.html)|*.html");
  // A name is proposed only while the dialog has none. It is the source's base name, turned by
  // nameSayingWhatItIs with the session's kind and "html", in the folder proposed for the session.
  // Later calls start from the file chosen last.
  if (pageDialog.fileName.isEmpty()) {
    const QString text = QFileInfo(QString::fromStdString(target.session.sourcePath())).completeBaseName();
    pageDialog.fileName = QDir(folderToPropose(target.session))
                              .filePath(nameSayingWhatItIs(text, target.session.kind(), QStringLiteral("html")));
  }
  std::optional<QString> chosen = pageDialog.showSave(prompts, target.window);
  if (!chosen) return;
  // A bare name gets ".html" before it is stored and checked, so the analyses check and the
  // overwrite question both see the final name.
  if (QFileInfo(*chosen).suffix().isEmpty()) *chosen += QStringLiteral(".html");
  pageDialog.fileName = *chosen;
  // A file the session holds analyses in is refused outright, before any overwrite question.
  if (target.session.holdsAnalyses(toLocalPath(*chosen))) {
    prompts.inform(target.window,
                   QStringLiteral("« %1 » est un fichier d'analyses : la page ne peut pas le remplacer. "
                                  "Choisissez un autre nom.")
                       .arg(QFileInfo(*chosen).fileName()),
                   kApplicationTitle, MessageIcon::Warning);
    return;
  }
  if (QFileInfo::exists(*chosen) && !confirmOverwrite(prompts, target.window, *chosen)) return;
  std::optional<StudentPageProblem> problem;
  {
    BusyCursor busy(target.window);
    problem = writeStudentPage(toLocalPath(dataDir), draft->exercise, withCorrection, toLocalPath(*chosen));
  }
  if (problem) {
    // Only a write failure is reported to the dialog. Every problem still reaches the teacher
    // through its message.
    if (problem->why == StudentPageProblem::Why::WriteFailed) pageDialog.writeFailed();
    prompts.inform(target.window,
                   QStringLiteral("La page de l'élève n'a pas été enregistrée.\n") + fromUtf8(problem->message()),
                   kApplicationTitle, MessageIcon::Warning);
    return;
  }
  pageDialog.writeSucceeded();
  prompts.inform(target.window, QStringLiteral("La page de l'élève est enregistrée : envoyez-la à vos élèves."),
                 kApplicationTitle);
}

}  // namespace varnelio::ui
