// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The worksheet of an exercise and its key, printed from an exercise window:
// « Imprimer la fiche d'exercice » (`ImprimerFiche`) and « Imprimer le corrigé »
// (`ImprimerCorrige`), beside « Imprimer le tableau » in the Fichier menu. They go
// through the printer dialog, or to a PDF file, as the table does.
#include "ui/analysis/layer.h"
#include <functional>

#include "core/document/analysis_session.h"

class QAction;
class QMenu;
class QWidget;

namespace varnelio::ui {

class Prompts;

// Adds both commands to the menu right after `printTable`; print(withKey) runs one.
void addWorksheetCommands(QMenu* fichier, QAction* printTable, const std::function<void(bool withKey)>& print);

// Prints the worksheet of the session's exercise, or its key; nothing without an
// exercise.
void printWorksheet(QWidget* window, const AnalysisSession& session, Prompts& prompts, bool withKey);

}  // namespace varnelio::ui
