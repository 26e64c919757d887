// SPDX-License-Identifier: GPL-3.0-or-later
// The spellings of other ages (rules/other_ages.cpp), on a lexicon of a few
// lemmas made here; and the order of the rules: a word the lexicon reads is not
// respelled.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& otherAgesLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
    SmallLexicon l;
    l.add({"transeo", "v.", "traverser", "", 0, PartOfSpeech::Verb},
          {{"trans", {{"ibant", finite(GrammaticalPerson::Third, kPl, Mood::Indicative, Tense::Imperfect, Voice::Active)}}}});
    l.add({"sequor", "v. 3", "suivre", "", 0, PartOfSpeech::Verb, lemma_flag::kDeponent},
          {{"sequ", {{"untur", finite(GrammaticalPerson::Third, kPl, Mood::Indicative, Tense::Present, Voice::Active)}}}});
    l.add({"cena", "n. 1", "d\xEEner", "f.", 0, PartOfSpeech::Noun},
          {{"cen", {{"a", nounCase(GrammaticalCase::Nominative, kSg)}}}});
    l.add({"praeda", "n. 1", "butin", "f.", 0, PartOfSpeech::Noun},
          {{"praed", {{"a", nounCase(GrammaticalCase::Nominative, kSg)}}}});
    l.add({"maestus", "adj. 1", "triste", "", 0, PartOfSpeech::Adjective},
          {{"maest", {{"us", genderedCase(GrammaticalCase::Nominative, kSg, GrammaticalGender::Masculine)}}}});
    l.add({"nuntius", "n. 2", "messager", "m.", 0, PartOfSpeech::Noun}, {{"nunti", secondDeclension()}});
    l.add({"maximus", "adj. 1", "le plus grand", "", 0, PartOfSpeech::Adjective},
          {{"maxim", {{"us", genderedCase(GrammaticalCase::Nominative, kSg, GrammaticalGender::Masculine)}}}});
    l.add({"religio", "n. 3", "religion", "f.", 0, PartOfSpeech::Noun},
          {{"religio", {{"", nounCase(GrammaticalCase::Nominative, kSg)}}}});
    // A lemma whose own spelling is another's respelled: it is read as itself only.
    l.add({"coena", "n. 1", "(invent\xE9)", "f.", 0, PartOfSpeech::Noun},
          {{"coen", {{"a", nounCase(GrammaticalCase::Nominative, kSg)}}}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserOtherAges, ReadAsTheClassicalSpelling) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"transiebant", {"transeo|3e p. pl.|ind. impf. act. (latin tardif)"}},  // the later imperfect of eo
      {"sequontur", {"sequor|3e p. pl.|ind. pr\xE9s. d\xE9p."}},               // o after u
      {"foena", {}},
      {"preda", {"praeda|nom. f. sg.|"}},                                    // e for ae
      {"moestus", {"maestus|nom. m. sg.|"}},                                 // oe for ae
      {"nuncius", {"nuntius|nom. m. sg.|"}},                                 // ci for ti
      {"maxumus", {"maximus|nom. m. sg.|"}},                                 // u for i before m
      {"relligio", {"religio|nom. f. sg.|"}},                                // a consonant doubled
      {"coena", {"coena|nom. f. sg.|"}},                                     // read by the lexicon: no more
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(otherAgesLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
