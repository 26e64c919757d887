// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The readings of each word of a sentence, likeliest first in that sentence: what
// `varnelio-cli analyse` lists. The analyser alone orders a word's readings by how
// common its lemma and its case and number are; in a sentence, the contextual
// tagger weighs each reading against its neighbours ("in castris" an ablative,
// "legatis persuadet" a dative), and the judge of the pre-analysis, where it
// serves, how likely each case and number of a noun is there. Only the order
// changes: every reading stays.
#include <optional>
#include <string_view>
#include <vector>

#include "core/morphology/contextual_tagger.h"
#include "core/morphology/latin_analyser.h"
#include "core/morphology/noun_judge.h"

namespace varnelio {

class ContextualReadingOrder {
 public:
  // The tagger bound to the analyser; the judge (or nullptr) learnt with both
  // (judge->fitWith(analyser, tagger) == JudgeFit::Fits). They must outlive it.
  ContextualReadingOrder(const LatinAnalyser& analyser, const ContextualTagger& tagger, const NounJudge* judge);

  // Orders the analyses of each word of one sentence, likeliest first; `forms`
  // are the words' texts (Windows-1252), `words` their analyses with clauseStart
  // and enclitic set as the pre-analysis sets them. Readings of equal weight keep
  // the analyser's order (LatinAnalyser::likeliestFirst). The words' posteriors
  // are set to the weights they were ordered by, in the new order.
  void order(const std::vector<std::string_view>& forms, std::vector<TaggedWord>& words);

 private:
  void weighWithJudge(const SentenceFeatures& features, std::size_t k, TaggedWord& word);
  bool hasNounReading(const TaggedWord& word) const;
  // A noun with one reading: its case and number are known without the judge.
  void knowOnlyReading(std::size_t k, const Analysis& a);
  double agreementWeight(std::size_t k, const Analysis& a) const;

  const LatinAnalyser& analyser_;
  const ContextualTagger& tagger_;
  const NounJudge* judge_;
  std::optional<JudgeFeatureReader> features_;
  std::vector<JudgeFeature> wordFeatures_;
  std::vector<std::vector<Analysis>> guessed_;
  // By word: the judge's probability of each class, zero where it was not asked.
  std::vector<std::array<double, kJudgeClassCount>> nounClasses_;
  // By word and class: the genders of its noun readings of that class.
  std::vector<std::array<std::uint8_t, kJudgeClassCount>> nounGenders_;  // by word: the guessed readings set aside while tagging
};

}  // namespace varnelio
