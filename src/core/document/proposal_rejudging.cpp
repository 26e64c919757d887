// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/proposal_rejudging.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "core/exercise/exercise.h"
#include "core/morphology/latin_spelling.h"

namespace varnelio {

// A row not found, or judged False, gives none. Sure or Probable with a nonzero declension gives a
// labelled proposal. Any other found row, including Sure with declension 0, gives declension 0 at
// Doubtful with the row's confidence.
std::optional<Proposal> proposalOf(const RowJudgements& judged, std::size_t r) {
  if (!judged.found(r)) return std::nullopt;
  const JudgementLevel level = judged.level(r);
  if (level == JudgementLevel::False) return std::nullopt;
  const auto declension = static_cast<std::uint8_t>(judged.declension(r));
  if ((level == JudgementLevel::Sure || level == JudgementLevel::Probable) && declension != 0)
    return Proposal{declension, level, judged.confidence(r)};
  return Proposal{0, JudgementLevel::Doubtful, judged.confidence(r)};  // a noun, but which declension?
}

namespace {

// Row r of a table of judgements, to be set into another.
CandidateJudgement judgementOf(const RowJudgements& judged, std::size_t r) {
  // Copies declension, probability and level, so that a row of one table can be set at another
  // index of another: row to place, or place to index within a form.
  CandidateJudgement j;
  j.declension = judged.declension(r);
  j.probability = judged.probability(r);
  j.level = judged.level(r);
  return j;
}

}  // namespace

// Clears all state. With judge_ null, active() is false, and formsOfRows and changedProposals
// return empty lists.
void ProposalRejudging::stop() {
  judge_.reset();
  kind_ = nullptr;
  byPlace_.assign(0);
  formOfPlace_ = {};
  formStart_ = {};
  placesByForm_ = {};
}

void ProposalRejudging::start(std::shared_ptr<const NounJudge> judge, const AnalysisKind& kind,
                              const CandidateGrid& grid, RowJudgements& judged) {
  // Always begins from a stopped state. A null judge leaves it stopped and judged untouched.
  stop();
  if (!judge) return;
  judge_ = std::move(judge);
  kind_ = &kind;
  const std::uint32_t places = grid.placeCount();
  byPlace_.assign(places);
  formOfPlace_.assign(places, 0);

  // The judgements by place, and the places kept, in row order.
  std::vector<std::uint32_t> placeOfRow;
  placeOfRow.reserve(grid.candidateCount());
  std::vector<bool> answered(places, false);
  // Places come in order, and the kept ones are the rows: the k-th kept place is row k, so
  // placeOfRow[k - 1] gives a row's place.
  grid.forEachPlace([&](std::uint32_t place, bool kept, std::string_view analysis) {
    // A place deleted before the pre-analysis was deleted by the teacher: an answer.
    if (!kept) {
      answered[place] = true;
      return;
    }
    placeOfRow.push_back(place);
    // A kept place counts as answered only when its analysis reads as something other than empty.
    answered[place] = readAnswer(analysis, kind).shape != AnswerReading::Shape::Empty;
  });
  // Judgements move from rows to places, one past the place: row 3 on place 7 lands at index 8.
  // Rows beyond judged's size, or not found, stay unset.
  for (std::size_t r = 1; r <= placeOfRow.size() && r <= judged.size(); ++r) {
    if (!judged.found(r)) continue;
    byPlace_.set(placeOfRow[r - 1] + 1, judgementOf(judged, r));
  }
  // The forms as the judge compares them, each given a number, then the places of
  // each form side by side.
  std::unordered_map<std::string, std::uint32_t> numbers;
  std::vector<std::uint32_t> counts;
  for (std::uint32_t place = 0; place < places; ++place) {
    // keyOf turns each form into the key the judge compares, so forms with the same key share a
    // number. Numbers are given in order of first appearance.
    const auto [it, added] =
        numbers.try_emplace(latin::keyOf(grid.formAt(place)), static_cast<std::uint32_t>(counts.size()));
    if (added) counts.push_back(0);
    formOfPlace_[place] = it->second;
    ++counts[it->second];
  }
  // A counting sort: formStart_ is the running sum of counts (counts 2, 1, 3 give 0, 2, 3, 6).
  // next starts at each form's offset, so each form's places are listed in ascending order.
  formStart_.assign(counts.size() + 1, 0);
  for (std::size_t f = 0; f < counts.size(); ++f) formStart_[f + 1] = formStart_[f] + counts[f];
  placesByForm_.assign(places, 0);
  std::vector<std::uint32_t> next(formStart_.begin(), formStart_.end() - 1);
  for (std::uint32_t place = 0; place < places; ++place) placesByForm_[next[formOfPlace_[place]]++] = place;

  // The rows the teacher answered before re-judge the open rows of their forms now.
  std::vector<bool> done(counts.size(), false);
  FormRows form;
  // Each form is judged once, at its first answered place. Forms with no answered place keep the
  // pre-analysis judgements already in judged.
  for (std::uint32_t place = 0; place < places; ++place) {
    const std::uint32_t f = formOfPlace_[place];
    if (!answered[place] || done[f]) continue;
    done[f] = true;
    judgeForm(grid, f, form);
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
      const std::size_t r = form.rows[i];
      // Only rows still open, found by the judge and within judged are overwritten. Deleted places
      // (row 0) and answered rows keep what they had.
      if (r == 0 || form.answers[i].state != TeacherAnswer::State::Open || !form.judged.found(i + 1) || r > judged.size())
        continue;
      judged.set(r, judgementOf(form.judged, i + 1));
    }
  }
}

