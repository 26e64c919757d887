// SPDX-License-Identifier: GPL-3.0-or-later
// Pronouns joined to a particle or to another word (rules/pronouns.cpp, and the
// -met of rules/run_together.cpp), on a lexicon of a few pronouns made here.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/small_lexicon.h"

namespace varnelio::test {
namespace {

const LatinAnalyser& pronounsLexicon() {
  static const LatinAnalyser analyser = [] {
    constexpr auto kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
    constexpr auto kM = GrammaticalGender::Masculine, kN = GrammaticalGender::Neuter;
    using C = GrammaticalCase;
    SmallLexicon l;
    const auto pronoun = [&](std::string headword, std::vector<std::pair<std::string, MorphologyFeatures>> forms) {
      const std::uint32_t p = l.add({headword, "pron.", "", "", 0, PartOfSpeech::Pronoun}, {});
      for (auto& [form, m] : forms) l.irregular(p, form, m);
    };
    pronoun("quis", {{"quis", genderedCase(C::Nominative, kSg, kM)}, {"quid", genderedCase(C::Nominative, kSg, kN)}});
    pronoun("qui", {{"cuius", genderedCase(C::Genitive, kSg, kM)}});
    pronoun("quilibet", {{"quilibet", genderedCase(C::Nominative, kSg, kM)}});
    pronoun("is", {{"eum", genderedCase(C::Accusative, kSg, kM)}, {"eo", genderedCase(C::Ablative, kSg, kM)}});
    pronoun("hic", {{"horum", genderedCase(C::Genitive, kPl, kM)}});
    pronoun("sui", {{"se", nounCase(C::Accusative, kSg)}});
    pronoun("ipse", {{"ipsum", genderedCase(C::Accusative, kSg, kM)}, {"ipsos", genderedCase(C::Accusative, kPl, kM)}});
    l.add({"modus", "n. 2", "mesure", "m.", 0, PartOfSpeech::Noun}, {{"mod", secondDeclension()}});
    const std::uint32_t desum = l.add({"desum", "v.", "manquer", "", 0, PartOfSpeech::Verb}, {});
    l.irregular(desum, "deerat",
                finite(GrammaticalPerson::Third, kSg, Mood::Indicative, Tense::Imperfect, Voice::Active));
    return l.build();
  }();
  return analyser;
}

TEST(AnalyserPronouns, JoinedToAParticle) {
  const std::string early = "(latin archa\xEFque)";
  const std::vector<std::pair<std::string, Strings>> cases = {
      {"quidlibet", {"quilibet|nom. n. sg.|"}},           // the compound the lexicon has
      {"nequid", {"quis|nom. n. sg.|"}},                  // else the pronoun itself
      {"eccum", {"is|acc. m. sg.|" + early}},             // ecce eum
      {"horunc", {"hic|g\xE9n. m. pl.|" + early}},          // the demonstrative -c after horum
      {"cuiusmodi", {"modus|g\xE9n. m. sg.|"}},            // the genitive of modus after a pronoun's
      {"derat", {"desum|3e p. sg.|ind. impf. act."}},     // de and erat made one syllable
      {"semetipsum", {"sui|acc. sg.|"}},                  // -met and ipse: the case ipse agrees with
      {"semetipsos", {}},                                 // ... and no other
      {"eccrex", {}},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(readings(pronounsLexicon(), word), expected) << word;
}

}  // namespace
}  // namespace varnelio::test
