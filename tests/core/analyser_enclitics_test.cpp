// SPDX-License-Identifier: GPL-3.0-or-later
// The enclitics (rules/enclitics.cpp) and the prefixes written assimilated or not
// (rules/assimilated_prefixes.cpp), on a lexicon of a few lemmas made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

// Built once on the first call and shared by both tests below, so each test reads the same
// lexicon.
const LatinAnalyser& encliticsLexicon() {
  static const LatinAnalyser analyser = [] {
    SmallLexicon l;
    l.add({"vita", "n. 1", "vie", "f.", 0, PartOfSpeech::Noun}, {{"vit", firstDeclension()}});
    // ratio's stem "ration" takes the third-declension endings, while its nominative "ratio" is
    // added as an irregular form because that stem cannot give it.
    const std::uint32_t ratio = l.add({"ratio", "n. 3", "raison", "f.", 0, PartOfSpeech::Noun}, {{"ration", thirdDeclension()}});
    l.irregular(ratio, "ratio", nounCase(GrammaticalCase::Nominative, GrammaticalNumber::Singular));
    const std::uint32_t ego = l.add({"ego", "pron.", "je", "", 0, PartOfSpeech::Pronoun}, {});
    l.irregular(ego, "me", nounCase(GrammaticalCase::Accusative, GrammaticalNumber::Singular));
    l.irregular(ego, "me", nounCase(GrammaticalCase::Ablative, GrammaticalNumber::Singular));
    l.add({"colloquium", "n. 2", "entretien", "n.", 0, PartOfSpeech::Noun}, {{"colloqui", secondDeclension()}});
    // adgredior is flagged deponent, so its ending "ior" reads as "dép." in the expected readings;
    // aggredio's same ending is entered as a plain passive.
    l.add({"adgredior", "v. 3", "attaquer", "", 0, PartOfSpeech::Verb, lemma_flag::kDeponent},
          {{"adgred", {{"ior", finite(GrammaticalPerson::First, GrammaticalNumber::Singular, Mood::Indicative,
                                      Tense::Present, Voice::Active)}}}});
    l.add({"aggredio", "v. 3", "attaquer", "", 0, PartOfSpeech::Verb},
          {{"aggred", {{"ior", finite(GrammaticalPerson::First, GrammaticalNumber::Singular, Mood::Indicative,
                                      Tense::Present, Voice::Passive)}}}});
    // Each pair ties a prefix written unassimilated to its assimilated spelling, so "conloquium"
    // reaches the lemma stored under "coll", and "aggredior" can also reach adgredior.
    l.assimilation("conl", "coll");
    l.assimilation("adg", "agg");
    return l.build();
  }();
  return analyser;
}

// Each word must give exactly the listed readings, in that order; an empty list means the word is
// left unread.
TEST(AnalyserEnclitics, TakenOffToReadTheWord) {
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"vitamque", {"vita|acc. f. sg.|"}},
      {"rationemque", {"ratio|acc. f. sg.|"}},
      {"vitave", {"vita|nom. f. sg.|", "vita|voc. f. sg.|", "vita|abl. f. sg.|"}},
      {"vitane", {"vita|nom. f. sg.|", "vita|voc. f. sg.|", "vita|abl. f. sg.|"}},
      // -ne is not tried on a word that reads without it.
      {"ratione", {"ratio|abl. f. sg.|"}},
      // -cum after the ablative of a pronoun only.
      {"mecum", {"ego|abl. sg.|"}},
      {"vitacum", {}},
      {"que", {}},
  };
  // The word is streamed on failure, so the failing case is named.
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(encliticsLexicon(), word), expected) << word;
}

TEST(AnalyserAssimilatedPrefixes, ReadBothWaysBesideTheWordsOwnReadings) {
  EXPECT_EQ(readings(encliticsLexicon(), "conloquium"), (Strings{"colloquium|acc. n. sg.|"}));
  // The enclitic and the prefix are undone together: "conloquiumque" reads as "conloquium" once
  // -que is taken off.
  EXPECT_EQ(readings(encliticsLexicon(), "conloquiumque"), (Strings{"colloquium|acc. n. sg.|"}));
  // "aggredior" is aggredio's passive, and adgredior beside it.
  EXPECT_EQ(readings(encliticsLexicon(), "aggredior"),
            (Strings{"aggredio|1re p. sg.|ind. pr\xE9s. pass.", "adgredior|1re p. sg.|ind. pr\xE9s. d\xE9p."}));
  // "conratio" stays unread, because only "conl" and "adg" are paired in this lexicon, so no
  // spelling of it reaches ratio.
  EXPECT_EQ(readings(encliticsLexicon(), "conratio"), Strings{});
}

}  // namespace
}  // namespace varnelio::test
