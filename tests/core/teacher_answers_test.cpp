// SPDX-License-Identifier: GPL-3.0-or-later
// The rows still open judged again from the teacher's answers on the other rows
// of their form, with a judge whose answer weight is set here.
#include "core/morphology/teacher_answers.h"

#include <gtest/gtest.h>

namespace varnelio {
namespace {

NounJudge judgeWithAnswerWeight() {
  JudgeModel model;
  model.weights.assign(std::size_t{1} << JudgeModel::kHashBits, 0.0f);
  model.answerWeight = 2.0f;
  model.answerShift = -0.75f;
  model.thresholds[static_cast<std::size_t>(judgeClassOf(KindId::AccPl))] = {0.01f, 0.4f, 0.9f};
  return NounJudge::fromModel(model);
}

using State = TeacherAnswer::State;

struct Row {
  std::string_view form;
  double probability;
  JudgementLevel level;
  int declension;
  TeacherAnswer answer;
};

// The rows after reJudgeOpenRows, and how many changed level.
std::pair<RowJudgements, std::size_t> reJudged(const std::vector<Row>& table) {
  const NounJudge judge = judgeWithAnswerWeight();
  RowJudgements rows;
  rows.assign(table.size());
  std::vector<std::string_view> forms;
  std::vector<TeacherAnswer> answers;
  for (std::size_t i = 0; i < table.size(); ++i) {
    rows.set(i + 1, {table[i].form, "", table[i].declension, table[i].probability, table[i].level});
    forms.push_back(table[i].form);
    answers.push_back(table[i].answer);
  }
  const std::size_t changed = reJudgeOpenRows(judge, analysisKind(KindId::AccPl), forms, answers, rows);
  return {std::move(rows), changed};
}

TEST(TeacherAnswers, AnOpenRowFollowsTheAnswersOnItsForm) {
  const auto [rows, changed] = reJudged({
      {"legatos", 0.95, JudgementLevel::Sure, 2, {State::Noun, 2}},
      {"Legatos", 0.30, JudgementLevel::Doubtful, 0, {}},      // the same form with a capital: now probable, 2nd decl.
      {"castra", 0.30, JudgementLevel::Doubtful, 0, {}},       // no answer on its form: as it was
      {"uires", 0.50, JudgementLevel::Probable, 3, {State::NotNoun, 0}},
      {"vires", 0.50, JudgementLevel::Probable, 3, {}},        // "uires" deleted: now doubtful
      {"uirum", 0.50, JudgementLevel::Probable, 2, {State::Noun, 2}},
      {"uirum", 0.50, JudgementLevel::Probable, 2, {State::NotNoun, 0}},
      {"virum", 0.40, JudgementLevel::Probable, 2, {}},        // one answer each way: a little likelier
      {"hostium", 0.20, JudgementLevel::False, 0, {}},         // ruled out by its readings
      {"hostium", 0.90, JudgementLevel::Sure, 2, {State::Noun, 3}},
  });
  EXPECT_EQ(changed, 2u);
  EXPECT_EQ(rows.level(2), JudgementLevel::Probable);
  EXPECT_EQ(rows.declension(2), 2);
  EXPECT_NEAR(rows.probability(2), 0.60, 0.01);
  EXPECT_EQ(rows.level(3), JudgementLevel::Doubtful);
  EXPECT_NEAR(rows.probability(3), 0.30, 0.001);
  EXPECT_EQ(rows.level(5), JudgementLevel::Doubtful);
  EXPECT_NEAR(rows.probability(5), 0.32, 0.01);
  EXPECT_NEAR(rows.probability(8), 0.46, 0.01);
  EXPECT_EQ(rows.level(8), JudgementLevel::Probable);
  EXPECT_EQ(rows.level(9), JudgementLevel::False);
  // The answered rows stay as the teacher left them.
  EXPECT_EQ(rows.level(1), JudgementLevel::Sure);
  EXPECT_EQ(rows.level(4), JudgementLevel::Probable);
}

TEST(TeacherAnswers, NoAnswerChangesNothing) {
  const auto [rows, changed] = reJudged({{"legatos", 0.30, JudgementLevel::Doubtful, 0, {}},
                                         {"legatos", 0.70, JudgementLevel::Probable, 2, {}}});
  EXPECT_EQ(changed, 0u);
  EXPECT_NEAR(rows.probability(1), 0.30, 0.001);
  EXPECT_NEAR(rows.probability(2), 0.70, 0.001);
}

}  // namespace
}  // namespace varnelio
