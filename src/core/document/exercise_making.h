// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A teacher's grid made into an exercise: the text, the kind, and the key the
// grid's answers give. The windows and the command line make exercises here.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

#include "core/document/analysis_session.h"
#include "core/exercise/exercise.h"
#include "core/files/file_error.h"

namespace varnelio {

struct ExerciseDraft {
  Exercise exercise;
  std::size_t unmatchedRows = 0;  // rows of the grid that are no candidate of the text
  std::size_t notGraded = 0;      // candidates left without an answer
  std::size_t nouns = 0;          // candidates the key expects as nouns of the kind
};

// The exercise of the text for the kind, with the key the grid's rows give (matched
// to the candidates by sentence and form, in order). The key is set even when some
// rows match no candidate: the command line warns and goes on.
ExerciseDraft draftExercise(SentenceTable text, KindId kind, const CandidateGrid& grid);

// The exercise of a session, or why it cannot be made: an empty grid, rows that are
// no candidate of its text (reopened against another text, or edited by hand), or a
// grid with no answer at all.
std::variant<ExerciseDraft, SessionMessage> draftExercise(const AnalysisSession& session);

// Writes the exercise file atomically.
std::optional<FileError> saveExercise(const Exercise& exercise, const std::string& path);

}  // namespace varnelio
