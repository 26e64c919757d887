// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file commands of the analysis windows: save as (`Enregistrer`), save
// (`Enregistrerdirect`), export for a spreadsheet (`exportexcell`), print the
// table (`Imprimertable`) and save as an exercise. The dialogs and messages are
// here; the session writes its own files, replacing an old one only once the new
// one is complete, so that a failure leaves it as it was, and says so.
#include "ui/analysis/layer.h"
#include <QString>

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
};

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
// Print: the print dialog, then the table, whatever the dialog's outcome.
void printAnalysisTable(const FileCommandTarget& target, Prompts& prompts);
// The grid as an exercise, in a dialog of its own (exerciseDialog, "*.exo").
void saveAsExercise(const FileCommandTarget& target, CommonDialog& exerciseDialog, Prompts& prompts);

}  // namespace varnelio::ui
