// SPDX-License-Identifier: GPL-3.0-or-later
// Endings texts write beside the lexicon's own (rules/variant_endings.cpp), on a
// lexicon of a few lemmas made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& variantEndingsLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
    constexpr auto kM = GrammaticalGender::Masculine;
    SmallLexicon l;
    l.add({"caelestis", "adj. 2", "c\xE9leste", "", 0, PartOfSpeech::Adjective},
          {{"caelest", {{"ium", genderedCase(GrammaticalCase::Genitive, kPl, kM)}}}});
    l.add({"pernix", "adj. 2", "agile", "", 0, PartOfSpeech::Adjective},
          {{"pernic", {{"i", genderedCase(GrammaticalCase::Ablative, kSg, kM)}}}});
    l.add({"civitas", "n. 3", "cit\xE9", "f.", 0, PartOfSpeech::Noun}, {{"civitat", thirdDeclension()}});
    l.add({"dominus", "n. 2", "ma\xEEtre", "m.", 0, PartOfSpeech::Noun}, {{"domin", secondDeclension()}});
    l.add({"fateor", "v. 2", "avouer", "", 0, PartOfSpeech::Verb, lemma_flag::kDeponent},
          {{"fate", {{"aris", finite(GrammaticalPerson::Second, kSg, Mood::Subjunctive, Tense::Present, Voice::Active)}}}});
    l.add({"amo", "v. 1", "aimer", "", 0, PartOfSpeech::Verb},
          {{"am", {{"aris", finite(GrammaticalPerson::Second, kSg, Mood::Indicative, Tense::Present, Voice::Passive)},
                   {"abis", finite(GrammaticalPerson::Second, kSg, Mood::Indicative, Tense::Future, Voice::Active)}}}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserVariantEndings, ReadBesideTheLexiconsEndings) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"caelestum", {"caelestis|g\xE9n. m. pl.|"}},          // -um where the lexicon has -ium
      {"civitatium", {"civitas|g\xE9n. f. pl.|"}},           // -ium where it has -um
      {"pernice", {"pernix|abl. m. sg.|"}},                  // an adjective's ablative in -e
      {"dominium", {}},                                      // the third declension's only
      {"fateare", {"fateor|2e p. sg.|subj. pr\xE9s. d\xE9p."}},  // -re for -ris
      {"amare", {"amo|2e p. sg.|ind. pr\xE9s. pass."}},
      {"amabe", {}},                                          // the passive's or a deponent's only
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(variantEndingsLexicon(), word), expected) << word;
  EXPECT_TRUE(variantEndingsLexicon().analyse("caelestum").at(0).variant);
}

}  // namespace
}  // namespace varnelio::test
