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

// What the teacher chooses of an exercise besides the grid: its title (UTF-8) and
// the passage asked about (none: the whole text).
struct ExerciseChoice {
  std::string title;
  std::optional<Passage> passage;
};

// Why a passage cannot be asked about in a text of that many sentences, in French;
// none when it can.
std::optional<std::string> passageProblem(const Passage& passage, std::size_t sentenceCount);
// The passage "N-M" as typed on a command line or in a dialog; none when it does not
// read as two sentence numbers.
std::optional<Passage> parsePassage(std::string_view text);

// The exercise of the text for the kind, with the key the grid's rows give (matched
// to the candidates by sentence and form, in order): the passage's candidates only.
// The key is set even when some rows match no candidate: the command line warns and
// goes on. commentedRows are the teacher's comments by row of the grid; commentsOnNoRow
// those on candidates the grid no longer shows, found by sentence, form and place
// among that form's candidates in the sentence.
ExerciseDraft draftExercise(SentenceTable text, KindId kind, const CandidateGrid& grid,
                            const ExerciseChoice& choice = {},
                            const std::vector<std::pair<std::size_t, std::string_view>>& commentedRows = {},
                            const std::vector<CandidateComment>& commentsOnNoRow = {});

// The exercise of a session, or why it cannot be made: a passage outside the text,
// an empty grid or passage, rows that are no candidate of its text (reopened
// against another text, or edited by hand), or a grid with no answer at all. The
// session's comments go with it.
std::variant<ExerciseDraft, SessionMessage> draftExercise(const AnalysisSession& session,
                                                          const ExerciseChoice& choice = {});

// Writes the exercise file atomically.
std::optional<FileError> saveExercise(const Exercise& exercise, const std::string& path);

}  // namespace varnelio
