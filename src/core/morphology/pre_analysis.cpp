// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/pre_analysis.h"

#include <algorithm>
#include <cmath>

#include "core/morphology/latin_spelling.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"
#include "core/text/text_words.h"

namespace varnelio {

namespace {

// "-que" joined to a word is a word of its own for the tagger ("rosamque": "rosam"
// and "que"), but "atque", "quisque" and "itaque" are words in themselves.
bool endsWithQue(std::string_view w) { return w.size() >= 5 && cp1252::equalsIgnoringCase(w.substr(w.size() - 3), "que"); }

}  // namespace

// Only ";", ":", "?" or "!" in the text between two words opens a clause, so a comma or a space
// alone leaves the next word in the same clause.
bool opensClause(std::string_view gap) { return gap.find_first_of(";:?!") != std::string_view::npos; }

// True only when the word ends in "que" after at least two other letters, has readings, and the
// form without "que" has readings that include every reading of the whole word; "rosamque"
// qualifies when "rosam" yields all its readings. `scratch` is overwritten with the stem's
// readings.
bool hasEncliticQue(const LatinAnalyser& analyser, std::string_view word, const std::vector<Analysis>& analyses,
                    std::vector<Analysis>& scratch) {
  if (!endsWithQue(word) || analyses.empty()) return false;
  analyser.analyse(word.substr(0, word.size() - 3), scratch);
  return !scratch.empty() && std::all_of(analyses.begin(), analyses.end(), [&](const Analysis& a) {
    return std::find(scratch.begin(), scratch.end(), a) != scratch.end();
  });
}

// A category beginning with "n" and ending in a space and a digit from 1 to 5 gives that digit: "n
// 3" gives 3. Any other category gives 0, including "n" alone or "n 7".
int declensionOfCategory(std::string_view category) {
  if (category.size() < 2 || !category.starts_with("n")) return 0;
  const char last = category.back();
  return last >= '1' && last <= '5' && category[category.size() - 2] == ' ' ? last - '0' : 0;
}

// Looks only at the last four letters, lowercased, and the order of the tests decides: "rerum"
// meets "erum" first and gives 5, "rosarum" gives 1 through "arum", "dominorum" gives 2 through
// "orum". Any ending left over, or an empty form, gives 3.
int declensionOfEnding(std::string_view form) {
  const std::string w = cp1252::toLower(form.substr(form.size() > 4 ? form.size() - 4 : 0));
  const auto ends = [&](std::string_view e) { return w.size() >= e.size() && w.compare(w.size() - e.size(), e.size(), e) == 0; };
  if (ends("ei") || ends("erum") || ends("ebus")) return 5;
  if (ends("uum") || ends("ui") || ends("ubus") || ends("u")) return 4;
  if (ends("arum") || ends("am") || ends("ae") || ends("as") || ends("a")) return 1;
  if (ends("orum") || ends("us") || ends("um") || ends("os") || ends("i") || ends("o") || ends("is")) return 2;
  return 3;
}

PreAnalyser::PreAnalyser(const LatinAnalyser& analyser, const ContextualTagger& tagger, const NounJudge& judge)
    : analyser_(analyser), tagger_(tagger), judge_(judge), features_(analyser, tagger, judge.model().rawCounts) {}

// Among the noun readings of the kind's case and number, takes the declension of the one the
// tagger gives the highest posterior. A reading without a posterior counts as 0, which still beats
// the starting -1, so the first such reading is always taken if no other is likelier.
int PreAnalyser::declensionAsKind(const TaggedWord& t, const AnalysisKind& kind, std::string_view form) const {
  int declension = 0;
  double best = -1;
  bool any = false;
  for (std::size_t i = 0; i < t.analyses.size(); ++i) {
    const Analysis& a = t.analyses[i];
    if (a.lemma == Analysis::kRomanNumeral || a.lemma >= analyser_.lemmaCount()) continue;
    if (analyser_.partOfSpeech(a.lemma) != PartOfSpeech::Noun) continue;
    if (kindOf(analyser_.caseOf(a), analyser_.numberOf(a)) != kind.id) continue;
    const double p = i < t.posterior.size() ? t.posterior[i] : 0.0;
    any = true;
    if (p > best) {
      best = p;
      declension = declensionOfCategory(analyser_.category(a.lemma));
    }
  }
  // A word the analyser does not read as such a noun (an unknown name): its ending.
  return any && declension != 0 ? declension : declensionOfEnding(form);
}

// Readings are cached by the exact text of the form, so case matters. When 50000 forms are held,
// the whole cache is emptied rather than trimmed, so a reference returned earlier must not be kept
// across a later call.
const PreAnalyser::WordFacts& PreAnalyser::factsOf(std::string_view word) {
  constexpr std::size_t kMostWords = 50000;
  std::string key(word);
  if (const auto found = recent_.find(key); found != recent_.end()) return found->second;
  if (recent_.size() >= kMostWords) recent_.clear();
  WordFacts facts;
  analyser_.analyse(word, facts.analyses);
  facts.enclitic = hasEncliticQue(analyser_, word, facts.analyses, stripped_);
  return recent_.emplace(std::move(key), std::move(facts)).first->second;
}

// The steps must run in this order: the tagger needs the readings, and the features read the
// tagger's posteriors. `out` holds one judgement per candidate, in the order of the sentence's
// words.
void PreAnalyser::judgeSentence(std::string_view sentence, const AnalysisKind& kind,
                                std::vector<CandidateJudgement>& out) {
  out.clear();
  // Nothing to tag where the scan finds no candidate.
  if (!cutWords(sentence, kind)) return;
  analyseWords();
  tagger_.tag(analyser_, words_);
  const SentenceFeatures& features = features_.read(forms_, words_);
  for (std::size_t k = 0; k < forms_.size(); ++k)
    if (isCandidate(forms_[k], kind)) out.push_back(judgeWord(features, k, kind));
}

// `words_` only grows and is reused across sentences, so earlier entries are reset here. `forms_`
// holds views into `sentence`, which must outlive the judging.
bool PreAnalyser::cutWords(std::string_view sentence, const AnalysisKind& kind) {
  bool any = false;
  forms_.clear();
  forEachWord(sentence, [&](std::string_view w, std::string_view gap) {
    if (forms_.size() == words_.size()) words_.emplace_back();
    TaggedWord& t = words_[forms_.size()];
    t.clauseStart = opensClause(gap);
    t.enclitic = false;
    forms_.push_back(w);
    any = any || isCandidate(w, kind);
  });
  return any;
}

void PreAnalyser::analyseWords() {
  // Drops the words left over from a longer earlier sentence.
  words_.resize(forms_.size());
  for (std::size_t k = 0; k < forms_.size(); ++k) {
    const WordFacts& facts = factsOf(forms_[k]);
    words_[k].analyses = facts.analyses;
    words_[k].enclitic = facts.enclitic;
  }
}

// A word that is neither "sûr" nor "probable" keeps declension 0 and an empty label.
CandidateJudgement PreAnalyser::judgeWord(const SentenceFeatures& features, std::size_t k, const AnalysisKind& kind) {
  CandidateJudgement j{forms_[k], {}, 0, 0.0, JudgementLevel::Doubtful};
  features.of(k, wordFeatures_);
  j.probability = judge_.model().probabilities(wordFeatures_)[static_cast<std::size_t>(judgeClassOf(kind.id))];
  j.level = levelOf(j.probability, judge_.thresholds(kind));
  // The judge weighs; the analyser knows. A word whose every reading is of another
  // case or number is no candidate, however its context reads.
  if (!features.mayBeOfKind(k, kind.id)) j.level = JudgementLevel::False;
  if (j.level == JudgementLevel::Sure || j.level == JudgementLevel::Probable) {
    j.declension = declensionAsKind(words_[k], kind, forms_[k]);
    j.label = analysisLabel(kind, j.declension);
  }
  return j;
}

namespace {

// The one pass over the rows: each row's sentence judged once, when its first row
// comes, and each row matched to the next judgement of its form there.
bool forEachJudgedRow(PreAnalyser& judge, const SentenceTable& sentences, const CandidateGrid& grid,
                      const AnalysisKind& kind,
                      const std::function<bool(std::size_t done, std::size_t total)>& progress,
                      const std::function<void(std::size_t r, const CandidateJudgement& judged)>& found) {
  const std::size_t total = grid.candidateCount();
  std::vector<CandidateJudgement> judged;
  // Makes sure the first row always starts a new sentence.
  std::string lastSentence = "\n";  // no sentence number is that
  std::size_t next = 0;               // the first candidate of the sentence not yet matched
  std::size_t r = 0;
  bool going = true;
  grid.forEachRow([&](std::int64_t, std::string_view sentence, std::string_view form, std::string_view) {
    if (!going) return;
    // Progress is asked before `r` is counted, every 256 rows from the first. Returning false
    // stops the pass and makes it return false.
    if (r % 256 == 0 && progress && !progress(r, total)) {
      going = false;
      return;
    }
    // From here `r` is the 1-based number of the row, which the callbacks turn into index r - 1.
    ++r;
    // When a sentence's rows are not consecutive, the sentence is judged again each time it comes
    // back. If its number does not parse or the sentence is not in the table, none of its rows is
    // matched.
    if (sentence != lastSentence) {
      lastSentence.assign(sentence);
      judged.clear();
      next = 0;
      if (const auto n = parseSentenceNumber(sentence))
        if (const auto text = sentences.sentence(*n)) judge.judgeSentence(*text, kind, judged);
    }
    // Matching resumes after the last match, so two rows with the same form in one sentence take
    // its first and second judgements. A row whose form is not found gets no callback.
    for (std::size_t k = next; k < judged.size(); ++k)
      if (judged[k].form == form) {
        found(r, judged[k]);
        next = k + 1;
        break;
      }
  });
  if (going && progress) going = progress(total, total);
  return going;
}

}  // namespace

bool judgeRows(PreAnalyser& judge, const SentenceTable& sentences, const CandidateGrid& grid,
               const AnalysisKind& kind, std::vector<RowJudgement>& out,
               const std::function<bool(std::size_t done, std::size_t total)>& progress) {
  // Rows that are never matched keep the default judgement, with `found` false.
  out.assign(grid.candidateCount(), RowJudgement{});
  return forEachJudgedRow(judge, sentences, grid, kind, progress, [&](std::size_t r, const CandidateJudgement& j) {
    RowJudgement& row = out[r - 1];
    row.found = true;
    row.declension = static_cast<std::uint8_t>(j.declension);
    row.level = j.level;
    row.probability = static_cast<float>(j.probability);
  });
}

bool judgeRows(PreAnalyser& judge, const SentenceTable& sentences, const CandidateGrid& grid,
               const AnalysisKind& kind, RowJudgements& out,
               const std::function<bool(std::size_t done, std::size_t total)>& progress) {
  out.assign(grid.candidateCount());
  return forEachJudgedRow(judge, sentences, grid, kind, progress,
                          [&](std::size_t r, const CandidateJudgement& j) { out.set(r, j); });
}

void RowJudgements::assign(std::size_t rows) {
  // Sized exactly, and given back whole when smaller than before.
  confidence_ = std::vector<std::uint8_t>(rows, 0);
  facts_ = std::vector<std::uint8_t>(rows, static_cast<std::uint8_t>(JudgementLevel::Doubtful));
}

void RowJudgements::set(std::size_t r, const CandidateJudgement& judged) {
  // Stored as a whole percentage: a probability of 0.874 becomes 87, and values outside 0 to 1 are
  // clamped first.
  confidence_[r - 1] = static_cast<std::uint8_t>(std::lround(std::clamp(judged.probability, 0.0, 1.0) * 100));
  // A declension outside 0 to 5 is stored as 0, so it fits its bits in the byte beside the level
  // and the found flag.
  const int declension = judged.declension >= 0 && judged.declension <= 5 ? judged.declension : 0;
  facts_[r - 1] = static_cast<std::uint8_t>((static_cast<int>(judged.level) & kLevelMask) | kFound |
                                            (declension << kDeclensionShift));
}

std::string RowJudgements::label(std::size_t r, const AnalysisKind& kind) const {
  // A row with declension 0, whether it was not found or got no label, has an empty label.
  return declension(r) == 0 ? std::string() : analysisLabel(kind, declension(r));
}

RowJudgement RowJudgements::row(std::size_t r) const {
  RowJudgement j;
  j.found = found(r);
  j.declension = static_cast<std::uint8_t>(declension(r));
  j.level = level(r);
  j.probability = static_cast<float>(probability(r));
  return j;
}

void LevelCounts::add(JudgementLevel level) {
  switch (level) {
    case JudgementLevel::Sure: ++sure; break;
    case JudgementLevel::Probable: ++probable; break;
    case JudgementLevel::Doubtful: ++doubtful; break;
    case JudgementLevel::False: ++falseCandidates; break;
  }
}

LevelCounts countLevels(const std::vector<RowJudgement>& rows) {
  LevelCounts counts;
  // Rows never matched to a judgement are not counted at any level.
  for (const RowJudgement& row : rows)
    if (row.found) counts.add(row.level);
  return counts;
}

std::string levelSummary(const LevelCounts& counts, bool falseDeleted) {
  // French puts 0 and 1 in the singular.
  const auto part = [](std::size_t n, std::string_view word) {
    return frenchCount(n) + " " + std::string(word) + (n > 1 ? "s" : "");
  };
  // The literals are split after "\xC3\xA9" so the "e" that follows is not read as part of the
  // hexadecimal escape. `falseDeleted` chooses between calling the false candidates deleted and
  // calling them false but kept.
  return "Pr\xC3\xA9-analyse : " + part(counts.sure, "s\xC3\xBBre") + ", " + part(counts.probable, "probable") + ", " +
         part(counts.doubtful, "douteuse") + ", " +
         (falseDeleted ? part(counts.falseCandidates, "supprim\xC3\xA9" "e")
                       : part(counts.falseCandidates, "fausse") + (counts.falseCandidates > 1 ? " gard\xC3\xA9" "es"
                                                                                             : " gard\xC3\xA9" "e"));
}

std::string RowJudgement::label(const AnalysisKind& kind) const {
  // Declension 0 means no label was proposed, so the label is empty.
  return declension == 0 ? std::string() : analysisLabel(kind, declension);
}

}  // namespace varnelio
