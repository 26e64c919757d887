// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/reading_order.h"

#include <algorithm>
#include <numeric>

namespace varnelio {

ContextualReadingOrder::ContextualReadingOrder(const LatinAnalyser& analyser, const ContextualTagger& tagger,
                                               const NounJudge* judge)
    : analyser_(analyser), tagger_(tagger), judge_(judge) {
  if (judge_) features_.emplace(analyser);
}

// The judge says how likely the word is a noun of each case and number, and
// anything else; the tagger's weights share each class among its readings. A
// class the tagger gives no weight to keeps the judge's share, split evenly.
void ContextualReadingOrder::weighWithJudge(const SentenceFeatures& features, std::size_t k, TaggedWord& word) {
  features.of(k, wordFeatures_);
  const auto classes = judge_->model().probabilities(wordFeatures_);
  const std::size_t n = word.analyses.size();
  std::vector<int> classOf(n, kOtherClass);
  std::array<double, kJudgeClassCount> tagged{};
  std::array<int, kJudgeClassCount> readings{};
  for (std::size_t a = 0; a < n; ++a) {
    const Analysis& an = word.analyses[a];
    if (an.lemma < analyser_.lemmaCount() && analyser_.partOfSpeech(an.lemma) == PartOfSpeech::Noun)
      if (const auto kind = kindOf(analyser_.caseOf(an), analyser_.numberOf(an))) classOf[a] = judgeClassOf(*kind);
    const auto c = static_cast<std::size_t>(classOf[a]);
    tagged[c] += word.posterior[a];
    ++readings[c];
  }
  for (std::size_t a = 0; a < n; ++a) {
    const auto c = static_cast<std::size_t>(classOf[a]);
    const double within = tagged[c] > 0 ? word.posterior[a] / tagged[c] : 1.0 / readings[c];
    word.posterior[a] = classes[c] * within;
  }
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
    for (std::size_t k = 0; k < words.size(); ++k)
      if (words[k].analyses.size() > 1) weighWithJudge(features, k, words[k]);
  }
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
