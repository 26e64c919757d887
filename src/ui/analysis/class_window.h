// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// « Corriger une classe… »: every copy of a folder graded against the exercise at
// once, in the table `grade` prints: a line a student, the class's average, the rows
// the class missed most. From it the teacher opens one student's copy, corrected, in
// the exercise window, and saves the class's spreadsheet.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "core/document/class_grading.h"
#include "core/exercise/exercise.h"

class QLabel;
class QTableWidget;

namespace varnelio::ui {

class Prompts;

class ClassWindow final : public QWidget {
  Q_OBJECT
 public:
  // What opening a student's copy does: the exercise window shows it corrected.
  using CopyOpener = std::function<void(const QString& copyPath)>;
  ClassWindow(Prompts& prompts, std::shared_ptr<const Exercise> exercise, QString exercisePath, QString folder,
              CopyOpener openCopy, QWidget* parent = nullptr);

  const ClassGrading& grading() const { return grading_; }
  // Opens the copy of the table's line (from 0), as « Ouvrir la copie » does.
  void openCopyOfLine(int line);
  // « Enregistrer le classeur… »: the spreadsheet of the class, where the teacher says.
  void saveSpreadsheet();

 private:
  void fillTables();

  Prompts& prompts_;
  std::shared_ptr<const Exercise> exercise_;
  QString exercisePath_;
  QString folder_;
  CopyOpener openCopy_;
  ClassGrading grading_;
  QTableWidget* marks_ = nullptr;
  QTableWidget* missed_ = nullptr;
  QLabel* classLine_ = nullptr;
};

}  // namespace varnelio::ui
