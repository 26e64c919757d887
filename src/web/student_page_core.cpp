// SPDX-License-Identifier: GPL-3.0-or-later
// The student's page's core: what the page asks of the exercise, as C functions
// that the page's script calls once the core is compiled to WebAssembly. Every
// rule (the scan, the labels, the copy, the correction) is the core's; the page
// only shows what these return and hands back what the student gave.
//
// Texts cross as UTF-8 strings that end in a zero byte; a returned string lives
// until the next call that returns one. Forms are counted from 0 in the order the
// page asks them: the graded candidates, in scan order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/analysis/analysis_annex.h"
#include "core/analysis/analysis_file.h"
#include "core/analysis/candidate_grid.h"
#include "core/exercise/correction.h"
#include "core/exercise/exercise_file.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"

namespace varnelio {
namespace {

// A form's place: the sentence it is shown in (from 0, among those shown), and
// where it lies in that sentence's text, counted in the page's characters (each
// byte of Windows-1252 is one UTF-16 unit in the browser).
struct FormPlace {
  std::uint32_t candidate = 0;
  std::uint32_t shownSentence = 0;
  std::uint32_t start = 0;
  std::uint32_t end = 0;
};

struct PageState {
  Exercise exercise;
  std::vector<FormPlace> forms;
  std::vector<std::int64_t> shownSentences;  // sentence numbers, from 1
  // What the student gave, form by form (Windows-1252); deleted forms are « Pas un nom ».
  std::vector<std::string> answers;
  std::vector<bool> deleted;
  std::vector<GradedCandidate> graded;  // the last correction, in form order
  std::string copy;                     // the last copy written
  std::string text;                     // the string last returned
};

PageState& page() {
  static PageState state;
  return state;
}

const char* give(std::string text) {
  page().text = std::move(text);
  return page().text.c_str();
}

// The passage's sentences are shown, each graded form placed in its sentence.
void placeForms(PageState& s, std::string_view graded) {
  const Exercise& e = s.exercise;
  const std::int64_t first = e.passage().first;
  for (std::int64_t n = first; n <= e.passage().last; ++n) s.shownSentences.push_back(n);
  for (std::size_t c = 0; c < e.candidateCount() && c < graded.size(); ++c) {
    if (!graded[c]) continue;
    const std::int64_t n = e.sentenceOf(c);
    const std::string_view sentence = *e.sentences().sentence(n);
    const std::string_view form = e.formOf(c);
    const auto start = static_cast<std::uint32_t>(form.data() - sentence.data());
    s.forms.push_back({static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(n - first), start,
                       start + static_cast<std::uint32_t>(form.size())});
  }
  s.answers.assign(s.forms.size(), {});
  s.deleted.assign(s.forms.size(), false);
}

bool isForm(int form) { return form >= 0 && static_cast<std::size_t>(form) < page().forms.size(); }

// The student's grid: the scan of the exercise's passage, each answer written into its row,
// then the deleted rows taken out, as the window's grid would hold them.
CandidateGrid studentGrid(const PageState& s) {
  CandidateGrid grid;
  s.exercise.scanInto(grid);
  std::vector<std::size_t> deletedRows;
  for (std::size_t f = 0; f < s.forms.size(); ++f) {
    const std::size_t row = std::size_t{s.forms[f].candidate} + 1;
    if (s.deleted[f]) deletedRows.push_back(row);
    else if (!s.answers[f].empty()) grid.validate(row, s.answers[f]);
  }
  grid.deleteRows(deletedRows);
  return grid;
}

}  // namespace
}  // namespace varnelio

using namespace varnelio;

