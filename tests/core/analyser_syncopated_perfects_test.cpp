// SPDX-License-Identifier: GPL-3.0-or-later
// Perfects written shorter or longer than the lexicon writes them
// (rules/syncopated_perfects.cpp), on a lexicon of a few verbs made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

Ending perfectEnding(std::string ending, GrammaticalPerson person, GrammaticalNumber number,
                     Mood mood = Mood::Indicative, Tense tense = Tense::Perfect) {
  return {std::move(ending), finite(person, number, mood, tense, Voice::Active)};
}

const LatinAnalyser& perfectsLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
    constexpr auto kFirst = GrammaticalPerson::First, kSecond = GrammaticalPerson::Second,
                   kThird = GrammaticalPerson::Third;
    SmallLexicon l;
    l.add({"dico", "v. 3", "dire", "", 0, PartOfSpeech::Verb},
          {{"dic", {{"o", finite(kFirst, kSg, Mood::Indicative, Tense::Present, Voice::Active)}}},
           {"dix", {perfectEnding("i", kFirst, kSg), perfectEnding("isti", kSecond, kSg), perfectEnding("istis", kSecond, kPl),
                    perfectEnding("isset", kThird, kSg, Mood::Subjunctive, Tense::Pluperfect)}}});
    l.add({"lacesso", "v. 3", "provoquer", "", 0, PartOfSpeech::Verb},
          {{"lacessi", {perfectEnding("i", kFirst, kSg), perfectEnding("it", kThird, kSg)}}});
    l.add({"redeo", "v.", "revenir", "", 0, PartOfSpeech::Verb},
          {{"redi", {perfectEnding("i", kFirst, kSg), perfectEnding("isset", kThird, kSg, Mood::Subjunctive, Tense::Pluperfect)}}});
    l.add({"decurro", "v. 3", "descendre en courant", "", 0, PartOfSpeech::Verb},
          {{"decurr", {perfectEnding("i", kFirst, kSg), perfectEnding("it", kThird, kSg)}}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserSyncopatedPerfects, ReadAsTheLexiconsPerfects) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"dixti", {"dico|2e p. sg.|ind. parf. act."}},    // -is- left out after x
      {"dixtis", {"dico|2e p. pl.|ind. parf. act."}},
      {"dixet", {"dico|3e p. sg.|subj. pqp. act."}},    // -iss- left out
      {"lacessivit", {"lacesso|3e p. sg.|ind. parf. act."}},   // -ivi written in full
      {"redisset", {"redeo|3e p. sg.|subj. pqp. act."}},       // ii before s written once
      {"decucurrit", {"decurro|3e p. sg.|ind. parf. act."}},   // the reduplication kept
      {"dixo", {}},                                            // a present is no perfect
      {"cucurrit", {}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(perfectsLexicon(), word), expected) << word;
  // A form shortened is said so; one written in full is not.
  EXPECT_TRUE(perfectsLexicon().analyse("dixti").at(0).contracted);
  EXPECT_FALSE(perfectsLexicon().analyse("lacessivit").at(0).contracted);
}

}  // namespace
}  // namespace varnelio::test
