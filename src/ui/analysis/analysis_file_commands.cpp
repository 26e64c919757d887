// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_file_commands.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QFileInfo>
#include <iterator>
#include <functional>

#include "core/document/exercise_making.h"
#include "core/reports/candidate_table_print.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/file_filters.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {
namespace {

// A name typed without an extension gets the command's; one with an extension keeps
// it. Without it, a file saved as "caesar-acc" would be missing from the "*.DAT" list
// of the dialog that reopens analyses.
QString withExtension(const QString& path, const QString& extension) {
  const QFileInfo info(path);
  if (!info.suffix().isEmpty()) return path;
  if (path.endsWith(QLatin1Char('.'))) return path + extension;
  return path + QLatin1Char('.') + extension;
}

QString analysisPathOf(const FileCommandTarget& target) { return QString::fromStdString(target.session.analysisPath()); }

QString sourceNameOf(const FileCommandTarget& target) {
  return QFileInfo(QString::fromStdString(target.session.sourcePath())).completeBaseName();
}

}  // namespace

QString nameSayingWhatItIs(const QString& textName, const AnalysisKind& kind, const QString& extension) {
  const QString kindName = fromUtf8(kind.title).toLower();
  return (textName.isEmpty() ? kindName : textName + QStringLiteral(" - ") + kindName) + QLatin1Char('.') + extension;
}

