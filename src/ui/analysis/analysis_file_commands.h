// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file commands of the analysis windows: save as (`Enregistrer`), save
// (`Enregistrerdirect`), export for a spreadsheet (`exportexcell`), print the
// table (`Imprimertable`) and save as an exercise. The dialogs and messages are
// here; the session writes its own files, replacing an old one only once the new
// one is complete, so that a failure leaves it as it was, and says so.
#include "ui/analysis/layer.h"
#include <QString>
#include <cstddef>
#include <vector>

#include "core/document/analysis_session.h"
#include "ui/shell/common_dialog.h"

class QWidget;

namespace varnelio::ui {

class Prompts;

// What the commands work on: the session, and the window's own dialog.
struct FileCommandTarget {
  AnalysisSession& session;
  QWidget* window;       // parent of the dialogs, owner of the hourglass pointer
  CommonDialog& dialog;  // `CommonDialog1`: its filter and the name it remembers
  QString documentName;  // what is printed, as the user knows it (names a PDF)
  std::vector<std::size_t> selection = {};  // the rows selected in the grid, from 1
  // The name the last student gave, kept while the program runs (none: not kept).
  QString* studentName = nullptr;
};

// The name of a new file that says what it holds: "caesar - accusatif singulier.DAT"
// (the kind alone without a text's name).
QString nameSayingWhatItIs(const QString& textName, const AnalysisKind& kind, const QString& extension);
// Where a save dialog opens without a name of its own: the folder of the session's
// file, else of its text, else the last folder chosen in a dialog, else the
// documents folder.
QString folderToPropose(const AnalysisSession& session);

enum class SaveOutcome { Saved, Cancelled, Declined, Failed };

// Save as: dialog "Fichiers de données (*.DAT)|*.DAT", the overwrite question, then
// the write and its message.
SaveOutcome saveAnalysisAs(const FileCommandTarget& target, Prompts& prompts);
// Save to the session's file, without dialog or question.
SaveOutcome saveAnalysis(const FileCommandTarget& target, Prompts& prompts);
// Save to the session's file, or save as when it has none.
SaveOutcome saveAnalysisSomewhere(const FileCommandTarget& target, Prompts& prompts);
// Export: dialog "Fichiers de données (*.XLS)|*.XLS", the overwrite question, the
// tab-separated file and its message.
SaveOutcome exportAnalysis(const FileCommandTarget& target, Prompts& prompts);
// Print: which rows (« Toutes les lignes », « Les lignes analysées », « La
// sélection »), the print dialog, then the table under its title, whatever the
// dialog's outcome; nothing when the choice is cancelled.
void printAnalysisTable(const FileCommandTarget& target, Prompts& prompts);
// The grid as an exercise, in a dialog of its own (exerciseDialog, "*.exo").
void saveAsExercise(const FileCommandTarget& target, CommonDialog& exerciseDialog, Prompts& prompts);

}  // namespace varnelio::ui
