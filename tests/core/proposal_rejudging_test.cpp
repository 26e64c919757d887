// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's validations and deletions judge the open rows of their form
// again, in the same step as the teacher's edit, from the pre-analysis's own
// judgements (set here by hand, with a judge whose answer weight is set here).
#include "core/document/proposal_rejudging.h"

#include <gtest/gtest.h>

#include "core/document/analysis_session.h"

namespace varnelio {
namespace {

// Accusative plural candidates: Legatos ×3, Castra, Vires ×2.
constexpr const char* kLegatiText =
    "Legatos misit. Legatos vidit. Legatos audivit. Castra posuit. Vires habet. Vires auget.";

std::shared_ptr<const NounJudge> judgeWeighingAnswers() {
  JudgeModel model;
  model.weights.assign(std::size_t{1} << JudgeModel::kHashBits, 0.0f);
  model.answerWeight = 2.0f;
  model.answerShift = -0.75f;
  model.thresholds[static_cast<std::size_t>(judgeClassOf(KindId::AccPl))] = {0.01f, 0.4f, 0.9f};
  return std::make_shared<const NounJudge>(NounJudge::fromModel(model));
}

// What the pre-analysis judged of each row, before any answer.
RowJudgements preAnalysisJudgements() {
  const std::vector<std::pair<double, JudgementLevel>> table = {
      {0.30, JudgementLevel::Doubtful}, {0.30, JudgementLevel::Doubtful}, {0.005, JudgementLevel::False},
      {0.30, JudgementLevel::Doubtful}, {0.50, JudgementLevel::Probable}, {0.50, JudgementLevel::Probable}};
  RowJudgements judged;
  judged.assign(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    CandidateJudgement j;
    j.probability = table[i].first;
    j.level = table[i].second;
    j.declension = j.level == JudgementLevel::Probable ? 3 : 0;
    judged.set(i + 1, j);
  }
  return judged;
}

struct ProposalListener final : SessionListener {
  std::vector<std::size_t> analysesChanged;
  void analysisChanged(std::size_t r) override { analysesChanged.push_back(r); }
};

// A session of kLegatiText after a pre-analysis whose "faux" ("Legatos" 3) were deleted,
// with what the teacher did before it.
struct PreAnalysed {
  AnalysisSession session{KindId::AccPl, Family::New};
  ProposalListener listener;
  explicit PreAnalysed(const std::function<void(AnalysisSession&)>& before = {}) {
    session.openScan(kLegatiText, "t.txt");
    if (before) before(session);
    RowJudgements judged = preAnalysisJudgements();
    session.startRejudging(judgeWeighingAnswers(), judged);
    PreAnalysisOutcome outcome;
    for (std::size_t r = 1; r <= session.grid().candidateCount(); ++r) {
      if (const auto p = proposalOf(judged, r)) outcome.proposals.emplace_back(r, p);
      else if (judged.found(r)) outcome.falseRows.push_back(r);
    }
    session.applyPreAnalysis(outcome, 1, [] { return true; });
    session.addListener(&listener);
  }
  Proposal proposal(std::size_t r) const {
    const Proposal* p = session.grid().proposal(r);
    return p ? *p : Proposal{9, JudgementLevel::False, 0};
  }
};

const std::string kSecondDeclension = analysisLabel(analysisKind(KindId::AccPl), 2);

TEST(ProposalRejudging, AValidationMovesTheOpenRowsOfItsFormInItsOwnStep) {
  PreAnalysed s;
  ASSERT_EQ(s.session.grid().candidateCount(), 5u);  // Legatos, Legatos, Castra, Vires, Vires
  const Proposal before = s.proposal(2);
  ASSERT_EQ(before, (Proposal{0, JudgementLevel::Doubtful, 30}));
  s.session.validate(1, kSecondDeclension);
  // One answer, a noun: log-odds + 2 - 0.75, 0.30 -> 0.60, "probable" with the
  // answer's declension. The "Legatos" the pre-analysis deleted is no answer of
  // the teacher's (counted as one, it would give 0.36).
  EXPECT_EQ(s.proposal(2), (Proposal{2, JudgementLevel::Probable, 60}));
  EXPECT_EQ(s.proposal(3), (Proposal{0, JudgementLevel::Doubtful, 30}));  // "Castra": another form
  EXPECT_EQ(s.listener.analysesChanged, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(s.session.undoCaption(), "la validation de \xE2\x80\x9CLegatos\xE2\x80\x9D");
  s.session.undo();
  EXPECT_EQ(s.session.grid().analysis(1), "");
  EXPECT_EQ(s.proposal(2), before);
  EXPECT_EQ(s.session.undoCaption(), "la pr\xC3\xA9-analyse");
  s.session.redo();
  EXPECT_EQ(s.proposal(2), (Proposal{2, JudgementLevel::Probable, 60}));
  // The row's proposal comes from the pre-analysis's judgement, never from one
  // already moved: emptied again, row 1 is open, and so is row 2 as it was.
  s.session.validate(1, "");
  EXPECT_EQ(s.proposal(2), before);
  // Another text is no answer of the kind: 0.30 -> 0.17, still « douteux ».
  s.session.validate(1, "participe");
  EXPECT_EQ(s.proposal(2), (Proposal{0, JudgementLevel::Doubtful, 17}));
}

TEST(ProposalRejudging, ADeletionMovesThemAndTheUndoTakesBothBack) {
  PreAnalysed s;
  s.session.deleteRows({4});  // one "Vires": the other 0.50 -> 0.32, no label any more
  EXPECT_EQ(s.proposal(4), (Proposal{0, JudgementLevel::Doubtful, 32}));
  EXPECT_EQ(s.proposal(1), (Proposal{0, JudgementLevel::Doubtful, 30}));
  s.session.undo();
  EXPECT_EQ(s.session.grid().candidateCount(), 5u);
  EXPECT_EQ(s.proposal(5), (Proposal{3, JudgementLevel::Probable, 50}));
}

TEST(ProposalRejudging, WhatTheTeacherAnsweredBeforeThePreAnalysisCountsAtOnce) {
  PreAnalysed s([](AnalysisSession& session) {
    session.validate(1, kSecondDeclension);
    session.deleteRows({5});  // a "Vires"
  });
  EXPECT_EQ(s.proposal(2), (Proposal{2, JudgementLevel::Probable, 60}));
  EXPECT_EQ(s.proposal(4), (Proposal{0, JudgementLevel::Doubtful, 32}));
  EXPECT_EQ(s.proposal(3), (Proposal{0, JudgementLevel::Doubtful, 30}));
}

// Another text opened in the session forgets the judgements: its proposals (set
// here without a pre-analysis's judgements) stay as they are.
TEST(ProposalRejudging, AnotherTextForgetsThePreAnalysisJudgements) {
  PreAnalysed s;
  s.session.openScan(std::string(kLegatiText) + " Legatos dedit.", "u.txt");
  PreAnalysisOutcome outcome;
  outcome.proposals = {{2, Proposal{0, JudgementLevel::Doubtful, 30}}};
  s.session.applyPreAnalysis(outcome, 1, {});
  s.session.validate(1, kSecondDeclension);
  EXPECT_EQ(s.proposal(2), (Proposal{0, JudgementLevel::Doubtful, 30}));
}

}  // namespace
}  // namespace varnelio
