// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The French words of a session, written once for the windows and the command
// line: what each step of the history is called, and what opening a session says
// when it cannot. UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/analysis/analysis_annex.h"
#include "core/analysis/edit_history.h"
#include "core/document/session_message.h"
#include "core/exercise/exercise.h"

namespace varnelio {

// "la validation de “Romae”", "la suppression de 3 candidats", "la pré-analyse".
// A form is Windows-1252, as the grid holds it.
std::string captionOf(EditKind kind);
std::string captionOf(EditKind kind, std::string_view form);
std::string captionOf(EditKind kind, std::size_t rows);

// The file name of a path, for a message ("« caesar.DAT » ...").
std::string fileNameOf(const std::string& path);

// "« copie.DAT » n'est pas une copie de cet exercice : 2 lignes ne correspondent à
// aucun candidat de son texte."
SessionMessage notACopyMessage(const std::string& copyPath, std::size_t unmatchedRows);
// A copy that says it answers another exercise, refused by the student's name:
// "La copie de Julie Martin (« x.DAT ») répond à un autre exercice (« Les
// Helvètes ») ; elle ne peut pas être corrigée avec « y.exo »." None when the
// copy says nothing of its exercise (an old copy) or answers this one.
std::optional<SessionMessage> otherExerciseMessage(const Exercise& exercise, const std::string& exercisePath,
                                                   const AnalysisAnnex& annex, const std::string& copyPath);
// "« x.DAT » n'est pas un fichier d'analyses."
SessionMessage notAnalysesMessage(const std::string& path);

}  // namespace varnelio
