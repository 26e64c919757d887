// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's own answers teach the pre-analysis: a row the teacher
// validated as a noun of the window's kind, or deleted, says how the same form
// reads elsewhere in the text ("legatis" validated as a dative plural makes the
// other "legatis" of the text likelier datives). The rows still open are judged
// again from the share of the answered rows of their form that are such nouns:
// their log-odds move by the judge's answer weight times that share, plus its
// shift, both fitted by cross-validation when juge.dat was learnt (the other
// occurrences of a form in a passage of the treebanks standing for the
// answered rows).
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/analysis/analysis_kind.h"
#include "core/morphology/noun_judge.h"
#include "core/morphology/pre_analysis.h"

namespace varnelio {

// How the teacher left a row in the window of one kind.
struct TeacherAnswer {
  enum class State : std::uint8_t { Open, Noun, NotNoun };
  State state = State::Open;
  // For a row validated with a label of the kind: its declension (1 to 5), which
  // an open row of the same form that becomes labelled takes when it has none.
  std::uint8_t declension = 0;
};

// A row's probability once the answered rows of its form are known:
// `nounShare` of them are nouns of the kind.
double probabilityWithAnswers(double probability, double nounShare, const JudgeModel& model);

// Judges again every open row whose form has answered rows: its probability, its
// level by the kind's thresholds and, when it is now "sûr" or "probable" without
// a declension, the declension of the answered rows of its form. `forms` and
// `answers` are by row, in the order of `rows` (row r at index r - 1); forms are
// compared as the judge compares them (lower case, u for v, i for j). Rows not
// found in the text and answered rows are left as they are. Returns how many
// rows changed level.
//
// The window calls it after each answer of the teacher, as one step with it
// (undone with it), or once after the pre-analysis of a grid whose rows the
// teacher answered before.
std::size_t reJudgeOpenRows(const NounJudge& judge, const AnalysisKind& kind, const std::vector<std::string_view>& forms,
                            const std::vector<TeacherAnswer>& answers, RowJudgements& rows);

}  // namespace varnelio
