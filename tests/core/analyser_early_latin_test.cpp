// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser's rules of early Latin (rules/early_latin.cpp) on a lexicon of a
// few lemmas made here: each old form is read as the classical one it stands
// for, said to be early Latin.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& earlyLatinLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
    constexpr auto kFirst = GrammaticalPerson::First, kSecond = GrammaticalPerson::Second,
                   kThird = GrammaticalPerson::Third;
    SmallLexicon l;
    l.add({"vita", "n. 1", "vie", "f.", 0, PartOfSpeech::Noun}, {{"vit", firstDeclension()}});
    l.add({"dico", "v. 3", "dire", "", 0, PartOfSpeech::Verb},
          {{"dic", {{"o", finite(kFirst, kSg, Mood::Indicative, Tense::Present, Voice::Active)},
                    {"i", infinitive(Tense::Present, Voice::Passive)}}}});
    l.add({"sum", "v.", "\xEAtre", "", 0, PartOfSpeech::Verb},
          {{"s", {{"im", finite(kFirst, kSg, Mood::Subjunctive, Tense::Present, Voice::Active)},
                  {"it", finite(kThird, kSg, Mood::Subjunctive, Tense::Present, Voice::Active)}}}});
    l.add({"do", "v. 1", "donner", "", 0, PartOfSpeech::Verb},
          {{"d", {{"et", finite(kThird, kSg, Mood::Subjunctive, Tense::Present, Voice::Active)}}}});
    l.add({"perdo", "v. 3", "perdre", "", 0, PartOfSpeech::Verb},
          {{"perd", {{"ant", finite(kThird, kPl, Mood::Subjunctive, Tense::Present, Voice::Active)}}}});
    const std::uint32_t ipse = l.add({"ipse", "pron.", "lui-m\xEAme", "", 0, PartOfSpeech::Pronoun}, {});
    l.irregular(ipse, "ipse", genderedCase(GrammaticalCase::Nominative, kSg, GrammaticalGender::Masculine));
    l.irregular(ipse, "ipsa", genderedCase(GrammaticalCase::Nominative, kSg, GrammaticalGender::Feminine));
    l.add({"scio", "v. 4", "savoir", "", 0, PartOfSpeech::Verb},
          {{"sci", {{"ebam", finite(kFirst, kSg, Mood::Indicative, Tense::Imperfect, Voice::Active)},
                    {"am", finite(kFirst, kSg, Mood::Indicative, Tense::Future, Voice::Active)}}}});
    const std::uint32_t ego = l.add({"ego", "pron.", "je", "", 0, PartOfSpeech::Pronoun}, {});
    l.irregular(ego, "me", nounCase(GrammaticalCase::Accusative, kSg));
    l.irregular(ego, "me", nounCase(GrammaticalCase::Ablative, kSg));
    l.irregular(ego, "mihi", nounCase(GrammaticalCase::Dative, kSg));
    const std::uint32_t sui = l.add({"sui", "pron.", "soi", "", 0, PartOfSpeech::Pronoun}, {});
    l.irregular(sui, "se", nounCase(GrammaticalCase::Accusative, kSg));
    const std::uint32_t sed = l.add({"sed", "conj.", "mais", "", 0, PartOfSpeech::Invariable}, {});
    l.irregular(sed, "sed", invariable());
    // facio, feci: no perfect in -si, so "faxit" is its old optative; dico, dixi
    // has one, and "dixit" stays its perfect.
    l.add({"facio", "v. 3", "faire", "", 0, PartOfSpeech::Verb},
          {{"fac", {{"io", finite(kFirst, kSg, Mood::Indicative, Tense::Present, Voice::Active)}}},
           {"fec", {{"i", finite(kFirst, kSg, Mood::Indicative, Tense::Perfect, Voice::Active)}}}});
    l.add({"duco", "v. 3", "conduire", "", 0, PartOfSpeech::Verb},
          {{"duc", {{"o", finite(kFirst, kSg, Mood::Indicative, Tense::Present, Voice::Active)}}},
           {"dux", {{"i", finite(kFirst, kSg, Mood::Indicative, Tense::Perfect, Voice::Active)}}}});
    l.morphology(finite(kThird, kSg, Mood::Subjunctive, Tense::Perfect, Voice::Active));
    l.morphology(finite(kSecond, kSg, Mood::Subjunctive, Tense::Perfect, Voice::Active));
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserEarlyLatin, ReadsTheOldFormsAsTheClassicalOnes) {
  ASSERT_EQ(earlyLatinLexicon().status(), LatinAnalyser::Status::Loaded);
  const std::string early = " (latin archa\xEFque)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"vitai", {"vita|g\xE9n. f. sg.|" + early.substr(1)}},                 // genitive in -ai
      {"dicier", {"dico||inf. pr\xE9s. pass." + early}},                      // infinitive in -ier
      {"siet", {"sum|3e p. sg.|subj. pr\xE9s. act." + early}},                // siem, siet
      {"fuat", {"sum|3e p. sg.|subj. pr\xE9s. act." + early}},                // fuam, fuat
      {"duit", {"do|3e p. sg.|subj. pr\xE9s. act." + early}},                 // duit for det
      {"perduint", {"perdo|3e p. pl.|subj. pr\xE9s. act." + early}},          // ... for perdant
      {"ipsus", {"ipse|nom. m. sg.|" + early.substr(1)}},                     // the masculine only
      {"scibam", {"scio|1re p. sg.|ind. impf. act." + early}},               // -ibam for -iebam
      {"scibo", {"scio|1re p. sg.|ind. fut. act." + early}},                 // -ibo for -iam
      {"med", {"ego|acc. sg.|" + early.substr(1), "ego|abl. sg.|" + early.substr(1)}},  // not the dative
      {"faxit", {"facio|3e p. sg.|subj. parf. act." + early}},                // the optative in -sim
      {"duxit", {}},                                                           // duco's perfect is in -xi
      // What the lexicon reads comes first: "sed" is the conjunction, then se.
      {"sed", {"sed||", "sui|acc. sg.|" + early.substr(1)}},
      {"vitae", {"vita|g\xE9n. f. sg.|", "vita|dat. f. sg.|", "vita|nom. f. pl.|"}},
      {"dicer", {}},
      {"sieti", {}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(earlyLatinLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
