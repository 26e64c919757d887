// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise/exercise.h"

#include <algorithm>
#include <unordered_map>

#include "core/analysis/analysis_record.h"
#include "core/analysis/candidate_scan.h"
#include "core/files/fnv1a.h"
#include "core/text/trim.h"

namespace varnelio {

// ---- The key ----

void ExerciseKey::add(Expected expected, int declension, std::string_view teacherText) {
  // The new entry's candidate is its place in the key: the count of entries before it.
  const auto candidate = static_cast<std::uint32_t>(codes_.size());
  std::uint8_t code = 0;
  if (expected == Expected::NotOne) code = 1;
  // An out-of-range declension is stored as the nearest one, so 0 becomes 1 and 7 becomes 5; nouns
  // get codes 2 to 6.
  if (expected == Expected::Noun) code = static_cast<std::uint8_t>(1 + std::clamp(declension, 1, 5));
  codes_.push_back(code);
  // Only non-empty texts are stored, so textCandidates_ grows in ascending candidate order, which
  // teacherText's binary search relies on.
  if (teacherText.empty()) return;
  textCandidates_.push_back(candidate);
  texts_.append(teacherText);
  // textEnds_ holds cumulative end offsets: texts "ab" then "cde" give ends 2 and 5.
  textEnds_.push_back(static_cast<std::uint32_t>(texts_.size()));
}

Expected ExerciseKey::expected(std::size_t candidate) const {
  const std::uint8_t code = codes_[candidate];
  return code == 0 ? Expected::NotGraded : code == 1 ? Expected::NotOne : Expected::Noun;
}

int ExerciseKey::declension(std::size_t candidate) const {
  const std::uint8_t code = codes_[candidate];
  // Code 4, for example, gives declension 3; codes 0 and 1 give 0.
  return code >= 2 ? code - 1 : 0;
}

std::string_view ExerciseKey::teacherText(std::size_t candidate) const {
  const auto it = std::lower_bound(textCandidates_.begin(), textCandidates_.end(), candidate);
  if (it == textCandidates_.end() || *it != candidate) return {};
  const auto i = static_cast<std::size_t>(it - textCandidates_.begin());
  // A text begins where the previous one ends, the first at 0: with ends 2 and 5, the second text
  // is texts_[2, 5).
  const std::uint32_t begin = i ? textEnds_[i - 1] : 0;
  return std::string_view(texts_).substr(begin, textEnds_[i] - begin);
}

std::size_t ExerciseKey::notGradedCount() const {
  return static_cast<std::size_t>(std::count(codes_.begin(), codes_.end(), std::uint8_t{0}));
}

// ---- The exercise ----

Exercise::Exercise(SentenceTable text, KindId kind, std::optional<Passage> passage)
    : text_(std::move(text)), kind_(kind) {
  const auto sentences = static_cast<std::int64_t>(text_.sentenceCount());
  // Without a passage, the passage is the whole text, 1 to N.
  passage_ = {1, sentences};
  // The bounds are clamped into the text, which may leave first above last: a passage of 12 to 15
  // in a 10-sentence text becomes 10 to 10, and one of 3 to 0 holds no sentence and no candidate.
  if (passage) passage_ = {std::clamp<std::int64_t>(passage->first, 1, std::max<std::int64_t>(sentences, 1)),
                           std::clamp<std::int64_t>(passage->last, 0, sentences)};
  const AnalysisKind& k = analysisKind(kind);
  // firstCandidate_ already holds its leading 0; one entry per sentence follows, N + 1 in all.
  firstCandidate_.reserve(text_.sentenceCount() + 1);
  std::uint64_t count = 0;
  // The sentences outside the passage hold no candidate: the passage's keep their
  // numbers in the whole text.
  for (std::int64_t n = 1; n <= sentences; ++n) {
    // A sentence outside the passage repeats the previous count, so it holds no candidate while
    // keeping its place by number.
    if (n >= passage_.first && n <= passage_.last)
      scanCandidates(*text_.sentence(n), 0, k, [&](std::string_view, std::int64_t) {
        // The count stops at the most a grid holds; forms found past it are not candidates.
        if (count < CandidateGrid::kMaxCandidates) ++count;
      });
    firstCandidate_.push_back(count);
  }
}

bool Exercise::hasPassage() const {
  return passage_.first > 1 || passage_.last < static_cast<std::int64_t>(text_.sentenceCount());
}

std::uint64_t Exercise::identity() const {
  Fnv1a h;
  // The kind and both passage bounds lead the hash, ended by a newline before the text, so the
  // same text with another kind or passage gives another identity; the key, title and comments are
  // not hashed.
  const std::string head = std::to_string(kindByte(kind_)) + ' ' + std::to_string(passage_.first) + ' ' +
                           std::to_string(passage_.last) + '\n';
  h.add(head);
  h.add(text_.text());
  return h.value();
}

std::string_view Exercise::comment(std::size_t candidate) const {
  // setComments guarantees strictly ascending candidates, so a binary search finds the comment.
  const auto it = std::lower_bound(comments_.begin(), comments_.end(), candidate,
                                   [](const auto& c, std::size_t k) { return c.first < k; });
  return it != comments_.end() && it->first == candidate ? std::string_view(it->second) : std::string_view{};
}

bool Exercise::setComments(ExerciseComments comments) {
  // Each comment must name a candidate of the exercise, hold a text and come strictly after the
  // previous one, which rules out duplicates; any failure returns false before comments_ is
  // touched.
  for (std::size_t i = 0; i < comments.size(); ++i)
    if (comments[i].first >= candidateCount() || comments[i].second.empty() ||
        (i > 0 && comments[i - 1].first >= comments[i].first))
      return false;
  comments_ = std::move(comments);
  return true;
}

std::int64_t Exercise::sentenceOf(std::size_t candidate) const {
  // As firstCandidate_[0] is 0, the index of the first count above the candidate is its sentence
  // number: with counts {0, 3, 3, 7}, candidate 3 finds 7 at index 3, sentence 3, sentence 2
  // holding none.
  const auto after = std::upper_bound(firstCandidate_.begin(), firstCandidate_.end(), std::uint64_t{candidate});
  return after - firstCandidate_.begin();
}

std::string_view Exercise::formOf(std::size_t candidate) const {
  const std::int64_t n = sentenceOf(candidate);
  // k is the candidate's place within its own sentence.
  std::size_t k = candidate - firstCandidate_[static_cast<std::size_t>(n - 1)];
  std::string_view form;
  // The sentence is scanned again and the k-th form kept, so the view points into the exercise's
  // text.
  scanCandidates(*text_.sentence(n), n, kind(), [&](std::string_view word, std::int64_t) {
    if (k-- == 0) form = word;
  });
  return form;
}

// The grid receives the text, the kind and the per-sentence counts, so its places are the
// exercise's candidates.
void Exercise::scanInto(CandidateGrid& grid) const { grid.assignScan(text_, kind(), firstCandidate_); }

bool Exercise::setKey(ExerciseKey key) {
  // A key of another length is refused, so expected and declension can index the key by any
  // candidate of the exercise.
  if (key.size() != candidateCount()) return false;
  key_ = std::move(key);
  return true;
}

std::string copyFileName(std::string_view studentName, std::string_view title) {
  // Without a student name the title alone names the copy.
  std::string name = studentName.empty() ? std::string(title) : std::string(studentName) + " - " + std::string(title);
  // What a student or a teacher types may hold what no file name can.
  for (char& c : name)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20) c = '_';
  return name + ".DAT";
}