extern "C" {

// Opens the exercise's bytes with one byte a candidate (1: graded). 0 when it
// opens; otherwise page_problem() says why.
int page_open(const std::uint8_t* exercise, int exerciseSize, const std::uint8_t* graded, int gradedSize) {
  PageState& s = page();
  s = PageState{};
  auto decoded = decodeExercise(std::string(reinterpret_cast<const char*>(exercise), static_cast<std::size_t>(exerciseSize)));
  if (auto* problem = std::get_if<ExerciseFileProblem>(&decoded)) {
    s.text = describe(*problem);
    return 1;
  }
  s.exercise = std::move(std::get<Exercise>(decoded));
  if (static_cast<std::size_t>(gradedSize) != s.exercise.candidateCount()) {
    s.text = describe(ExerciseFileProblem::TextAndKeyDisagree);
    return 1;
  }
  placeForms(s, std::string_view(reinterpret_cast<const char*>(graded), static_cast<std::size_t>(gradedSize)));
  return 0;
}

const char* page_problem() { return page().text.c_str(); }

// The exercise's identity in hexadecimal: what the browser keeps the answers
// under, so that every page of the same exercise finds them.
const char* page_identity() {
  std::string hex(16, '0');
  std::uint64_t id = page().exercise.identity();
  for (int i = 15; i >= 0; --i, id >>= 4) hex[static_cast<std::size_t>(i)] = "0123456789abcdef"[id & 15];
  return give(std::move(hex));
}

// The exercise's title, the teacher's (empty when none).
const char* page_title() { return give(page().exercise.title()); }
// « Accusatif singulier »: what the forms are asked about.
const char* page_kind_title() { return give(std::string(page().exercise.kind().title)); }

// « 24 formes à analyser »
const char* page_count_line() {
  return give(frenchCount(page().forms.size(), "forme \xC3\xA0 analyser", "formes \xC3\xA0 analyser"));
}

int page_form_count() { return static_cast<int>(page().forms.size()); }
int page_sentence_count() { return static_cast<int>(page().shownSentences.size()); }
// The sentence's number in the text, from 1.
int page_sentence_number(int shown) { return static_cast<int>(page().shownSentences.at(static_cast<std::size_t>(shown))); }
const char* page_sentence_text(int shown) {
  const PageState& s = page();
  return give(cp1252::toUtf8(*s.exercise.sentences().sentence(s.shownSentences.at(static_cast<std::size_t>(shown)))));
}
int page_form_sentence(int form) { return isForm(form) ? static_cast<int>(page().forms[form].shownSentence) : -1; }
int page_form_start(int form) { return isForm(form) ? static_cast<int>(page().forms[form].start) : -1; }
int page_form_end(int form) { return isForm(form) ? static_cast<int>(page().forms[form].end) : -1; }
// The candidate's place in the scan: what the page keeps the answers by.
int page_form_candidate(int form) { return isForm(form) ? static_cast<int>(page().forms[form].candidate) : -1; }

// The kind's labels, declension 1 to 5: « 1 décl. acc. sg. [AA00C] ».
const char* page_label(int declension) {
  if (declension < 1 || declension > 5) return give({});
  return give(cp1252::toUtf8(analysisLabel(page().exercise.kind(), declension)));
}

// What the student gave: an analysis (empty clears it), or the form deleted.
void page_set_answer(int form, const char* utf8) {
  if (!isForm(form)) return;
  page().answers[form] = cp1252::fromUtf8(utf8);
  page().deleted[form] = false;
}
void page_set_deleted(int form) {
  if (!isForm(form)) return;
  page().answers[form].clear();
  page().deleted[form] = true;
}

// The copy handed in, named: the bytes the window saves for a student, the
// records then the annex with the name and the exercise's identity. Returns its
// size; page_copy_bytes() points at it.
int page_write_copy(const char* studentName) {
  PageState& s = page();
  s.copy = encodeAnalysisFile(studentGrid(s), AnalysisAnnex{studentName, s.exercise.identity(), s.exercise.title(), {}});
  return static_cast<int>(s.copy.size());
}
// The copy's file name, as the window proposes it: « NOM - titre.DAT », the kind
// standing for a title the exercise lacks.
const char* page_copy_file_name(const char* studentName) {
  const Exercise& e = page().exercise;
  return give(copyFileName(studentName, e.title().empty() ? kindInWords(e.kind()) : e.title()));
}
const std::uint8_t* page_copy_bytes() { return reinterpret_cast<const std::uint8_t*>(page().copy.data()); }

// Whether the page holds the key: only when the teacher let it correct.
int page_can_correct() { return page().exercise.key().gradedCount() > 0 ? 1 : 0; }

// Grades the answers given; page_verdict, page_expected and page_summary then
// tell the result.
void page_correct() {
  PageState& s = page();
  s.graded.assign(s.forms.size(), GradedCandidate{});
  if (!page_can_correct()) return;
  const Correction c = correct(s.exercise, studentGrid(s));
  std::size_t f = 0;
  for (const GradedCandidate& g : c.candidates) {
    while (f < s.forms.size() && s.forms[f].candidate < g.candidate) ++f;
    if (f < s.forms.size() && s.forms[f].candidate == g.candidate) s.graded[f] = g;
  }
}
// 0 right, 1 a wrong analysis, 2 a noun deleted, 3 a false candidate kept.
int page_verdict(int form) {
  if (!isForm(form) || page().graded.size() != page().forms.size()) return -1;
  return static_cast<int>(page().graded[form].verdict);
}
// « Attendu : 3 décl. acc. sg. [AC00C] », and the teacher's comment on a line of
// its own when there is one.
const char* page_expected(int form) {
  if (!isForm(form) || !page_can_correct()) return give({});
  return give(expectedAnswerTooltip(page().exercise, page().forms[form].candidate));
}
const char* page_summary() {
  PageState& s = page();
  if (!page_can_correct()) return give({});
  return give(summaryLine(correct(s.exercise, studentGrid(s))));
}

}  // extern "C"
