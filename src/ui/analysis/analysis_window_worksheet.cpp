// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/analysis/analysis_window_worksheet.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "core/document/worksheet_print.h"
#include "ui/shell/busy_cursor.h"
#include "ui/shell/codec.h"
#include "ui/shell/prompts.h"

namespace varnelio::ui {

void addWorksheetCommands(QMenu* fichier, QAction* printTable, const std::function<void(bool withKey)>& print) {
  const QList<QAction*> actions = fichier->actions();
  const qsizetype at = actions.indexOf(printTable);
  // The commands go before the action that follows printTable; when printTable is missing or last,
  // before is null and insertAction appends them at the menu's end.
  QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
  // Each call inserts before the same action, so the worksheet lands right after printTable and
  // the key right after the worksheet.
  const auto add = [&](const QString& caption, const char* name, bool withKey) {
    auto* action = new QAction(caption, fichier);
    action->setObjectName(QLatin1String(name));
    fichier->insertAction(before, action);
    // print is captured by copy, since the caller's reference need not outlive this call; with the
    // menu as context, the connection ends with it.
    QObject::connect(action, &QAction::triggered, fichier, [print, withKey] { print(withKey); });
  };
  add(QStringLiteral("Imprimer la &fiche d'exercice"), "ImprimerFiche", false);
  add(QStringLiteral("Imprimer le &corrigé"), "ImprimerCorrige", true);
}

void printWorksheet(QWidget* window, const AnalysisSession& session, Prompts& prompts, bool withKey) {
  const Exercise* exercise = session.exercise();
  if (!exercise) return;
  // In an exercise window the session's text is the exercise's file.
  const QFileInfo file(QString::fromStdString(session.sourcePath()));
  BusyCursor busy(window);
  // The job is built under the busy cursor, which is restored before the printer dialog opens.
  const PrintJob job = worksheetJob(*exercise, file.fileName().toStdString(), withKey);
  busy.restore();
  // The PDF of a print to a file is named after it: « amicitia - corrigé.pdf ».
  prompts.print(window, job, /*setupOnly=*/false,
                file.completeBaseName() + (withKey ? QStringLiteral(" - corrigé") : QStringLiteral(" - fiche d'exercice")));
}

}  // namespace varnelio::ui