void ProposalRejudging::judgeForm(const CandidateGrid& grid, std::uint32_t form, FormRows& out) const {
  // Uses the grouping built by start, so form must be below formStart_.size() - 1. The work covers
  // that form's places only.
  const std::uint32_t begin = formStart_[form], end = formStart_[form + 1];
  const std::size_t n = end - begin;
  out.rows.assign(n, 0);
  out.answers.assign(n, {});
  out.judged.assign(n);
  std::vector<std::string_view> forms(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t place = placesByForm_[begin + i];
    forms[i] = grid.formAt(place);
    // Each place starts from the pre-analysis judgement kept by place, never from a proposal the
    // grid shows now.
    const bool judgedBefore = byPlace_.found(place + 1);
    if (judgedBefore) out.judged.set(i + 1, judgementOf(byPlace_, place + 1));
    const std::size_t r = grid.rowAt(place);
    out.rows[i] = r;
    TeacherAnswer& answer = out.answers[i];
    if (r == 0) {
      // A row the pre-analysis judged "faux", once deleted (by it, or by the
      // teacher agreeing), says nothing the judge did not know: no answer.
      if (!(judgedBefore && byPlace_.level(place + 1) == JudgementLevel::False))
        answer.state = TeacherAnswer::State::NotNoun;
      continue;
    }
    // A label is taken as a noun with its declension, and other text as not a noun. Any other
    // reading leaves the answer as it was assigned above.
    const AnswerReading reading = readAnswer(grid.analysis(r), *kind_);
    if (reading.shape == AnswerReading::Shape::Label) {
      answer.state = TeacherAnswer::State::Noun;
      answer.declension = static_cast<std::uint8_t>(reading.declension);
    } else if (reading.shape == AnswerReading::Shape::OtherText) {
      answer.state = TeacherAnswer::State::NotNoun;
    }
  }
  // The judge revises out.judged for the form's places from their forms and the teacher's answers.
  reJudgeOpenRows(*judge_, *kind_, forms, out.answers, out.judged);
}

// Must be called before the edit, while row numbers still point at the places being answered. Rows
// outside 1..candidateCount are skipped, and any duplicates are removed by changedProposals.
std::vector<std::uint32_t> ProposalRejudging::formsOfRows(const CandidateGrid& grid,
                                                          const std::vector<std::size_t>& rows) const {
  std::vector<std::uint32_t> forms;
  if (!active()) return forms;
  for (const std::size_t r : rows) {
    if (r < 1 || r > grid.candidateCount()) continue;
    const std::uint32_t place = grid.placeOf(r);
    if (place < formOfPlace_.size()) forms.push_back(formOfPlace_[place]);
  }
  return forms;
}

std::vector<std::pair<std::size_t, std::optional<Proposal>>> ProposalRejudging::changedProposals(
    const CandidateGrid& grid, std::vector<std::uint32_t> forms) const {
  std::vector<std::pair<std::size_t, std::optional<Proposal>>> changed;
  if (!active()) return changed;
  std::sort(forms.begin(), forms.end());
  // Duplicates are removed so that each form is judged once.
  forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
  FormRows form;
  for (const std::uint32_t f : forms) {
    judgeForm(grid, f, form);
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
      const std::size_t r = form.rows[i];
      if (r == 0 || form.answers[i].state != TeacherAnswer::State::Open || !form.judged.found(i + 1)) continue;
      const Proposal* shown = grid.proposal(r);
      // A row showing no proposal is skipped, so re-judging never adds a proposal where there was
      // none.
      if (!shown) continue;
      // A row judged False falls back to a doubtful proposal with its confidence, so a shown
      // proposal is changed but never removed.
      Proposal now = proposalOf(form.judged, i + 1)
                         .value_or(Proposal{0, JudgementLevel::Doubtful, form.judged.confidence(i + 1)});
      if (!(now == *shown)) changed.emplace_back(r, now);
    }
  }
  // The rows of different forms are merged into one ascending list.
  std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return changed;
}

}  // namespace varnelio
