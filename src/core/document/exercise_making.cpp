// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/exercise_making.h"

#include "core/document/session_texts.h"
#include "core/exercise/exercise_file.h"
#include "core/text/french_count.h"

namespace varnelio {

ExerciseDraft draftExercise(SentenceTable text, KindId kind, const CandidateGrid& grid) {
  ExerciseDraft draft{Exercise(std::move(text), kind)};
  ExerciseKey key = keyFromGrid(draft.exercise, grid, &draft.unmatchedRows);
  draft.notGraded = key.notGradedCount();
  for (std::size_t c = 0; c < key.size(); ++c) draft.nouns += key.expected(c) == Expected::Noun;
  draft.exercise.setKey(std::move(key));
  return draft;
}

std::variant<ExerciseDraft, SessionMessage> draftExercise(const AnalysisSession& session) {
  if (session.grid().empty())
    return SessionMessage::plain("La grille est vide : il n'y a pas d'exercice \xC3\xA0 enregistrer.");
  ExerciseDraft draft = draftExercise(session.sentences(), session.kind().id, session.grid());
  // A grid reopened against another text, or edited by hand, would give a key that
  // fits no student's scan.
  if (draft.unmatchedRows > 0) {
    const std::size_t n = draft.unmatchedRows;
    return SessionMessage::warning("Le corrig\xC3\xA9 ne peut pas \xC3\xAAtre fait : " + frenchCount(n, "ligne", "lignes") +
                                   " de la grille ne correspond" + (n >= 2 ? "ent" : "") +
                                   " \xC3\xA0 aucun candidat du texte \xC2\xAB " + fileNameOf(session.sourcePath()) +
                                   " \xC2\xBB. Rouvrez ces analyses avec le texte sur lequel elles ont \xC3\xA9t\xC3\xA9 faites.");
  }
  if (draft.exercise.key().gradedCount() == 0)
    return SessionMessage::plain("Aucune analyse n'est valid\xC3\xA9" "e ni aucun candidat supprim\xC3\xA9 : l'exercice "
                                 "n'aurait rien \xC3\xA0 corriger.");
  return draft;
}

std::optional<FileError> saveExercise(const Exercise& exercise, const std::string& path) {
  return writeExerciseFile(path, exercise);
}

}  // namespace varnelio