QString folderToPropose(const AnalysisSession& session) {
  for (const std::string& path : {session.analysisPath(), session.sourcePath()})
    if (!path.empty()) return QFileInfo(QString::fromStdString(path)).absolutePath();
  if (!CommonDialog::lastFolder().isEmpty()) return CommonDialog::lastFolder();
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

namespace {

// A new file's full name, in the folder of the document, else of the text, else the
// last one used: a dialog given a bare name opens in the program's working folder. A
// student's copy is named after the student and the exercise.
QString newFileName(const FileCommandTarget& target, const QString& extension) {
  const AnalysisSession& session = target.session;
  if (session.exercise() && extension == kAnalysisFiles.extension)
    return QDir(folderToPropose(session)).filePath(fromUtf8(session.proposedCopyName()));
  return QDir(folderToPropose(session)).filePath(nameSayingWhatItIs(sourceNameOf(target), session.kind(), extension));
}

// A student's copy carries the student's name, asked the first time it is saved
// (the last name given proposed). False when the student gave none.
bool nameTheCopy(const FileCommandTarget& target, Prompts& prompts) {
  AnalysisSession& session = target.session;
  if (!session.exercise() || !session.studentName().empty()) return true;
  const QString remembered = target.studentName ? *target.studentName : QString();
  const std::optional<QStringList> given =
      prompts.askTexts(target.window, QStringLiteral("Votre nom"), {QStringLiteral("Votre nom :")}, {remembered});
  if (!given) return false;
  const QString name = given->value(0).simplified();
  if (name.isEmpty()) {
    prompts.inform(target.window, QStringLiteral("Écrivez votre nom : il nomme votre copie pour le professeur."),
                   kApplicationTitle, MessageIcon::Warning);
    return false;
  }
  if (target.studentName) *target.studentName = name;
  session.setStudentName(toUtf8(name));
  return true;
}

// The name a save dialog proposes: the one the window's dialog remembers, else the
// analysis file's, else one made of the text's name and the kind, with the command's
// extension in place of the other command's, so that Enter twice never writes an
// export over the analysis file or the analyses over an export.
QString proposedName(const FileCommandTarget& target, const QString& extension, const QString& otherExtension) {
  QString name = target.dialog.fileName;
  if (name.isEmpty()) name = analysisPathOf(target);
  if (name.isEmpty()) name = newFileName(target, extension);
  const QFileInfo info(name);
  if (info.suffix().compare(otherExtension, Qt::CaseInsensitive) == 0)
    return name.left(name.size() - info.suffix().size()) + extension;
  return withExtension(name, extension);
}

// Shows the save dialog with the command's filter; then, for an existing file, the
// overwrite question. Returns the path to write, or the outcome that ends the command.
std::optional<QString> chooseDestination(const FileCommandTarget& target, Prompts& prompts, const FileFilter& filter,
                                         const QString& otherExtension, DefaultAnswer overwrite,
                                         SaveOutcome& outcome, const QString& refusal = {}) {
  CommonDialog& dialog = target.dialog;
  dialog.filter = filter.dialogFilter;
  dialog.fileName = proposedName(target, filter.extension, otherExtension);
  std::optional<QString> chosen = dialog.showSave(prompts, target.window);
  if (!chosen) {
    outcome = SaveOutcome::Cancelled;
    return std::nullopt;
  }
  *chosen = withExtension(*chosen, filter.extension);
  dialog.fileName = *chosen;
  // Nothing but an analysis is ever written over analyses: this session's file or
  // any other.
  if (!refusal.isEmpty() && target.session.holdsAnalyses(toLocalPath(*chosen))) {
    prompts.inform(target.window, refusal.arg(QFileInfo(*chosen).fileName()), kApplicationTitle, MessageIcon::Warning);
    outcome = SaveOutcome::Declined;
    return std::nullopt;
  }
  if (QFileInfo::exists(*chosen) && !confirmOverwrite(prompts, target.window, *chosen, overwrite)) {
    outcome = SaveOutcome::Declined;
    return std::nullopt;
  }
  return chosen;
}

// Runs a write and reports it: the dialog comes back to the folder of the last
// success, never to a failed one; the failure message names the file and the reason.
SaveOutcome reportWrite(const FileCommandTarget& target, CommonDialog& dialog, Prompts& prompts, const QString& path,
                        const std::function<std::optional<FileError>()>& write, const QString& failed,
                        const QString& done) {
  std::optional<FileError> error;
  {
    BusyCursor busy(target.window);
    error = write();
  }
  if (dialog.fileName == path) {
    if (error)
      dialog.writeFailed();
    else
      dialog.writeSucceeded();
  }
  if (error) {
    prompts.inform(target.window, fileFailureMessage(failed, path, *error), kApplicationTitle, MessageIcon::Warning);
    return SaveOutcome::Failed;
  }
  prompts.inform(target.window, done, kApplicationTitle);
  return SaveOutcome::Saved;
}

SaveOutcome writeAnalyses(const FileCommandTarget& target, Prompts& prompts, const QString& path) {
  return reportWrite(
      target, target.dialog, prompts, path, [&] { return target.session.saveAs(toLocalPath(path)); },
      QStringLiteral("L'enregistrement a échoué."), QStringLiteral("L'enregistrement est terminé."));
}

}  // namespace

SaveOutcome saveAnalysisAs(const FileCommandTarget& target, Prompts& prompts) {
  if (!nameTheCopy(target, prompts)) return SaveOutcome::Cancelled;
  SaveOutcome outcome = SaveOutcome::Saved;
  const std::optional<QString> path =
      chooseDestination(target, prompts, kAnalysisFiles, kSpreadsheetFiles.extension, DefaultAnswer::Yes, outcome);
  if (!path) return outcome;
  return writeAnalyses(target, prompts, *path);
}

SaveOutcome saveAnalysis(const FileCommandTarget& target, Prompts& prompts) {
  const QString path = analysisPathOf(target);
  if (path.isEmpty()) return SaveOutcome::Cancelled;  // the menu item is greyed then
  if (!nameTheCopy(target, prompts)) return SaveOutcome::Cancelled;
  return writeAnalyses(target, prompts, path);
}

SaveOutcome saveAnalysisSomewhere(const FileCommandTarget& target, Prompts& prompts) {
  return target.session.analysisPath().empty() ? saveAnalysisAs(target, prompts) : saveAnalysis(target, prompts);
}

SaveOutcome exportAnalysis(const FileCommandTarget& target, Prompts& prompts) {
  SaveOutcome outcome = SaveOutcome::Saved;
  // The question over any other file defaults to Non.
  const std::optional<QString> path = chooseDestination(
      target, prompts, kSpreadsheetFiles, kAnalysisFiles.extension, DefaultAnswer::No, outcome,
      QStringLiteral("« %1 » est un fichier d'analyses : l'exportation ne peut pas le remplacer. "
                     "Choisissez un autre nom."));
  if (!path) return outcome;
  return reportWrite(
      target, target.dialog, prompts, *path, [&] { return target.session.exportTo(toLocalPath(*path)); },
      QStringLiteral("L'exportation a échoué."), QStringLiteral("L'exportation est terminée."));
}

void printAnalysisTable(const FileCommandTarget& target, Prompts& prompts) {
  static const TableRows kChoices[] = {TableRows::All, TableRows::Analysed, TableRows::Selection};
  const std::optional<int> choice =
      prompts.choose(target.window, QStringLiteral("Imprimer :"),
                     {QStringLiteral("Toutes les lignes"), QStringLiteral("Les lignes analysées"),
                      QStringLiteral("La sélection")});
  if (!choice || *choice < 0 || *choice >= static_cast<int>(std::size(kChoices))) return;
  BusyCursor busy(target.window);
  const AnalysisSession& session = target.session;
  const TableTitle title{fromQString(sourceNameOf(target)), cp1252::fromUtf8(session.kind().title),
                         fromQString(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))};
  const PrintJob job =
      candidateTableJob(session.grid(), rowsToPrint(session.grid(), kChoices[*choice], target.selection), title);
  busy.restore();
  prompts.print(target.window, job, /*setupOnly=*/false, target.documentName);
}

