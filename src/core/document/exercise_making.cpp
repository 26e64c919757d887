// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/exercise_making.h"

#include <algorithm>

#include "core/document/session_texts.h"
#include "core/exercise/exercise_file.h"
#include "core/text/french_count.h"

namespace varnelio {

// The checks run in order: a number below 1, then a reversed range, then the end past the text.
// The first that fails gives the message; for example, in a text of 10 sentences, 5-3 is empty and
// 3-12 runs out of it.
std::optional<std::string> passageProblem(const Passage& passage, std::size_t sentenceCount) {
  // Made signed so that the comparison with the passage's signed fields does not mix signed and
  // unsigned values.
  const auto count = static_cast<std::int64_t>(sentenceCount);
  const std::string range = std::to_string(passage.first) + "-" + std::to_string(passage.last);
  if (passage.first < 1 || passage.last < 1)
    return "Le passage " + range + " n'existe pas : les phrases sont num\xC3\xA9rot\xC3\xA9" "es \xC3\xA0 partir de 1.";
  if (passage.last < passage.first)
    return "Le passage " + range + " est vide : sa derni\xC3\xA8re phrase vient avant la premi\xC3\xA8re.";
  if (passage.last > count)
    return "Le passage " + range + " sort du texte, qui compte " + frenchCount(sentenceCount, "phrase", "phrases") + ".";
  return std::nullopt;
}

// Accepts "N" as the passage N-N, or "N-M", ignoring spaces around each number. Any sign, other
// character or empty side (as in "-5") refuses. The order of the two numbers is left to
// passageProblem.
std::optional<Passage> parsePassage(std::string_view text) {
  const auto number = [](std::string_view digits) -> std::optional<std::int64_t> {
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    // At most nine digits keeps n below one billion, so n * 10 cannot overflow; a tenth digit
    // refuses.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  // Only the first dash splits. In "3-5-7" the right side "5-7" then fails to read as a number.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    const auto only = number(text);
    if (!only) return std::nullopt;
    return Passage{*only, *only};
  }
  const auto first = number(text.substr(0, dash)), last = number(text.substr(dash + 1));
  if (!first || !last) return std::nullopt;
  return Passage{*first, *last};
}

namespace {

// The candidate of a comment on no row: the occurrence-th of its form in its
// sentence; none outside the passage or when the sentence has no such candidate.
std::optional<std::uint32_t> candidateOf(const Exercise& exercise, const CandidateComment& comment) {
  const auto& first = exercise.firstCandidate();
  // Sentence n's candidates are [first[n - 1], first[n]), so n is valid only while n <
  // first.size(). Sentence 0, or any sentence past that, gives none.
  if (comment.sentence < 1 || static_cast<std::uint64_t>(comment.sentence) >= first.size()) return std::nullopt;
  const auto n = static_cast<std::size_t>(comment.sentence);
  std::uint32_t seen = 0;
  // Only candidates of the same form are counted, and seen++ compares before it increments.
  // Occurrence 0 picks the first match and occurrence 1 the second.
  for (std::uint64_t c = first[n - 1]; c < first[n]; ++c)
    if (exercise.formOf(static_cast<std::size_t>(c)) == comment.form && seen++ == comment.occurrence)
      return static_cast<std::uint32_t>(c);
  return std::nullopt;
}

}  // namespace

ExerciseDraft draftExercise(SentenceTable text, KindId kind, const CandidateGrid& grid, const ExerciseChoice& choice,
                            const std::vector<std::pair<std::size_t, std::string_view>>& commentedRows,
                            const std::vector<CandidateComment>& commentsOnNoRow) {
  // The exercise holds only the passage's candidates. keyFromGrid matches the grid's rows to them
  // and counts in unmatchedRows the rows that match none.
  ExerciseDraft draft{Exercise(std::move(text), kind, choice.passage)};
  draft.exercise.setTitle(choice.title);
  ExerciseKey key = keyFromGrid(draft.exercise, grid, &draft.unmatchedRows);
  draft.notGraded = key.notGradedCount();
  // A bool adds as 0 or 1, so nouns counts the entries whose expectation is Noun.
  for (std::size_t c = 0; c < key.size(); ++c) draft.nouns += key.expected(c) == Expected::Noun;
  draft.exercise.setKey(std::move(key));
  if (!commentedRows.empty() || !commentsOnNoRow.empty()) {
    // The comments follow their rows to the candidates the rows are matched to.
    ExerciseComments comments;
    // A single cursor walks commentedRows as the answers arrive. This works only when
    // commentedRows is sorted by row and the kept answers come in ascending row order; otherwise a
    // comment is passed over.
    std::size_t next = 0;
    forEachGridAnswer(draft.exercise, grid, [&](std::size_t candidate, const GridAnswer& answer) {
      // A deleted row carries no comment to a candidate here; such comments arrive through
      // commentsOnNoRow.
      if (!answer.kept) return;
      while (next < commentedRows.size() && commentedRows[next].first < answer.row) ++next;
      if (next < commentedRows.size() && commentedRows[next].first == answer.row)
        comments.emplace_back(static_cast<std::uint32_t>(candidate), std::string(commentedRows[next].second));
    });
    // A candidate the teacher commented and then deleted keeps its comment.
    for (const CandidateComment& orphan : commentsOnNoRow)
      if (const std::optional<std::uint32_t> c = candidateOf(draft.exercise, orphan))
        comments.emplace_back(*c, orphan.text);
    // Sorted by candidate so that unique keeps one comment per candidate and drops any other that
    // falls on the same candidate.
    std::sort(comments.begin(), comments.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    comments.erase(std::unique(comments.begin(), comments.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   comments.end());
    draft.exercise.setComments(std::move(comments));
  }
  return draft;
}

std::variant<ExerciseDraft, SessionMessage> draftExercise(const AnalysisSession& session, const ExerciseChoice& choice) {
  // The checks return before anything is built when they can: an empty grid, then a passage
  // outside the text. The draft then answers for an empty passage, unmatched rows and a key that
  // grades nothing.
  if (session.grid().empty())
    return SessionMessage::plain("La grille est vide : il n'y a pas d'exercice \xC3\xA0 enregistrer.");
  if (choice.passage)
    if (auto problem = passageProblem(*choice.passage, session.sentences().sentenceCount()))
      return SessionMessage::warning(std::move(*problem));
  ExerciseDraft draft =
      draftExercise(session.sentences(), session.kind().id, session.grid(), choice, session.commentedRows(),
                    session.commentsOnNoRow());
  // No candidate form lies in the chosen passage.
  if (draft.exercise.candidateCount() == 0)
    return SessionMessage::plain("Le passage ne contient aucune forme candidate : l'exercice n'aurait rien \xC3\xA0 corriger.");
  // A grid reopened against another text, or edited by hand, would give a key that
  // fits no student's scan.
  if (draft.unmatchedRows > 0) {
    const std::size_t n = draft.unmatchedRows;
    // For example, n = 1 gives the singular verb and n = 3 adds the plural ending.
    return SessionMessage::warning("Le corrig\xC3\xA9 ne peut pas \xC3\xAAtre fait : " + frenchCount(n, "ligne", "lignes") +
                                   " de la grille ne correspond" + (n >= 2 ? "ent" : "") +
                                   " \xC3\xA0 aucun candidat du texte \xC2\xAB " + fileNameOf(session.sourcePath()) +
                                   " \xC2\xBB. Rouvrez ces analyses avec le texte sur lequel elles ont \xC3\xA9t\xC3\xA9 faites.");
  }
  // Every candidate is NotGraded: no row was validated and none deleted.
  if (draft.exercise.key().gradedCount() == 0)
    return SessionMessage::plain("Aucune analyse n'est valid\xC3\xA9" "e ni aucun candidat supprim\xC3\xA9 : l'exercice "
                                 "n'aurait rien \xC3\xA0 corriger.");
  return draft;
}

std::optional<FileError> saveExercise(const Exercise& exercise, const std::string& path) {
  return writeExerciseFile(path, exercise);
}

}  // namespace varnelio
