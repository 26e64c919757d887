// SPDX-License-Identifier: GPL-3.0-or-later
// The names a text declines: guesses of one form confirmed by the other forms of
// the same stem in the text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/morphology/analyser_data.h"
#include "core/morphology/latin_analyser.h"
#include "core/morphology/text_names.h"

namespace varnelio {
namespace {

using Strings = std::vector<std::string>;

// No lemma at all: every capitalised word of these tests is unknown.
const LatinAnalyser& noLexicon() {
  static const LatinAnalyser a = [] {
    AnalyserData d;
    d.morphologies.push_back({"nom.", "", "sg.", "", "", {}});
    return LatinAnalyser::fromBytes(encodeAnalyserData(d));
  }();
  return a;
}

// "lemma|category|case-gender-number|translation" of each kept guess.
Strings confirmed(const Strings& text, std::string_view word) {
  TextNames names(noLexicon());
  for (const std::string& w : text) names.add(w);
  std::vector<Analysis> guesses;
  noLexicon().guessNames(word, guesses);
  if (!names.confirm(word, guesses)) return {};
  Strings out;
  for (const Analysis& a : guesses) {
    const AnalysisText t = noLexicon().describe(a, word);
    out.push_back(t.lemma + "|" + t.category + "|" + t.caseGenderNumber + "|" + t.translation);
  }
  return out;
}

TEST(TextNames, AStemTheTextDeclinesIsANameOfItsDeclension) {
  const std::string ofText = "(nom propre du texte)";
  struct Case {
    Strings text;
    const char* word;
    Strings expected;
  };
  const std::vector<Case> cases = {
      // Bassianus, Bassianum beside Bassiani (the second declension has three of
      // the endings, the third two): the third declension's guess goes.
      {{"Bassianus", "Bassiani", "Bassianum"},
       "Bassiani",
       {"Bassianus|npr. 2|g\xE9n. m. sg.|" + ofText, "Bassianus|npr. 2|nom. m. pl.|" + ofText}},
      // A form the text writes only at the start of a sentence, confirmed by the others.
      {{"Sostratae", "Sostratam"}, "Sostrata", {"Sostrata|npr. 1|nom. f. sg.|" + ofText, "Sostrata|npr. 1|abl. f. sg.|" + ofText}},
      {{"Ciceronis", "Ciceronem"}, "Ciceroni", {"Cicero|npr. 3|dat. m. sg.|" + ofText}},
      // One form, however often, is still a guess.
      {{"Sostratae", "Sostratae"}, "Sostratae", {}},
      // "Sostratis" is one spelling for the dative and the ablative: one ending.
      {{"Sostratis"}, "Sostratis", {}},
      // A stem of two letters is no evidence ("The", "Them" in an English note).
      {{"The", "Them"}, "Them", {}},
      // Two endings that no declension has alone: Gitona, Gitonis are of Giton,
      // a Greek name of the third, not of a Gitona.
      {{"Gitona", "Gitonis"}, "Gitona", {}},
      // A stem the text writes in another declension's endings only.
      {{"Marcus", "Marcum"}, "Marca", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(confirmed(c.text, c.word), c.expected) << c.word;
}

}  // namespace
}  // namespace varnelio
