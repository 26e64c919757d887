// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/teacher_answers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "core/morphology/latin_spelling.h"

namespace varnelio {

// The probability is clamped to [1e-9, 1 - 1e-9] so that the log-odds stay finite. It is then
// moved in log-odds space by answerWeight times nounShare plus answerShift, and mapped back
// through the logistic. For example, p = 0.5, share 1, weight 2 and shift -1 give z = 0 + 2 - 1 =
// 1, which returns about 0.731.
double probabilityWithAnswers(double probability, double nounShare, const JudgeModel& model) {
  const double p = std::clamp(probability, 1e-9, 1 - 1e-9);
  const double z = std::log(p / (1 - p)) + model.answerWeight * nounShare + model.answerShift;
  return 1 / (1 + std::exp(-z));
}

std::size_t reJudgeOpenRows(const NounJudge& judge, const AnalysisKind& kind, const std::vector<std::string_view>& forms,
                            const std::vector<TeacherAnswer>& answers, RowJudgements& rows) {
  struct Answered {
    std::size_t nouns = 0, all = 0;
    int declension = 0;
  };
  // Only the first n rows are read, n being the shortest of the three, so extra entries in a
  // longer vector are ignored.
  const std::size_t n = std::min({forms.size(), answers.size(), rows.size()});
  std::unordered_map<std::string, Answered> byForm;
  // The first pass tallies, by form key, the answered rows and how many of them are nouns; the
  // last non-zero declension among the noun answers wins.
  for (std::size_t i = 0; i < n; ++i) {
    if (answers[i].state == TeacherAnswer::State::Open) continue;
    Answered& a = byForm[latin::keyOf(forms[i])];
    ++a.all;
    if (answers[i].state == TeacherAnswer::State::Noun) {
      ++a.nouns;
      if (answers[i].declension != 0) a.declension = answers[i].declension;
    }
  }
  // With no answered row, no open row can move.
  if (byForm.empty()) return 0;
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Row numbers count from 1, while the vectors count from 0.
    const std::size_t r = i + 1;
    if (answers[i].state != TeacherAnswer::State::Open || !rows.found(r)) continue;
    const auto found = byForm.find(latin::keyOf(forms[i]));
    if (found == byForm.end()) continue;
    const Answered& a = found->second;
    CandidateJudgement j;
    j.form = forms[i];
    j.probability = probabilityWithAnswers(rows.probability(r), static_cast<double>(a.nouns) / static_cast<double>(a.all),
                                           judge.model());
    // A row ruled out by the analyser stays "faux": no answer on another row
    // makes a form what its readings cannot be.
    const JudgementLevel before = rows.level(r);
    // A row that is already False keeps False only while its own probability is at least the
    // kind's drop threshold; otherwise its level is taken afresh from the new probability.
    j.level = before == JudgementLevel::False && rows.probability(r) >= judge.thresholds(kind).drop
                  ? JudgementLevel::False
                  : levelOf(j.probability, judge.thresholds(kind));
    if (j.level == JudgementLevel::Sure || j.level == JudgementLevel::Probable)
      j.declension = rows.declension(r) != 0 ? rows.declension(r) : a.declension;
    rows.set(r, j);
    // Only level changes are counted: a probability that moves within the same level adds nothing.
    if (j.level != before) ++changed;
  }
  return changed;
}

}  // namespace varnelio
