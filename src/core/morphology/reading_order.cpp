// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/reading_order.h"

#include <algorithm>
#include <numeric>

namespace varnelio {

namespace {
// How far an agreeing word looks for its noun, on each side, and how much a noun
// sure of its case weighs up the agreeing reading (a factor of 1 + this).
constexpr long kAgreementReach = 3;
constexpr double kAgreementWeight = 4.0;
// A supine's weight against the other readings of its word.
constexpr double kSupineWeight = 1e-3;

// The genders a noun's gender in the lexicon allows ("m.", "f.", "m., f.", "n."),
// a bit per GrammaticalGender; none when it says none.
std::uint8_t gendersOf(std::string_view gender) {
  std::uint8_t out = 0;
  if (gender.find('m') != std::string_view::npos) out |= 1u << static_cast<int>(GrammaticalGender::Masculine);
  if (gender.find('f') != std::string_view::npos) out |= 1u << static_cast<int>(GrammaticalGender::Feminine);
  if (gender.find('n') != std::string_view::npos) out |= 1u << static_cast<int>(GrammaticalGender::Neuter);
  return out;
}
}  // namespace

ContextualReadingOrder::ContextualReadingOrder(const LatinAnalyser& analyser, const ContextualTagger& tagger,
                                               const NounJudge* judge)
    : analyser_(analyser), tagger_(tagger), judge_(judge) {
  if (judge_) features_.emplace(analyser, tagger, judge_->model().rawCounts);
}

// The judge says how likely the word is a noun of each case and number, and
// anything else; the tagger's weights share each class among its readings. A
// class the tagger gives no weight to keeps the judge's share, split evenly.
void ContextualReadingOrder::weighWithJudge(const SentenceFeatures& features, std::size_t k, TaggedWord& word) {
  features.of(k, wordFeatures_);
  const auto classes = judge_->model().probabilities(wordFeatures_);
  nounClasses_[k] = classes;
  nounGenders_[k] = {};
  const std::size_t n = word.analyses.size();
  std::vector<int> classOf(n, kOtherClass);
  std::array<double, kJudgeClassCount> tagged{};
  std::array<int, kJudgeClassCount> readings{};
  for (std::size_t a = 0; a < n; ++a) {
    const Analysis& an = word.analyses[a];
    if (an.lemma < analyser_.lemmaCount() && analyser_.partOfSpeech(an.lemma) == PartOfSpeech::Noun)
      if (const auto kind = kindOf(analyser_.caseOf(an), analyser_.numberOf(an))) {
        classOf[a] = judgeClassOf(*kind);
        nounGenders_[k][static_cast<std::size_t>(classOf[a])] |= gendersOf(analyser_.gender(an.lemma));
      }
    const auto c = static_cast<std::size_t>(classOf[a]);
    if (classOf[a] == kOtherClass) word.posterior[a] *= agreementWeight(k, an);
    tagged[c] += word.posterior[a];
    ++readings[c];
  }
  for (std::size_t a = 0; a < n; ++a) {
    const auto c = static_cast<std::size_t>(classOf[a]);
    const double within = tagged[c] > 0 ? word.posterior[a] / tagged[c] : 1.0 / readings[c];
    word.posterior[a] = classes[c] * within;
  }
}

void ContextualReadingOrder::knowOnlyReading(std::size_t k, const Analysis& a) {
  nounClasses_[k] = {};
  nounGenders_[k] = {};
  if (const auto kind = kindOf(analyser_.caseOf(a), analyser_.numberOf(a))) {
    const auto c = static_cast<std::size_t>(judgeClassOf(*kind));
    nounClasses_[k][c] = 1.0;
    nounGenders_[k][c] = gendersOf(analyser_.gender(a.lemma));
  }
}

bool ContextualReadingOrder::hasNounReading(const TaggedWord& word) const {
  return std::any_of(word.analyses.begin(), word.analyses.end(), [&](const Analysis& a) {
    return a.lemma < analyser_.lemmaCount() && analyser_.partOfSpeech(a.lemma) == PartOfSpeech::Noun;
  });
}

// An adjective, a participle or a pronoun takes the case and number of its noun:
// a reading is weighed up by how likely a noun near it (kAgreementReach words on
// each side) is of its case and number, as the judge read that noun.
double ContextualReadingOrder::agreementWeight(std::size_t k, const Analysis& a) const {
  if (a.lemma >= analyser_.lemmaCount()) return 1.0;
  const PartOfSpeech part = analyser_.partOfSpeech(a.lemma);
  if (part != PartOfSpeech::Adjective && part != PartOfSpeech::Pronoun && part != PartOfSpeech::Numeral &&
      part != PartOfSpeech::Verb)
    return 1.0;
  const auto kind = kindOf(analyser_.caseOf(a), analyser_.numberOf(a));
  if (!kind) return 1.0;
  const auto c = static_cast<std::size_t>(judgeClassOf(*kind));
  const GrammaticalGender gender = analyser_.morphology(a.morphology).gender;
  const std::uint8_t genderBit = gender == GrammaticalGender::None ? 0 : static_cast<std::uint8_t>(1u << static_cast<int>(gender));
  double most = 0;
  const long n = static_cast<long>(nounClasses_.size());
  for (long d = -kAgreementReach; d <= kAgreementReach; ++d) {
    const long j = static_cast<long>(k) + d;
    if (d == 0 || j < 0 || j >= n) continue;
    // A noun of another gender is not its noun ("longa via", not "longa iter").
    const std::uint8_t genders = nounGenders_[static_cast<std::size_t>(j)][c];
    if (genderBit != 0 && genders != 0 && !(genders & genderBit)) continue;
    most = std::max(most, nounClasses_[static_cast<std::size_t>(j)][c]);
  }
  return 1.0 + kAgreementWeight * most;
}

void ContextualReadingOrder::order(const std::vector<std::string_view>& forms, std::vector<TaggedWord>& words) {
  // A name the analyser guessed has no lemma of the lexicon: the tagger and the
  // judge read it as an unknown word, and its readings keep their order.
  guessed_.resize(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) {
    TaggedWord& w = words[k];
    guessed_[k].clear();
    analyser_.likeliestFirst(w.analyses);
    const bool guess = std::any_of(w.analyses.begin(), w.analyses.end(), [&](const Analysis& a) {
      return a.lemma != Analysis::kRomanNumeral && a.lemma >= analyser_.lemmaCount();
    });
    if (guess) guessed_[k].swap(w.analyses);
  }
  tagger_.tag(analyser_, words);
  if (judge_) {
    const SentenceFeatures& features = features_->read(forms, words);
    // The nouns first, whose cases the words agreeing with them then follow.
    nounClasses_.assign(words.size(), {});
    nounGenders_.assign(words.size(), {});
    std::vector<bool> done(words.size(), false);
    for (std::size_t k = 0; k < words.size(); ++k)
      if (hasNounReading(words[k])) {
        if (words[k].analyses.size() == 1)
          knowOnlyReading(k, words[k].analyses[0]);  // no judge needed: it can be nothing else
        else
          weighWithJudge(features, k, words[k]);
        done[k] = true;
      }
    for (std::size_t k = 0; k < words.size(); ++k)
      if (words[k].analyses.size() > 1 && !done[k]) weighWithJudge(features, k, words[k]);
  }
  // The supine is rare: read after every other reading of its word ("ventum" a
  // wind, "auditu" a hearing, before a supine of venio or audio).
  for (TaggedWord& w : words)
    for (std::size_t a = 0; a < w.analyses.size() && a < w.posterior.size(); ++a)
      if (w.analyses[a].lemma < analyser_.lemmaCount() &&
          analyser_.morphology(w.analyses[a].morphology).kind == FormKind::Supine)
        w.posterior[a] *= kSupineWeight;
  std::vector<std::size_t> rank;
  std::vector<Analysis> analyses;
  std::vector<double> weights;
  for (std::size_t k = 0; k < words.size(); ++k) {
    TaggedWord& w = words[k];
    if (!guessed_[k].empty()) {
      w.analyses.swap(guessed_[k]);
      w.posterior.assign(w.analyses.size(), 0.0);
      w.chosen = -1;
      continue;
    }
    const std::size_t n = w.analyses.size();
    if (n < 2 || w.posterior.size() != n) continue;
    rank.resize(n);
    std::iota(rank.begin(), rank.end(), std::size_t{0});
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) { return w.posterior[a] > w.posterior[b]; });
    analyses.clear();
    weights.clear();
    for (const std::size_t r : rank) {
      analyses.push_back(w.analyses[r]);
      weights.push_back(w.posterior[r]);
    }
    w.analyses.swap(analyses);
    w.posterior.swap(weights);
    w.chosen = 0;
  }
}

}  // namespace varnelio