// ---- Reading an answer ----

AnswerReading readAnswer(std::string_view analysis, const AnalysisKind& kind) {
  const std::string_view text = trimBlanks(analysis);
  AnswerReading reading;
  // A blank answer stays Empty, with declension 0 and not consistent.
  if (text.empty()) return reading;
  reading.shape = AnswerReading::Shape::OtherText;
  // Only ASCII letters are upper-cased; the code's letters are ASCII anyway.
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  bool consistent = true;
  // Every 7-character window is tried, so a code may stand anywhere in the text and several codes
  // are all checked.
  for (std::size_t i = 0; i + 7 <= text.size(); ++i) {
    const std::string_view c = text.substr(i, 7);
    const char letter = upper(c[2]);
    // A code is '[', A, a declension letter A to E, two zeros and the kind's case-number letter,
    // then ']'; any window that differs is passed over.
    if (c[0] != '[' || upper(c[1]) != 'A' || letter < 'A' || letter > 'E' || c[3] != '0' || c[4] != '0' ||
        upper(c[5]) != kind.caseNumberLetter || c[6] != ']')
      continue;
    // The declension letter counts from A: "[AC00C]" gives 3.
    const int declension = letter - 'A' + 1;
    // The first code sets the declension; a later code with another one only makes the label
    // inconsistent.
    if (reading.shape == AnswerReading::Shape::Label && reading.declension != declension) consistent = false;
    if (reading.shape != AnswerReading::Shape::Label) reading.declension = declension;
    reading.shape = AnswerReading::Shape::Label;
  }
  // Text without any code of the kind is OtherText, its declension 0 and not consistent.
  if (reading.shape != AnswerReading::Shape::Label) return reading;
  // "3 décl. …": the number in front, when there is one, must say the same.
  std::size_t digits = 0;
  while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > 0 && std::stoi(std::string(text.substr(0, digits))) != reading.declension) consistent = false;
  reading.consistent = consistent;
  return reading;
}

