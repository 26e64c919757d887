// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise/correction.h"

#include "core/text/cp1252.h"
#include "core/text/french_count.h"
#include "core/text/trim.h"

namespace varnelio {
namespace {

Verdict judge(const ExerciseKey& key, std::size_t candidate, const GridAnswer& answer, const AnalysisKind& kind) {
  // A deleted candidate is not read at all; its reading is Empty, with no declension.
  const AnswerReading reading =
      answer.kept ? readAnswer(answer.text, kind) : AnswerReading{AnswerReading::Shape::Empty, 0, false};
  const bool label = answer.kept && reading.shape == AnswerReading::Shape::Label;
  if (key.expected(candidate) == Expected::Noun) {
    if (!answer.kept) return Verdict::NounDeleted;
    // A kept noun is right only as a label that is consistent and has the key's declension; an
    // inconsistent label of the right declension is still a wrong analysis.
    return label && reading.consistent && reading.declension == key.declension(candidate) ? Verdict::Right
                                                                                            : Verdict::WrongAnalysis;
  }
  // A false candidate kept with any label of the kind, consistent or not, or left blank, falls
  // through to FalseCandidateKept.
  if (!answer.kept || reading.shape == AnswerReading::Shape::OtherText) return Verdict::Right;
  return Verdict::FalseCandidateKept;
}

std::string counted(std::size_t n, const char* singular, const char* plural) { return frenchCount(n, singular, plural); }

}  // namespace

std::optional<int> Correction::markInHalves() const {
  // With nothing graded there is no mark, not a zero.
  if (graded == 0) return std::nullopt;
  // right / graded × 40 half points, the nearest whole one, a half going up.
  return static_cast<int>((80 * static_cast<std::uint64_t>(right) + graded) / (2 * static_cast<std::uint64_t>(graded)));
}

Correction correct(const Exercise& exercise, const CandidateGrid& studentGrid, const GradedVisitor& onGraded) {
  Correction c;
  const ExerciseKey& key = exercise.key();
  c.candidates.reserve(key.gradedCount());
  c.unmatchedRows = forEachGridAnswer(exercise, studentGrid, [&](std::size_t candidate, const GridAnswer& answer) {
    // Candidates beyond the key or without an answer are left out altogether: they count in graded
    // and in no verdict.
    if (candidate >= key.size() || key.expected(candidate) == Expected::NotGraded) return;
    GradedCandidate g;
    g.candidate = static_cast<std::uint32_t>(candidate);
    g.row = answer.row;
    g.kept = answer.kept;
    g.verdict = judge(key, candidate, answer, exercise.kind());
    // Each graded candidate raises graded and exactly one verdict counter, so the four counters
    // always add up to graded.
    ++c.graded;
    switch (g.verdict) {
      case Verdict::Right: ++c.right; break;
      case Verdict::WrongAnalysis: ++c.wrongAnalyses; break;
      case Verdict::NounDeleted: ++c.nounsDeleted; break;
      case Verdict::FalseCandidateKept: ++c.falseCandidatesKept; break;
    }
    c.candidates.push_back(g);
    // The visitor sees the candidate only once it is counted and stored.
    if (onGraded) onGraded(g, answer);
  });
  return c;
}

std::string formatMark(int halves) {
  std::string mark = std::to_string(halves / 2);
  // An odd count of halves adds the half: 29 gives "14,5", 34 gives "17".
  if (halves % 2) mark += ",5";
  return mark;
}

std::string summaryLine(const Correction& c) {
  const std::optional<int> mark = c.markInHalves();
  // With no mark the counts are not reported at all.
  if (!mark) return "Aucun candidat n'a de r\xC3\xA9ponse attendue : rien \xC3\xA0 corriger.";
  // Wrong analyses are not listed; they are what remains of graded after the three counts shown.
  return counted(c.right, "analyse juste", "analyses justes") + " sur " + frenchCount(c.graded) + " ; " +
         counted(c.nounsDeleted, "nom supprim\xC3\xA9 \xC3\xA0 tort", "noms supprim\xC3\xA9s \xC3\xA0 tort") + " ; " +
         counted(c.falseCandidatesKept, "faux candidat gard\xC3\xA9", "faux candidats gard\xC3\xA9s") +
         ". Note : " + formatMark(*mark) + " / 20";
}

std::string expectedAnswer(const Exercise& exercise, std::size_t candidate) {
  const ExerciseKey& key = exercise.key();
  if (candidate >= key.size() || key.expected(candidate) == Expected::NotGraded) return "non corrig\xC3\xA9";
  if (key.expected(candidate) == Expected::Noun) {
    const std::string_view text = trimBlanks(key.teacherText(candidate));
    // The teacher's text is Windows-1252 and is empty for a noun bearing the kind's own label,
    // which is then rebuilt from the declension before conversion to UTF-8.
    return cp1252::toUtf8(text.empty() ? analysisLabel(exercise.kind(), key.declension(candidate)) : text);
  }
  // "pas un accusatif singulier".
  return "pas un " + kindInWords(exercise.kind());
}

std::string expectedAnswerTooltip(const Exercise& exercise, std::size_t candidate) {
  std::string tip = "Attendu : " + expectedAnswer(exercise, candidate);
  // The comment line is added only when the teacher wrote one.
  if (const std::string_view comment = exercise.comment(candidate); !comment.empty())
    tip += "\nCommentaire : " + std::string(comment);
  return tip;
}

std::string givenAnswer(const GridAnswer& answer) {
  if (!answer.kept) return "supprim\xC3\xA9";
  const std::string_view text = trimBlanks(answer.text);
  // A candidate kept with only blanks shows as "(vide)" rather than as nothing.
  return text.empty() ? std::string("(vide)") : cp1252::toUtf8(text);
}

std::string notGradedQuestion(std::size_t n) {
  // Plural from 2 on: 0 and 1 take the singular.
  if (n >= 2)
    return frenchCount(n) + " candidats n'ont pas de r\xC3\xA9ponse et ne seront pas corrig\xC3\xA9s. Continuer ?";
  return frenchCount(n) + " candidat n'a pas de r\xC3\xA9ponse et ne sera pas corrig\xC3\xA9. Continuer ?";
}

}  // namespace varnelio
