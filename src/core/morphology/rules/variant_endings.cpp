// SPDX-License-Identifier: GPL-3.0-or-later
// Endings texts write beside the lexicon's own.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

// Endings of the third declension that texts write beside the lexicon's own, read
// after the regular readings: the genitive plural in -um where the lexicon has -ium
// and in -ium where it has -um ("caelestum", "cladum", "clientum", "voluptatium",
// "civitatium"; Allen and Greenough 78, 121), and the ablative singular in -e of
// the adjectives whose model writes -i only ("pernice", "audace", "felice": the
// adjectives of one ending take either, the poets -e the more; Allen and
// Greenough 121).
void thirdDeclensionVariants(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  struct Variant {
    std::string_view written, lexicon;  // the word's ending, and the lexicon's
    GrammaticalCase grammaticalCase;
    GrammaticalNumber number;
    bool nouns;  // the nouns too, not only the adjectives of one or two endings
  };
  static constexpr Variant kVariants[] = {
      {"ium", "um", GrammaticalCase::Genitive, GrammaticalNumber::Plural, true},
      {"um", "ium", GrammaticalCase::Genitive, GrammaticalNumber::Plural, true},
      {"e", "i", GrammaticalCase::Ablative, GrammaticalNumber::Singular, false},
  };
  if (key.size() < 5) return;
  for (const Variant& v : kVariants) {
    if (!endsWith(key, v.written)) continue;
    std::string other(key.substr(0, key.size() - v.written.size()));
    other += v.lexicon;
    std::vector<Analysis> more;
    lexicon.forms(other, more);
    for (Analysis a : more) {
      const auto& l = lexicon.lemma(a.lemma);
      const bool adjective = l.partOfSpeech == PartOfSpeech::Adjective && l.category == "adj. 2";
      const bool third = (l.partOfSpeech == PartOfSpeech::Noun || l.partOfSpeech == PartOfSpeech::Adjective) &&
                         (l.category.ends_with("3") || l.category == "adj. 2");
      if (!(v.nouns ? third : adjective) || lexicon.caseOf(a) != v.grammaticalCase || lexicon.numberOf(a) != v.number) continue;
      a.variant = true;
      appendUnique(out, a);
    }
    return;  // one way only: a word in -ium is not tried as one in -um as well
  }
}

// "fateare", "conarere", "utere": the second person singular of the passive and
// of the deponents in -re for -ris, which Cicero prefers outside the present
// indicative (Allen and Greenough, the passive's endings). Only where the lexicon's
// model does not already write it.
void secondPersonsInRe(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  if (key.size() < 5 || !endsWith(key, "re")) return;
  std::string other(key.substr(0, key.size() - 2));
  other += "ris";
  std::vector<Analysis> more;
  lexicon.forms(other, more);
  for (const Analysis& a : more) {
    const MorphologyFeatures& m = lexicon.morphology(a.morphology);
    // A deponent's forms are its model's active ones, shown as deponent.
    const bool deponent = lexicon.isDeponent(a.lemma) && m.voice == Voice::Active;
    if (m.kind == FormKind::Finite && (m.voice == Voice::Passive || deponent) &&
        m.person == GrammaticalPerson::Second && m.number == GrammaticalNumber::Singular)
      appendUnique(out, a);
  }
}

}  // namespace varnelio::word_rules