// ---- Matching a grid to the candidates ----

namespace {

// The forms of one sentence's candidates, and where a form comes next from a
// place on. A file's form field holds 100 characters: a longer form is compared
// by them. A sentence of many candidates is indexed, so that rows that match
// nothing never make the match quadratic in the sentence.
class SentenceForms {
 public:
  void load(std::string_view sentence, const AnalysisKind& kind) {
    forms_.clear();
    index_.clear();
    // Forms are cut to the file's form width, so a row's truncated form matches its candidate.
    scanCandidates(sentence, 0, kind, [&](std::string_view form, std::int64_t) { forms_.push_back(cut(form)); });
    // Only sentences of more than kIndexFrom forms are indexed; each form's places are pushed in
    // ascending order, as the lower_bound in find needs.
    if (forms_.size() > kIndexFrom)
      for (std::uint32_t k = 0; k < forms_.size(); ++k) index_[forms_[k]].push_back(k);
  }
  // The place (from `from` on) of the next candidate of that form, or size().
  std::size_t find(std::string_view form, std::size_t from) const {
    // A small sentence is searched linearly from the given place.
    if (forms_.size() <= kIndexFrom) {
      for (std::size_t k = from; k < forms_.size(); ++k)
        if (forms_[k] == form) return k;
      return forms_.size();
    }
    const auto it = index_.find(form);
    if (it == index_.end()) return forms_.size();
    // The first place of that form at or after from.
    const auto at = std::lower_bound(it->second.begin(), it->second.end(), from);
    return at == it->second.end() ? forms_.size() : *at;
  }
  std::size_t size() const { return forms_.size(); }

 private:
  static constexpr std::size_t kIndexFrom = 32;
  static std::string_view cut(std::string_view form) { return form.substr(0, AnalysisRecord::kFormeWidth); }
  std::vector<std::string_view> forms_;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> index_;
};

// A grid scanned from the exercise's text: its rows are the candidates' places,
// less those deleted.
void visitScannedGrid(const CandidateGrid& grid, const GridAnswerVisitor& visit) {
  std::uint32_t kept = 0;
  grid.forEachPlace([&](std::uint32_t place, bool isKept, std::string_view analysis) {
    GridAnswer answer;
    answer.kept = isKept;
    // A deleted place takes the row after the last kept one, the row it would take if brought
    // back.
    answer.row = isKept ? ++kept : kept + 1;
    answer.text = analysis;
    // A scanned grid's place is the candidate number itself.
    visit(place, answer);
  });
}

}  // namespace

