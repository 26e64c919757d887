// SPDX-License-Identifier: GPL-3.0-or-later
// The Greek cases of the names the lexicon declines as Latin ones
// (rules/greek_cases.cpp), on a lexicon of a few names and nouns made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& greekCasesLexicon() {
  static const LatinAnalyser analyser = [] {
    SmallLexicon l;
    const auto nominative = nounCase(GrammaticalCase::Nominative, GrammaticalNumber::Singular);
    l.irregular(l.add({"Nestor", "n. 3", "Nestor", "m.", 0, PartOfSpeech::Noun}, {{"Nestor", thirdDeclension()}}),
                "Nestor", nominative);
    l.irregular(l.add({"Thybris", "n. 3", "le Tibre", "m.", 0, PartOfSpeech::Noun}, {{"Thybr", thirdDeclension()}}),
                "Thybris", nominative);
    l.irregular(l.add({"Thetis", "n. 3", "Th\xE9tis", "f.", 0, PartOfSpeech::Noun}, {{"Thetid", thirdDeclension()}}),
                "Thetis", nominative);
    l.add({"Andromeda", "n. 1", "Androm\xE8" "de", "f.", 0, PartOfSpeech::Noun}, {{"Andromed", firstDeclension()}});
    l.add({"Caucasus", "n. 2", "le Caucase", "m.", 0, PartOfSpeech::Noun}, {{"Caucas", secondDeclension()}});
    // A common noun of the third declension: no Greek case unless Greek by its spelling.
    l.irregular(l.add({"rhetor", "n. 3", "rh\xE9teur", "m.", 0, PartOfSpeech::Noun}, {{"rhetor", thirdDeclension()}}),
                "rhetor", nominative);
    l.irregular(l.add({"basis", "n. 3", "base", "f.", 0, PartOfSpeech::Noun}, {{"bas", thirdDeclension()}}),
                "basis", nominative);
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserGreekCases, OfNamesWrittenWithTheirCapital) {
  const std::string greek = "(forme grecque)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"Nestora", {"Nestor|acc. m. sg.|" + greek}},          // -a for -em
      {"Nestoros", {"Nestor|g\xE9n. m. sg.|" + greek}},       // -os for -is
      {"Nestoras", {"Nestor|acc. m. pl.|" + greek}},         // -as for -es
      {"Thetin", {"Thetis|acc. f. sg.|" + greek}},           // -n after a vowel
      {"Andromedan", {"Andromeda|acc. f. sg.|" + greek}},    // the first declension's -an
      {"Caucason", {"Caucasus|acc. m. sg.|" + greek}},       // the second's -on
      {"Thybrim", {"Thybris|acc. m. sg.|"}},                 // -im, as Latin as Greek: unlabelled
      {"basim", {"basis|acc. f. sg.|"}},
      {"basin", {"basis|acc. f. sg.|" + greek}},             // a noun in -sis is Greek
      {"nestora", {}},                                       // no name in small letters
      {"rhetora", {}},                                       // nor a common noun
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(greekCasesLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
