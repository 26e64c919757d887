// SPDX-License-Identifier: GPL-3.0-or-later
// Words speech runs together with est or -ne (rules/run_together.cpp), on a
// lexicon of a few lemmas made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& runTogetherLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular;
    SmallLexicon l;
    l.irregular(l.add({"homo", "n. 3", "homme", "m.", 0, PartOfSpeech::Noun}, {{"homin", thirdDeclension()}}), "homo",
                nounCase(GrammaticalCase::Nominative, kSg));
    l.add({"mortuus", "adj. 1", "mort", "", 0, PartOfSpeech::Adjective},
          {{"mortu", {{"us", genderedCase(GrammaticalCase::Nominative, kSg, GrammaticalGender::Masculine)}}}});
    l.add({"opus", "n. 3", "\x9Cuvre", "n.", 0, PartOfSpeech::Noun},
          {{"op", {{"us", nounCase(GrammaticalCase::Nominative, kSg)}}}});
    l.add({"video", "v. 2", "voir", "", 0, PartOfSpeech::Verb},
          {{"vid", {{"es", finite(GrammaticalPerson::Second, kSg, Mood::Indicative, Tense::Present, Voice::Active)},
                    {"et", finite(GrammaticalPerson::Third, kSg, Mood::Indicative, Tense::Present, Voice::Active)}}}});
    l.irregular(l.add({"satis", "adv.", "assez", "", 0, PartOfSpeech::Invariable}, {}), "satis", invariable());
    l.irregular(l.add({"ego", "pron.", "je", "", 0, PartOfSpeech::Pronoun}, {}), "ego",
                nounCase(GrammaticalCase::Nominative, kSg));
    l.add({"crocodilus", "n. 2", "crocodile", "m.", 0, PartOfSpeech::Noun}, {{"crocodil", secondDeclension()}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserRunTogether, WithEstOrNe) {
  const std::string est = "(+ est)", ne = "(+ -ne)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"homost", {"homo|nom. m. sg.|" + est}},            // est after a vowel loses its e
      {"mortuost", {"mortuus|nom. m. sg.|" + est}},        // the -os of early Latin for -us
      {"mortuust", {"mortuus|nom. m. sg.|" + est}},        // after -us, est loses its s too
      {"opust", {"opus|nom. n. sg.|" + est}},
      {"viden", {"video|2e p. sg.|ind. pr\xE9s. act. " + ne}},  // videsne: a second person only
      {"satin", {"satis||" + ne}},
      {"egon", {"ego|nom. sg.|" + ne}},
      {"crocodilon", {}},                                  // -ne is not cut off a noun
      {"homoest", {}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(runTogetherLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