std::size_t forEachGridAnswer(const Exercise& exercise, const CandidateGrid& grid, const GridAnswerVisitor& visit) {
  const std::size_t count = exercise.candidateCount();
  // A scanned grid of the same candidate count is read place by place and has no unmatched rows;
  // any other grid is matched row by row below.
  if (grid.isScanned() && grid.placeCount() == count) {
    visitScannedGrid(grid, visit);
    return 0;
  }
  const auto& first = exercise.firstCandidate();
  const SentenceTable& sentences = exercise.sentences();
  SentenceForms forms;
  // 0 means no sentence loaded yet.
  std::int64_t loaded = 0;     // the sentence whose forms are loaded
  std::size_t cursor = 0;      // the next place in it a row may match
  std::size_t next = 0;        // the next candidate not yet visited
  std::uint32_t row = 0;   // the grid's row being read
  std::uint32_t kept = 0;  // the grid's row of the last candidate matched
  std::size_t unmatched = 0;
  // Candidates skipped by the rows are visited as deleted, each taking the row after the last kept
  // one.
  const auto deletedUpTo = [&](std::size_t end) {
    GridAnswer deleted;
    deleted.row = kept + 1;
    for (; next < end; ++next) visit(next, deleted);
  };
  grid.forEachRow([&](std::int64_t, std::string_view sentence, std::string_view form, std::string_view analysis) {
    ++row;
    const std::optional<std::int64_t> n = parseSentenceNumber(sentence);
    // A row whose sentence number is unreadable, below 1, beyond the text or before the loaded
    // sentence is unmatched; rows must go forward through the sentences, though several may name
    // the same one.
    if (!n || *n < std::max<std::int64_t>(loaded, 1) || static_cast<std::uint64_t>(*n) > sentences.sentenceCount()) {
      ++unmatched;
      return;
    }
    // The teacher's grid of the whole text, made into an exercise on a passage.
    if (*n < exercise.passage().first || *n > exercise.passage().last) return;
    // A new sentence reloads its forms and restarts the search at its first place.
    if (*n != loaded) {
      loaded = *n;
      forms.load(*sentences.sentence(loaded), exercise.kind());
      cursor = 0;
    }
    const std::size_t base = static_cast<std::size_t>(first[static_cast<std::size_t>(loaded - 1)]);
    // Forms beyond the most a grid holds are not candidates.
    const std::size_t inSentence =
        std::min<std::size_t>(forms.size(), static_cast<std::size_t>(first[static_cast<std::size_t>(loaded)]) - base);
    // Searching from cursor matches rows to forms in order: two rows of one repeated form take its
    // successive occurrences.
    const std::size_t k = forms.find(form, cursor);
    // An unmatched row leaves cursor and the visited candidates as they were.
    if (k >= inSentence) {
      ++unmatched;
      return;
    }
    // The sentence's candidates between the last match and this one were left out of the grid:
    // they count as deleted.
    deletedUpTo(base + k);
    GridAnswer answer;
    answer.kept = true;
    // row counts every row read, unmatched ones included, so a kept candidate's row is its row in
    // the grid.
    answer.row = kept = row;
    answer.text = analysis;
    visit(next++, answer);
    cursor = k + 1;
  });
  // Candidates after the last matched row are deleted too, so every candidate is visited exactly
  // once.
  deletedUpTo(count);
  return unmatched;
}

ExerciseKey keyFromGrid(const Exercise& exercise, const CandidateGrid& grid, std::size_t* unmatchedRows) {
  ExerciseKey key;
  key.reserve(exercise.candidateCount());
  const std::size_t unmatched = forEachGridAnswer(exercise, grid, [&](std::size_t, const GridAnswer& answer) {
    // A deleted candidate becomes not one, with no teacher text.
    if (!answer.kept) return key.addNotOne({});
    const AnswerReading reading = readAnswer(answer.text, exercise.kind());
    switch (reading.shape) {
      // Kept but blank: the teacher gave no answer and it will not be graded.
      case AnswerReading::Shape::Empty: return key.addNotGraded();
      case AnswerReading::Shape::Label: {
        const std::string_view label = trimTrailingSpaces(answer.text);
        const bool own = label == analysisLabel(exercise.kind(), reading.declension);
        // The label is stored only when it differs, trailing spaces aside, from the kind's own
        // label for its declension; an inconsistent label still gives a noun of its first code's
        // declension.
        return key.addNoun(reading.declension, own ? std::string_view{} : label);
      }
      // Kept with another text: not one, the text kept to show as the expected answer.
      case AnswerReading::Shape::OtherText: return key.addNotOne(trimTrailingSpaces(answer.text));
    }
  });
  if (unmatchedRows) *unmatchedRows = unmatched;
  return key;
}

}  // namespace varnelio
