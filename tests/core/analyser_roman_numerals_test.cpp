// SPDX-License-Identifier: GPL-3.0-or-later
// Roman numerals among the analyses, and the boards of magistrates named by a
// figure (rules/roman_numerals.cpp), on a lexicon of a few lemmas made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& numeralsLexicon() {
  static const LatinAnalyser analyser = [] {
    SmallLexicon l;
    l.irregular(l.add({"deus", "n. 2", "dieu", "m.", 0, PartOfSpeech::Noun}, {}), "di",
                nounCase(GrammaticalCase::Nominative, GrammaticalNumber::Plural));
    l.irregular(l.add({"L", "num.", "cinquante", "", 0, PartOfSpeech::Numeral}, {}), "L", invariable());
    l.add({"decemvir", "n. 2", "d\xE9" "cemvir", "m.", 0, PartOfSpeech::Noun}, {{"decemvir", secondDeclension()}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserRomanNumerals, InCapitalsBesideTheWordsInSmallLettersAlone) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"DI", {"deus|nom. m. pl.|", "DI||"}},  // a numeral in capitals even when a word
      {"di", {"deus|nom. m. pl.|"}},          // in small letters only when nothing else
      {"xiv", {"XIV||"}},
      {"L", {"L||"}},                                                 // listed by the lexicon: once
      {"xviri", {"decemvir|g\xE9n. m. sg.|", "decemvir|nom. m. pl.|"}},  // a board named by its figure
      {"Xvirorum", {"decemvir|g\xE9n. m. pl.|"}},
      {"xxviri", {}},                                                 // no board of twenty in the lexicon
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(numeralsLexicon(), word), expected) << word;
  // An empty lexicon still reads numerals.
  const LatinAnalyser empty = SmallLexicon().build();
  EXPECT_EQ(readings(empty, "XIV"), Strings{"XIV||"});
}

}  // namespace
}  // namespace varnelio::test
