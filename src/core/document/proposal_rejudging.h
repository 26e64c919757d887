// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's answers re-judge the pre-analysis's proposals while the teacher
// works: once a row is validated or deleted, the rows still open of the same form
// are judged again from what the teacher answered on that form
// (teacher_answers.h), and their proposals change in the same step as the
// teacher's edit, so that one undo takes back both.
//
// The pre-analysis's own judgements are kept by place in the source, as the
// judge gave them before any answer: the rows are always judged again from those,
// never from a proposal already moved by answers. A judgement depends only on the
// text, the kind and the judge, never on the rows deleted, so a later
// pre-analysis gives the same ones. The places are grouped by form once, so that
// an answer costs the rows of its form, not the whole book.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/analysis/analysis_kind.h"
#include "core/analysis/candidate_grid.h"
#include "core/morphology/noun_judge.h"
#include "core/morphology/pre_analysis.h"
#include "core/morphology/teacher_answers.h"

namespace varnelio {

// What the grid shows for a judged row: a label when it is "sûr" or "probable"
// with a declension, a « douteux » mark when it is any other row that may be a
// noun, nothing for a "faux" one (or a row not found in the text).
std::optional<Proposal> proposalOf(const RowJudgements& judged, std::size_t r);

class ProposalRejudging {
 public:
  // After a pre-analysis of `grid` (rows as they are before it applies), whose
  // judgements of each row are `judged`: keeps them, and judges again at once the
  // open rows of the forms the teacher already answered (a row validated, a row
  // deleted by hand before), so that `judged` holds what the pre-analysis proposes.
  void start(std::shared_ptr<const NounJudge> judge, const AnalysisKind& kind, const CandidateGrid& grid,
             RowJudgements& judged);
  // A grid of another text, or none: nothing is judged again until the next
  // pre-analysis.
  void stop();
  bool active() const { return judge_ != nullptr; }

  // The forms of rows (from 1) of the grid as it is before an edit answers them.
  std::vector<std::uint32_t> formsOfRows(const CandidateGrid& grid, const std::vector<std::size_t>& rows) const;
  // The rows of these forms (ascending) whose proposal changes, the grid holding
  // the teacher's answers as they are now. Only the open rows that show a proposal
  // are judged again, and they keep one: a row an answer makes unlikely shows as
  // « douteux » with its low confidence; deleting it stays the teacher's choice.
  std::vector<std::pair<std::size_t, std::optional<Proposal>>> changedProposals(
      const CandidateGrid& grid, std::vector<std::uint32_t> forms) const;

 private:
  // The places of a form as the grid holds them now: each one's row (0 when
  // deleted), the teacher's answer, and its judgement once the answers are known.
  struct FormRows {
    std::vector<std::size_t> rows;
    std::vector<TeacherAnswer> answers;
    RowJudgements judged;  // by index + 1 among the form's places
  };
  void judgeForm(const CandidateGrid& grid, std::uint32_t form, FormRows& out) const;

  std::shared_ptr<const NounJudge> judge_;
  const AnalysisKind* kind_ = nullptr;
  RowJudgements byPlace_;                 // the pre-analysis's judgements, place p at p + 1
  std::vector<std::uint32_t> formOfPlace_;
  std::vector<std::uint32_t> formStart_;    // the places of form f: placesByForm_[formStart_[f], formStart_[f + 1])
  std::vector<std::uint32_t> placesByForm_;
};

}  // namespace varnelio
