// SPDX-License-Identifier: GPL-3.0-or-later
// Misprints of a scanned page and words printed twice over (rules/misprints.cpp),
// on a lexicon of a few lemmas made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& misprintsLexicon() {
  static const LatinAnalyser analyser = [] {
    SmallLexicon l;
    l.add({"imperium", "n. 2", "commandement", "n.", 0, PartOfSpeech::Noun},
          {{"imperi", {{"o", nounCase(GrammaticalCase::Ablative, GrammaticalNumber::Singular)}}}});
    l.irregular(l.add({"donec", "conj.", "jusqu'\xE0 ce que", "", 0, PartOfSpeech::Invariable}, {}), "donec", invariable());
    l.irregular(l.add({"nunc", "adv.", "maintenant", "", 0, PartOfSpeech::Invariable}, {}), "nunc", invariable());
    // Three words one confusion away from "eaudem": too many.
    l.irregular(l.add({"caudem", "(invent\xE9)", "", "", 0, PartOfSpeech::Invariable}, {}), "caudem", invariable());
    l.irregular(l.add({"eaudcm", "(invent\xE9)", "", "", 0, PartOfSpeech::Invariable}, {}), "eaudcm", invariable());
    l.irregular(l.add({"eandem", "(invent\xE9)", "", "", 0, PartOfSpeech::Invariable}, {}), "eandem", invariable());
    const auto nominative = nounCase(GrammaticalCase::Nominative, GrammaticalNumber::Singular);
    l.irregular(l.add({"nomen", "n. 3", "nom", "n.", 0, PartOfSpeech::Noun}, {}), "nomen", nominative);
    l.irregular(l.add({"momen", "n. 3", "mouvement", "n.", 0, PartOfSpeech::Noun}, {}), "momen", nominative);
    l.add({"Iudaei", "n. 2", "les Juifs", "m.", 0, PartOfSpeech::Noun},
          {{"Iudae", {{"orum", nounCase(GrammaticalCase::Genitive, GrammaticalNumber::Plural)}}}});
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserMisprints, OneConfusionOfAScannedPage) {
  const std::string misprint = "(coquille ?)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"irnperio", {"imperium|abl. n. sg.|" + misprint}},   // rn for m
      {"nune", {}},                                         // four letters are too few
      {"ludaeorum", {"Iudaei|g\xE9n. m. pl.|" + misprint}},  // a name only through its capital I read as l
      {"Irnperio", {}},                                     // a capital is no misprint
      {"eaudem", {}},                                       // three ways back: left unread
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(misprintsLexicon(), word), expected) << word;
}

TEST(AnalyserMisprints, AWordPrintedTwiceIsReadAsTheHalfThatReads) {
  const std::string misprint = "(coquille ?)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"donedonec", {"donec||" + misprint}},
      {"nuncnune", {"nunc||" + misprint}},                  // the half that reads
      {"niomen", {"momen|nom. n. sg.|" + misprint}},
      {"nomenniomen", {"nomen|nom. n. sg.|" + misprint}},   // the half the lexicon reads wins
      {"donecnunc", {}},                                    // two words, not one printed twice
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(misprintsLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
