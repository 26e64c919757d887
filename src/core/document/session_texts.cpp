// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/session_texts.h"

#include <filesystem>

#include "core/text/cp1252.h"
#include "core/text/french_count.h"

namespace varnelio {

// Each edit kind maps to a French noun with its article, ready to follow a verb. The empty return
// after the switch covers a value outside the listed kinds.
std::string captionOf(EditKind kind) {
  switch (kind) {
    case EditKind::Validation: return "la validation";
    case EditKind::Deletion: return "la suppression";
    case EditKind::PreAnalysis: return "la pr\xC3\xA9-analyse";
    case EditKind::AcceptProposals: return "l'acceptation des propositions";
    case EditKind::Restoration: return "le retour des noms supprim\xC3\xA9s";
  }
  return {};
}

// The form arrives in Windows-1252, as the grid holds it, and is converted so the whole caption is
// UTF-8.
std::string captionOf(EditKind kind, std::string_view form) {
  return captionOf(kind) + " de \xE2\x80\x9C" + cp1252::toUtf8(form) + "\xE2\x80\x9D";
}

std::string captionOf(EditKind kind, std::size_t rows) {
  return captionOf(kind) + " de " + frenchCount(rows, "candidat", "candidats");
}

// Only the last component is kept, and the directory is dropped. A path ending in a separator
// gives an empty name.
std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

SessionMessage notACopyMessage(const std::string& copyPath, std::size_t unmatchedRows) {
  // The verb agrees with the count: below 2 it stays singular, so 1 gives the singular form and 3
  // the plural.
  return SessionMessage::warning("\xC2\xAB " + fileNameOf(copyPath) + " \xC2\xBB n'est pas une copie de cet exercice : " +
                                 frenchCount(unmatchedRows, "ligne", "lignes") +
                                 (unmatchedRows >= 2 ? " ne correspondent" : " ne correspond") +
                                 " \xC3\xA0 aucun candidat de son texte.");
}

std::optional<SessionMessage> otherExerciseMessage(const Exercise& exercise, const std::string& exercisePath,
                                                   const AnalysisAnnex& annex, const std::string& copyPath) {
  // A message comes only when the annex names an exercise whose id differs from this one's. With
  // no id, or a matching id, the copy is accepted.
  if (!annex.exerciseId || *annex.exerciseId == exercise.identity()) return std::nullopt;
  // A missing student name or title is left out of the sentence rather than shown empty.
  const std::string who = annex.studentName.empty() ? "La copie" : "La copie de " + annex.studentName;
  const std::string which =
      annex.exerciseTitle.empty() ? std::string("un autre exercice") : "un autre exercice (\xC2\xAB " + annex.exerciseTitle + " \xC2\xBB)";
  return SessionMessage::warning(who + " (\xC2\xAB " + fileNameOf(copyPath) + " \xC2\xBB) r\xC3\xA9pond \xC3\xA0 " + which +
                                 " ; elle ne peut pas \xC3\xAAtre corrig\xC3\xA9" "e avec \xC2\xAB " + fileNameOf(exercisePath) +
                                 " \xC2\xBB.");
}

SessionMessage notAnalysesMessage(const std::string& path) {
  return SessionMessage::warning("\xC2\xAB " + fileNameOf(path) + " \xC2\xBB n'est pas un fichier d'analyses.");
}

}  // namespace varnelio
