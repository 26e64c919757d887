// SPDX-License-Identifier: GPL-3.0-or-later
// The readings every lookup adds to the lexicon's forms (rules/regular_variants.cpp),
// on a lexicon of a few lemmas made here: contracted perfects, the genitive
// plural in -um, the accusative plural in -is of the i-stems, -is for -iis and
// the genitive in -i of the nouns in -ius, -ium.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& regularVariantsLexicon() {
  static const LatinAnalyser analyser = [] {
    SmallLexicon l;
    l.add({"amo", "v. 1", "aimer", "", 0, PartOfSpeech::Verb},
          {{"am", {{"o", finite(GrammaticalPerson::First, GrammaticalNumber::Singular, Mood::Indicative, Tense::Present, Voice::Active)}}},
           {"amav", {{"erunt", finite(GrammaticalPerson::Third, GrammaticalNumber::Plural, Mood::Indicative, Tense::Perfect, Voice::Active)}}}});
    l.contraction("arunt", "averunt");
    l.add({"deus", "n. 2", "dieu", "m.", 0, PartOfSpeech::Noun}, {{"de", secondDeclension()}});
    l.add({"consilium", "n. 2", "conseil", "n.", 0, PartOfSpeech::Noun}, {{"consili", secondDeclension()}});
    l.add({"caelicola", "n. 1", "habitant du ciel", "m.", 0, PartOfSpeech::Noun}, {{"caelicol", firstDeclension()}});
    l.add({"vita", "n. 1", "vie", "f.", 0, PartOfSpeech::Noun}, {{"vit", firstDeclension()}});
    l.add({"provincia", "n. 1", "province", "f.", 0, PartOfSpeech::Noun}, {{"provinci", firstDeclension()}});
    // mons, montium: an i-stem; rex, regum: none.
    Paradigm iStem = thirdDeclension();
    for (Ending& e : iStem)
      if (e.ending == "um") e.ending = "ium";
    l.add({"mons", "n. 3", "montagne", "m.", 0, PartOfSpeech::Noun}, {{"mont", iStem}});
    l.add({"rex", "n. 3", "roi", "m.", 0, PartOfSpeech::Noun}, {{"reg", thirdDeclension()}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserRegularVariants, AddedBesideTheLexiconsForms) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"amarunt", {"amo|3e p. pl.|ind. parf. act."}},                // the contracted perfect
      {"amaverunt", {"amo|3e p. pl.|ind. parf. act."}},
      {"deum", {"deus|acc. m. sg.|", "deus|g\xE9n. m. pl.|"}},       // -um for -orum after the accusative
      {"consilium", {"consilium|acc. n. sg.|"}},                     // never a neuter's
      {"caelicolum", {"caelicola|g\xE9n. m. pl.|"}},                 // -um for -arum of a compound in -cola
      {"vitum", {}},                                                 // but not of any noun of the first
      {"montis", {"mons|g\xE9n. m. sg.|", "mons|acc. m. pl.|"}},      // the i-stem's accusative in -is
      {"regis", {"rex|g\xE9n. m. sg.|"}},                            // not a consonant stem's
      {"provincis", {"provincia|dat. f. pl.|", "provincia|abl. f. pl.|"}},  // -is for -iis
      {"consili", {"consilium|g\xE9n. n. sg.|"}},                    // -i for -ii, the genitive only
      {"dei", {"deus|g\xE9n. m. sg.|", "deus|nom. m. pl.|"}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(regularVariantsLexicon(), word), expected) << word;
}

TEST(AnalyserRegularVariants, SaidToBeShortenedOrBesideTheRegularReadings) {
  const auto flags = [](std::string_view word) {
    std::vector<std::pair<bool, bool>> out;  // (contracted, variant)
    for (const Analysis& a : regularVariantsLexicon().analyse(word)) out.emplace_back(a.contracted, a.variant);
    return out;
  };
  using Flags = std::vector<std::pair<bool, bool>>;
  EXPECT_EQ(flags("provincis"), (Flags{{true, false}, {true, false}}));
  EXPECT_EQ(flags("montis"), (Flags{{false, false}, {false, true}}));
  EXPECT_EQ(flags("amarunt"), (Flags{{false, false}}));  // as regular as the full form
}

}  // namespace
}  // namespace varnelio::test