namespace {

// The title and the passage the teacher gives, the passage proposed being the
// sentences of the rows selected (a row alone is only where the teacher stands),
// else the whole text. Nothing when the teacher cancels or gives no passage.
std::optional<ExerciseChoice> askExerciseChoice(const FileCommandTarget& target, Prompts& prompts) {
  const AnalysisSession& session = target.session;
  const auto sentences = static_cast<std::int64_t>(session.sentences().sentenceCount());
  Passage proposed{1, sentences};
  bool any = false;
  for (const std::size_t r : target.selection.size() >= 2 ? target.selection : std::vector<std::size_t>{}) {
    const std::optional<std::int64_t> n = parseSentenceNumber(session.grid().sentenceText(r));
    if (!n) continue;
    proposed = any ? Passage{std::min(proposed.first, *n), std::max(proposed.last, *n)} : Passage{*n, *n};
    any = true;
  }
  const std::optional<QStringList> given = prompts.askTexts(
      target.window, QStringLiteral("Enregistrer comme exercice"),
      {QStringLiteral("Titre de l'exercice :"), QStringLiteral("Première phrase :"), QStringLiteral("Dernière phrase :")},
      {QString(), QString::number(proposed.first), QString::number(proposed.last)});
  if (!given) return std::nullopt;
  const std::optional<Passage> passage =
      parsePassage(toUtf8(given->value(1).trimmed() + QLatin1Char('-') + given->value(2).trimmed()));
  if (!passage) {
    prompts.inform(target.window,
                   QStringLiteral("Le passage se donne par les numéros de sa première et de sa dernière phrase."),
                   kApplicationTitle, MessageIcon::Warning);
    return std::nullopt;
  }
  ExerciseChoice choice{toUtf8(given->value(0).simplified()), *passage};
  // The whole text is no passage: the exercise stays readable by earlier versions.
  if (passage->first == 1 && passage->last == sentences) choice.passage.reset();
  return choice;
}

// « 24 formes à analyser »: what the student is told, and the teacher before saving.
QString formsToAnalyse(std::size_t graded) {
  return fromUtf8(frenchCount(graded, "forme", "formes")) + QStringLiteral(" à analyser");
}

}  // namespace

void saveAsExercise(const FileCommandTarget& target, CommonDialog& exerciseDialog, Prompts& prompts) {
  const std::optional<ExerciseChoice> choice = askExerciseChoice(target, prompts);
  if (!choice) return;
  std::variant<ExerciseDraft, SessionMessage> drafted = SessionMessage{};
  {
    BusyCursor busy(target.window);
    drafted = draftExercise(target.session, *choice);
  }
  if (auto* refusal = std::get_if<SessionMessage>(&drafted)) {
    showMessage(prompts, target.window, *refusal);
    return;
  }
  const ExerciseDraft& draft = std::get<ExerciseDraft>(drafted);
  const std::size_t graded = draft.exercise.key().gradedCount();
  if (draft.notGraded > 0 &&
      !prompts.askYesNo(target.window, kApplicationTitle,
                        formsToAnalyse(graded) + QStringLiteral(". ") + fromUtf8(notGradedQuestion(draft.notGraded))))
    return;
  // The exercise's own dialog: its name is not the analyses'.
  FileCommandTarget exercise{target.session, target.window, exerciseDialog, target.documentName};
  // An exercise has no title of its own yet: its kind stands for one.
  if (exerciseDialog.fileName.isEmpty()) exerciseDialog.fileName = newFileName(target, kExerciseFiles.extension);
  exerciseDialog.filter = kExerciseFiles.dialogFilter;
  std::optional<QString> chosen = exerciseDialog.showSave(prompts, target.window);
  if (!chosen) return;
  *chosen = withExtension(*chosen, kExerciseFiles.extension);
  exerciseDialog.fileName = *chosen;
  if (target.session.holdsAnalyses(toLocalPath(*chosen))) {
    prompts.inform(target.window,
                   QStringLiteral("« %1 » est un fichier d'analyses : l'exercice ne peut pas le remplacer. "
                                  "Choisissez un autre nom.")
                       .arg(QFileInfo(*chosen).fileName()),
                   kApplicationTitle, MessageIcon::Warning);
    return;
  }
  if (QFileInfo::exists(*chosen) && !confirmOverwrite(prompts, target.window, *chosen)) return;
  reportWrite(
      exercise, exerciseDialog, prompts, *chosen, [&] { return saveExercise(draft.exercise, toLocalPath(*chosen)); },
      QStringLiteral("L'enregistrement de l'exercice a échoué."),
      QStringLiteral("L'enregistrement de l'exercice est terminé : %1.").arg(formsToAnalyse(graded)));
}

}  // namespace varnelio::ui
