// SPDX-License-Identifier: GPL-3.0-or-later
// The readings of a word listed likeliest first in its sentence, with the built
// analyser, tagger and judge: where the context decides, the reading it decides
// comes first, and no reading is lost. Sentences of a grammar.
#include "core/morphology/reading_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/required_data.h"
#include "core/morphology/pre_analysis.h"
#include "core/text/text_words.h"

namespace varnelio {
namespace {

const std::string kOrderDataDir = VARNELIO_DATA_DIR;

struct OrderData {
  LatinAnalyser analyser = LatinAnalyser::load(kOrderDataDir + "/analyseur.dat");
  ContextualTagger tagger = ContextualTagger::load(kOrderDataDir + "/etiqueteur.dat");
  NounJudge judge = NounJudge::load(kOrderDataDir + "/juge.dat");
  OrderData() { tagger.bind(analyser); }
  bool ok() const {
    return analyser.status() == LatinAnalyser::Status::Loaded && tagger.fits(analyser) &&
           judge.fitWith(analyser, tagger) == JudgeFit::Fits;
  }
};

OrderData& orderData() {
  static OrderData d;
  return d;
}

// The words of a sentence with their analyses, as `varnelio-cli analyse` reads them.
std::vector<TaggedWord> ordered(std::string_view sentence, std::vector<std::string_view>& forms) {
  const LatinAnalyser& analyser = orderData().analyser;
  std::vector<TaggedWord> words;
  std::vector<Analysis> scratch;
  forEachWord(sentence, [&](std::string_view w, std::string_view gap) {
    TaggedWord& t = words.emplace_back();
    t.analyses = analyser.analyse(w);
    t.clauseStart = opensClause(gap);
    t.enclitic = hasEncliticQue(analyser, w, t.analyses, scratch);
    forms.push_back(w);
  });
  ContextualReadingOrder order(analyser, orderData().tagger, &orderData().judge);
  order.order(forms, words);
  return words;
}

TEST(ReadingOrder, WhereTheContextDecidesItsReadingComesFirst) {
  VARNELIO_REQUIRE_DATA(orderData().ok(), "analyseur.dat, etiqueteur.dat and juge.dat built");
  const struct {
    const char* sentence;
    const char* word;
    GrammaticalCase c;
    GrammaticalNumber n;
  } cases[] = {
      // The preposition governs the ablative.
      {"Milites in castris manserunt.", "castris", GrammaticalCase::Ablative, GrammaticalNumber::Plural},
      // A verb that takes the dative.
      {"Caesar legatis persuasit.", "legatis", GrammaticalCase::Dative, GrammaticalNumber::Plural},
      // The subject of a finite verb.
      {"Puellae in horto cantant.", "Puellae", GrammaticalCase::Nominative, GrammaticalNumber::Plural},
      // An adjective agreeing with a noun of sure case.
      {"Dux magno cum exercitu venit.", "magno", GrammaticalCase::Ablative, GrammaticalNumber::Singular},
  };
  const LatinAnalyser& analyser = orderData().analyser;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    std::vector<std::string_view> forms;
    const std::vector<TaggedWord> words = ordered(c.sentence, forms);
    const auto at = std::find(forms.begin(), forms.end(), std::string_view(c.word)) - forms.begin();
    ASSERT_LT(static_cast<std::size_t>(at), forms.size());
    const TaggedWord& w = words[static_cast<std::size_t>(at)];
    ASSERT_FALSE(w.analyses.empty());
    EXPECT_EQ(analyser.caseOf(w.analyses[0]), c.c);
    EXPECT_EQ(analyser.numberOf(w.analyses[0]), c.n);
    // Nothing dropped: the same readings as the analyser gives, in another order.
    std::vector<Analysis> before = analyser.analyse(c.word), after = w.analyses;
    ASSERT_EQ(before.size(), after.size());
    for (const Analysis& a : before) EXPECT_NE(std::find(after.begin(), after.end(), a), after.end());
    EXPECT_TRUE(std::is_sorted(w.posterior.begin(), w.posterior.end(), std::greater<>()));
  }
}

}  // namespace
}  // namespace varnelio
