// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of files the dialogs show, each with its filter as the dialogs write it
// ("caption|pattern") and the extension a name typed without one is given.
#include <QString>

namespace varnelio::ui {

struct FileFilter {
  QString dialogFilter;
  QString extension;
};

// Source texts, in the main window.
inline const FileFilter kSourceTexts{QStringLiteral("Fichiers Texte (*.TXT)|*.TXT"), QStringLiteral("TXT")};
// Analyses, opened by an existing-analysis window: its dialog has always called them
// text files.
inline const FileFilter kAnalysisFilesToOpen{QStringLiteral("Fichiers Texte (*.DAT)|*.DAT"), QStringLiteral("DAT")};
// Analyses, saved, and students' copies, opened.
inline const FileFilter kAnalysisFiles{QStringLiteral("Fichiers de données (*.DAT)|*.DAT"), QStringLiteral("DAT")};
// The export for a spreadsheet.
inline const FileFilter kSpreadsheetFiles{QStringLiteral("Fichiers de données (*.XLS)|*.XLS"), QStringLiteral("xls")};
inline const FileFilter kExerciseFiles{QStringLiteral("Exercices Varnelio (*.exo)|*.exo"), QStringLiteral("exo")};
// A class's marks, for a spreadsheet program.
inline const FileFilter kClassSpreadsheets{QStringLiteral("Classeurs Excel (*.xlsx)|*.xlsx"), QStringLiteral("xlsx")};

}  // namespace varnelio::ui
