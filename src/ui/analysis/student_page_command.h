// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// « Enregistrer la page de l'élève… »: the teacher's grid made into the exercise's
// page for the students, the same page varnelio-cli student-page writes
// (core/page/student_page.h).
#include "ui/analysis/layer.h"
#include <QString>

#include "ui/analysis/analysis_file_commands.h"

namespace varnelio::ui {

// The exercise of the grid (its title and passage asked, as « Enregistrer comme
// exercice… » asks them), the question whether the page may correct, the save
// dialog (pageDialog, "*.html"), then the page written with the template found in
// dataDir and its message.
void saveStudentPage(const FileCommandTarget& target, CommonDialog& pageDialog, Prompts& prompts,
                     const QString& dataDir);

}  // namespace varnelio::ui
