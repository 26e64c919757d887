// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/edit_history.h"

#include <gtest/gtest.h>

#include <random>

#include "core/analysis/analysis_kind.h"
#include "core/analysis/candidate_scan.h"

namespace varnelio {
namespace {

// Every cell of every row, the alignment mark and the proposal with them.
std::vector<std::string> rowsOf(const CandidateGrid& grid) {
  // Rows are addressed from 1 through candidateCount(), so the bound is inclusive; an empty grid
  // gives an empty list.
  std::vector<std::string> out;
  for (std::size_t r = 1; r <= grid.candidateCount(); ++r) {
    const CandidateRow row = grid.row(r);
    // The fields are joined by '|' and the mark is written as a word or nothing, so a change to
    // any one cell, or to the flag alone, makes two snapshots differ as text.
    std::string line = std::to_string(row.number) + '|' + row.sentence + '|' + row.form + '|' + row.analysis + '|' +
                       (row.analysisAlignedTopLeft ? "mark" : "");
    // A row without a proposal adds nothing to its line, so clearing a proposal with nullopt and
    // never having one look the same; the level is printed as its integer value.
    if (const Proposal* p = grid.proposal(r))
      line += "|proposal " + std::to_string(p->declension) + ' ' + std::to_string(static_cast<int>(p->level)) + ' ' +
              std::to_string(p->confidence);
    out.push_back(line);
  }
  return out;
}

// A scanned grid, which keeps no row of its own, and a grid of rows read as texts
// with numbers that do not follow the rows, as an analysis file may hold them.
struct Grids {
  // Kept beside the grids so a later test can scan the same text again into a fresh grid and
  // compare it with the edited one.
  std::string text;
  CandidateGrid scanned;
  // Filled by appending rows directly, each with its own number, sentence, form, analysis and
  // mark, with no scan behind it.
  CandidateGrid texts;
};

Grids makeGrids() {
  Grids g;
  std::string& text = g.text;
  // Forty sentences that differ by zero to two dots and by the number after servum, so the scan
  // yields well over the 50 candidates the tests assert.
  for (int s = 0; s < 40; ++s)
    text += "Puella rosam amat et dominam videt" + std::string(s % 3, '.') + " servum" + std::to_string(s) +
            " portam templum.";
  cutAndScan(text, analysisKind(KindId::AccSg), g.scanned);
  // Numbers come from i * 3 - 40, a step of three rather than one, so they do not follow row
  // indices. Only every fourth row (i = 4, 8, ...) has an analysis and the mark; the others have
  // an empty analysis and no mark.
  for (int i = 1; i <= 60; ++i)
    g.texts.appendRow(CandidateRow(i * 3 - 40, std::to_string(i), "forma" + std::to_string(i),
                                   i % 4 ? std::string() : "analysis " + std::to_string(i), i % 4 == 0));
  return g;
}

TEST(EditHistory, EachStepTakenBackAndDoneAgainGivesTheGridExactly) {
  Grids grids = makeGrids();
  // Both grids go through the same edits: one built by a scan and one built from rows given as
  // texts.
  for (CandidateGrid* grid : {&grids.scanned, &grids.texts}) {
    SCOPED_TRACE(grid->isScanned() ? "scanned" : "texts");
    // The steps below address rows up to 21 and also the last and next-to-last rows, so the grid
    // must be large enough for all of these to be distinct.
    ASSERT_GT(grid->candidateCount(), 50u);
    EditHistory history;
    // states[0] is the grid before any step, and each step appends the grid after it, so states[k]
    // is the state after k steps.
    std::vector<std::vector<std::string>> states{rowsOf(*grid)};
    // EditStep applies its edits to the grid at once; the step is handed to the history
    // afterwards, and the snapshot is taken only after the push.
    const auto step = [&](EditKind kind, auto&& edit) {
      EditStep s(kind, 1);
      edit(s);
      history.push(std::move(s));
      states.push_back(rowsOf(*grid));
    };
    // Row 5 gets an analysis with trailing spaces, and the next step clears it, so emptying an
    // analysis must also undo to the exact text.
    step(EditKind::Validation, [&](EditStep& s) { s.writeAnalyses(*grid, {{5, "1 d\xE9" "cl.  "}}); });
    step(EditKind::Validation, [&](EditStep& s) { s.writeAnalyses(*grid, {{5, ""}}); });
    // The first row and then the last are deleted; the last is found from the count after the
    // first deletion.
    step(EditKind::Deletion, [&](EditStep& s) { s.deleteRows(*grid, {1}); });
    step(EditKind::Deletion, [&](EditStep& s) { s.deleteRows(*grid, {grid->candidateCount()}); });
    // One step mixes writes, proposals and deletions. The writes do not change the count, so
    // candidateCount() names the same last row each time, and the deletions then use indices of
    // the grid as it is after the writes.
    step(EditKind::PreAnalysis, [&](EditStep& s) {
      s.writeAnalyses(*grid, {{2, "a"}, {3, "b"}, {8, "c"}, {grid->candidateCount(), "z"}});
      s.setProposals(*grid, {{7, Proposal{2, JudgementLevel::Sure, 97}},
                             {10, Proposal{3, JudgementLevel::Probable, 61}},
                             {grid->candidateCount(), Proposal{1, JudgementLevel::Probable, 55}}});
      s.deleteRows(*grid, {1, 4, 5, 6, 9, 20, 21, grid->candidateCount() - 1});
    });
    // Row 3's proposal is cleared with nullopt while its analysis is written, and row 4 gets a new
    // proposal.
    step(EditKind::AcceptProposals, [&](EditStep& s) {
      s.writeAnalyses(*grid, {{3, "accepted"}});
      s.setProposals(*grid, {{3, std::nullopt}, {4, Proposal{5, JudgementLevel::Sure, 100}}});
    });
    // Seven snapshots: the initial one plus one for each of the six steps.
    ASSERT_EQ(states.size(), 7u);
    // Makes sure the last two steps changed what rowsOf shows, so undoing them is actually
    // observed.
    EXPECT_NE(states[4], states[5]);
    EXPECT_NE(states[5], states[6]);
    // Undo walks back from the last state to the first; each undo must restore the snapshot taken
    // before that step.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
      ASSERT_TRUE(history.undo(*grid));
      EXPECT_EQ(rowsOf(*grid), states[i - 1]) << "undo to state " << i - 1;
    }
    // With every step undone there is nothing left to take back.
    EXPECT_FALSE(history.undo(*grid));
    // Redo replays the steps in their original order and must reach each recorded snapshot again.
    for (std::size_t i = 1; i < states.size(); ++i) {
      ASSERT_TRUE(history.redo(*grid));
      EXPECT_EQ(rowsOf(*grid), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(history.redo(*grid));
  }
}

// Random edits and random undos and redos, checked at every move against the states
// recorded as the steps were done.
TEST(EditHistory, RandomEditsUndosAndRedosAgreeWithTheStatesRecorded) {
  Grids grids = makeGrids();
  // A fixed seed makes the 400 moves the same on every run, so a failing move number can be
  // reproduced.
  std::mt19937 random(7);
  for (CandidateGrid* grid : {&grids.scanned, &grids.texts}) {
    EditHistory history;
    std::vector<std::vector<std::string>> states{rowsOf(*grid)};
    // at is the index in states of the grid's current state; undo and redo move it, and a new step
    // cuts off whatever lies beyond it.
    std::size_t at = 0;
    for (int move = 0; move < 400; ++move) {
      const std::size_t count = grid->candidateCount();
      // 0 tries an undo and 1 a redo. If that is not possible, and for 2 to 5, a new step is built
      // instead, and 2 deletes about one row in three instead of one in fifteen.
      const int what = static_cast<int>(random() % 6);
      if (what == 0 && history.canUndo()) {
        history.undo(*grid);
        --at;
      } else if (what == 1 && history.canRedo()) {
        history.redo(*grid);
        ++at;
      } else if (count > 0) {
        EditStep step(EditKind::PreAnalysis, 1);
        std::vector<std::pair<std::size_t, std::string>> labels;
        for (std::size_t r = 1; r <= count; ++r)
          if (random() % 5 == 0) labels.emplace_back(r, random() % 3 ? "label" + std::to_string(move) : "");
        step.writeAnalyses(*grid, labels);
        std::vector<std::pair<std::size_t, std::optional<Proposal>>> proposals;
        // About one row in four gets a proposal, or nullopt one time in three.
        for (std::size_t r = 1; r <= count; ++r)
          if (random() % 4 == 0)
            proposals.emplace_back(r, random() % 3 ? std::optional(Proposal{static_cast<std::uint8_t>(1 + r % 5),
                                                                            JudgementLevel::Sure,
                                                                            static_cast<std::uint8_t>(random() % 101)})
                                                   : std::nullopt);
        step.setProposals(*grid, proposals);
        std::vector<std::size_t> rows;
        // Deletion indices are drawn after the writes, which leave the count unchanged.
        for (std::size_t r = 1; r <= grid->candidateCount(); ++r)
          if (random() % (what == 2 ? 3 : 15) == 0) rows.push_back(r);
        step.deleteRows(*grid, rows);
        // A step that changed nothing is skipped, so states and at stay as they were.
        if (step.empty()) continue;
        history.push(std::move(step));
        // at first moves to the new state's index, states is cut to the states before it, which
        // drops any redo branch, and the new snapshot then sits at at.
        states.resize(++at);
        states.push_back(rowsOf(*grid));
        // Undoing every step returns the grid to states[0]; at is reset, but states keeps its
        // later entries, which later redos reach again.
        if (grid->candidateCount() < 10) {  // start again from the full grid
          while (history.canUndo()) history.undo(*grid);
          at = 0;
        }
      }
      // Checked after every move, including undos, redos and skipped steps.
      ASSERT_EQ(rowsOf(*grid), states[at]) << "move " << move;
    }
  }
}

TEST(EditHistory, KnowsWhetherTheGridDiffersFromTheOneSaved) {
  CandidateGrid grid = makeGrids().texts;
  EditHistory history;
  // A new history with no steps counts as unmodified.
  EXPECT_FALSE(history.modified());
  const auto validate = [&](const char* text) {
    EditStep step(EditKind::Validation, 1);
    step.writeAnalyses(grid, {{1, text}});
    history.push(std::move(step));
  };
  validate("a");
  EXPECT_TRUE(history.modified());
  history.undo(grid);
  EXPECT_FALSE(history.modified());  // back as opened
  history.redo(grid);
  // markSaved records the current position, one step in, as the saved one.
  history.markSaved();
  EXPECT_FALSE(history.modified());
  validate("b");
  // One undo brings the grid back to the saved position, so modified is false again.
  history.undo(grid);
  EXPECT_FALSE(history.modified());
  // This undo goes below the saved position; the push that follows discards the redo branch that
  // led to it.
  history.undo(grid);
  validate("c");  // the saved state can no longer come back
  EXPECT_TRUE(history.modified());
  // Position 0 holds the grid as opened, not the saved one with "a", so it still counts as
  // modified.
  history.undo(grid);
  EXPECT_TRUE(history.modified());
  // revision is read before a redo and must have grown after it.
  const std::uint64_t revision = history.revision();
  history.redo(grid);
  EXPECT_GT(history.revision(), revision);
}

TEST(EditHistory, AStepThatChangedNothingIsNotKept) {
  CandidateGrid grid = makeGrids().texts;
  EditHistory history;
  EditStep step(EditKind::Deletion, 1);
  // Row 0 and a row past the end both lie outside 1..candidateCount(), so the deletion does
  // nothing.
  step.deleteRows(grid, {0, grid.candidateCount() + 1});
  // A write past the end is ignored as well, which leaves the step empty.
  step.writeAnalyses(grid, {{grid.candidateCount() + 1, "x"}});
  EXPECT_TRUE(step.empty());
  // Pushing an empty step leaves nothing to undo.
  history.push(std::move(step));
  EXPECT_FALSE(history.canUndo());
}

TEST(CandidateGridEdits, AppliedToAFreshScanGiveTheGridBackAndRefuseWhatDoesNotFit) {
  Grids grids = makeGrids();
  CandidateGrid& grid = grids.scanned;
  // The grid is edited directly, without EditStep: an analysis, three deletions, an analysis on
  // the last row after them, and one proposal.
  grid.validate(3, "x");
  grid.deleteRows({1, 2, 7});
  grid.validate(grid.candidateCount(), "dernier");
  std::vector<std::pair<std::uint32_t, std::optional<Proposal>>> proposals{{4, Proposal{2, JudgementLevel::Sure, 90}}};
  grid.swapProposals(proposals);
  const std::string& text = grids.text;
  CandidateGrid fresh;
  cutAndScan(text, analysisKind(KindId::AccSg), fresh);
  // edits() describes the changes made to the scanned grid; applying them to a fresh scan of the
  // same text must reproduce every row, mark and proposal.
  ASSERT_TRUE(fresh.applyEdits(grid.edits()));
  EXPECT_EQ(rowsOf(fresh), rowsOf(grid));

  CandidateGrid other;
  // One more sentence gives a different scan, whose candidates the edits do not fit.
  cutAndScan(text + " Rosam vidi.", analysisKind(KindId::AccSg), other);
  const auto before = rowsOf(other);
  EXPECT_FALSE(other.applyEdits(grid.edits()));  // another text: not its candidates
  // A refused apply leaves the grid unchanged.
  EXPECT_EQ(rowsOf(other), before);
  CandidateGrid::Edits broken = grid.edits();
  // An analysis addressed to row 100000, far past the grid, makes the whole set be refused.
  broken.analyses.emplace_back(100000, "beyond");
  EXPECT_FALSE(fresh.applyEdits(broken));

  CandidateGrid texts;
  // Applying the edits of the grid built from texts to an empty grid rebuilds it, so those edits
  // carry the rows themselves.
  ASSERT_TRUE(texts.applyEdits(grids.texts.edits()));
  EXPECT_EQ(rowsOf(texts), rowsOf(grids.texts));
}

}  // namespace
}  // namespace varnelio

namespace varnelio {
namespace {

// Deleted candidates brought back come back empty at their places, between the
// rows kept, whose analyses follow them; taking the step back deletes them again.
TEST(EditHistory, DeletedCandidatesComeBackAtTheirPlacesAsOneStep) {
  CandidateGrid grid;
  cutAndScan("Rosam amo. Aquam bibo et servum video. Templum portam dominam.", analysisKind(KindId::AccSg), grid);
  // Six candidates, in text order: Rosam, Aquam, servum, Templum, portam, dominam.
  ASSERT_EQ(grid.candidateCount(), 6u);
  grid.validate(1, "A");
  grid.validate(4, "B");
  grid.validate(6, "C");
  grid.deleteRows({2, 3, 5});  // Aquam, servum, portam
  // After the deletion three rows remain: Rosam with A, Templum with B, dominam with C.
  const std::vector<std::string> pruned = rowsOf(grid);
  // Gives each row's number, form and analysis as the grid reports them, without the mark or
  // proposal.
  const auto shown = [&grid] {
    std::vector<std::string> out;
    for (std::size_t r = 1; r <= grid.candidateCount(); ++r)
      out.push_back(std::to_string(grid.number(r)) + ' ' + std::string(grid.form(r)) + ' ' +
                    std::string(grid.analysis(r)));
    return out;
  };

  // Places count the candidates of the full scan from 0. Naming place 0, which is still present,
  // changes nothing, and servum at place 2 stays deleted.
  EditStep step(EditKind::Restoration, 1);
  // Places from 0: Rosam (0) was never deleted; Aquam (1) and portam (4) come back.
  step.restoreDeleted(grid, {0, 1, 4});
  // Restored rows come back with empty analyses between the kept rows, whose analyses stay with
  // them, and all rows are numbered 1 to 5 in order.
  EXPECT_EQ(shown(), (std::vector<std::string>{"1 Rosam A", "2 Aquam ", "3 Templum B", "4 portam ", "5 dominam C"}));
  // placeOf maps a row back to its place in the full scan: row 4, portam, is place 4.
  EXPECT_EQ(grid.placeOf(4), 4u);
  const std::vector<std::string> restored = rowsOf(grid);
  // The step can be undone and redone on its own, without any history.
  step.undo(grid);
  EXPECT_EQ(rowsOf(grid), pruned);
  step.redo(grid);
  EXPECT_EQ(rowsOf(grid), restored);
}

}  // namespace
}  // namespace varnelio
