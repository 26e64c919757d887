// SPDX-License-Identifier: GPL-3.0-or-later
// The readings every lookup adds to the lexicon's own forms.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

namespace {

// "amarunt" for "amaverunt", "audisse" for "audivisse": the contracted perfects
// are additional analyses, never in place of the regular ones ("amaris").
void contractedPerfects(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  std::string longer;
  for (const auto& [shortEnding, longEnding] : lexicon.contractions()) {
    // The last letter first: most words end in none of these endings.
    if (key.size() <= shortEnding.size() || key.back() != shortEnding.back() || !endsWith(key, shortEnding)) continue;
    longer.assign(key.substr(0, key.size() - shortEnding.size()));
    longer += longEnding;
    more.clear();
    lexicon.forms(longer, more);
    for (const Analysis& a : more)
      if (isPerfectSystem(lexicon.morphology(a.morphology))) appendUnique(out, a);
  }
}

// "virum", "deum", "nummum", "sestertium": the genitive plural in -um of the
// masculine nouns of the second declension, for -orum (never the neuters:
// "consilium" is no genitive); and, for -arum, of the patronymics in -ades,
// -ides and the compounds in -cola, -gena of the first ("Aeneadum",
// "caelicolum"), the only nouns of the first that poets give it.
void genitivePluralsInUm(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  std::string longer;
  if (key.size() > 3 && endsWith(key, "um")) {
    const bool firstDeclension = endsWith(key, "adum") || endsWith(key, "idum") || endsWith(key, "colum") ||
                                 endsWith(key, "genum");
    for (const std::string_view full : {std::string_view("orum"), std::string_view("arum")}) {
      if (full == "arum" && !firstDeclension) continue;
      longer.assign(key.substr(0, key.size() - 2));
      longer += full;
      more.clear();
      lexicon.forms(longer, more);
      for (const Analysis& a : more) {
        const auto& l = lexicon.lemma(a.lemma);
        if (l.partOfSpeech != PartOfSpeech::Noun || lexicon.caseOf(a) != GrammaticalCase::Genitive ||
            lexicon.numberOf(a) != GrammaticalNumber::Plural || !l.gender.starts_with("m."))
          continue;
        if (full == "arum" && !(endsWith(l.headword, "ades") || endsWith(l.headword, "ides") ||
                                endsWith(l.headword, "cola") || endsWith(l.headword, "gena")))
          continue;
        appendUnique(out, a);
      }
    }
  }
}

// "provincis", "auspicis": the dative and ablative plural in -is of the nouns in
// -ia, -ius and -ium, for -iis.
void pluralsInIsForIis(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  std::string longer;
  if (key.size() > 3 && endsWith(key, "is") && key[key.size() - 3] != 'i') {
    longer.assign(key.substr(0, key.size() - 2));
    longer += "iis";
    more.clear();
    lexicon.forms(longer, more);
    for (Analysis a : more) {
      const GrammaticalCase c = lexicon.caseOf(a);
      if (lexicon.lemma(a.lemma).partOfSpeech != PartOfSpeech::Noun || lexicon.numberOf(a) != GrammaticalNumber::Plural ||
          (c != GrammaticalCase::Dative && c != GrammaticalCase::Ablative))
        continue;
      a.contracted = true;
      appendUnique(out, a);
    }
  }
}

// "consili", "imperi": the genitive singular of the nouns in -ius and -ium
// written with one i; and of the Roman names in -ius, which the lexicon
// declines as adjectives ("Rosci", "Vergili").
void genitivesInI(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  std::string longer;
  if (key.size() > 1 && key.back() == 'i' && key[key.size() - 2] != 'i') {
    longer.assign(key);
    longer += 'i';
    more.clear();
    lexicon.forms(longer, more);
    for (const Analysis& a : more) {
      const auto& l = lexicon.lemma(a.lemma);
      if (!(l.partOfSpeech == PartOfSpeech::Noun || (l.partOfSpeech == PartOfSpeech::Adjective && lexicon.isName(a.lemma))) || lexicon.caseOf(a) != GrammaticalCase::Genitive ||
          lexicon.numberOf(a) != GrammaticalNumber::Singular)
        continue;
      // An adjective's genitive singular is masculine or neuter: the name's is masculine.
      if (l.partOfSpeech == PartOfSpeech::Adjective && lexicon.morphology(a.morphology).gender != GrammaticalGender::Masculine) continue;
      const std::string lemmaKey = latin::keyOf(l.headword);
      if (!(endsWith(lemmaKey, "ius") || endsWith(lemmaKey, "ium"))) continue;
      // A reading beside the word's regular ones, listed after them ("ubi" is
      // first the adverb, then the genitive of the name Ubius).
      Analysis genitive = a;
      genitive.variant = l.partOfSpeech == PartOfSpeech::Adjective;
      appendUnique(out, genitive);
    }
  }
}

// "turris", "montis", "finis" for "turres", "montes", "fines": the accusative
// plural of the nouns, adjectives and participles whose stem ends in i (their
// genitive plural is in -ium), as Caesar and the poets write it ("omneis" in
// older texts). Such a form is also a genitive singular: the accusative plural
// is added beside it.
void iStemAccusatives(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  if (key.size() <= 3 || !endsWith(key, "is")) return;
  const std::string_view stem = key.substr(0, key.size() - 2);
  std::string other(stem);
  other += "es";
  std::vector<Analysis> more, genitives;
  lexicon.forms(other, more);
  if (std::none_of(more.begin(), more.end(), [&](const Analysis& a) {
        return lexicon.caseOf(a) == GrammaticalCase::Accusative && lexicon.numberOf(a) == GrammaticalNumber::Plural;
      }))
    return;
  other.assign(stem);
  other += "ium";
  lexicon.forms(other, genitives);
  for (Analysis a : more) {
    if (lexicon.caseOf(a) != GrammaticalCase::Accusative || lexicon.numberOf(a) != GrammaticalNumber::Plural) continue;
    const bool iStem = std::any_of(genitives.begin(), genitives.end(), [&](const Analysis& g) {
      return g.lemma == a.lemma && lexicon.caseOf(g) == GrammaticalCase::Genitive;
    });
    a.variant = true;
    if (iStem) appendUnique(out, a);
  }
}

constexpr KeyRule kRegularVariants[] = {
    {"contracted perfects", contractedPerfects},
    {"genitive plural in -um", genitivePluralsInUm},
    {"accusative plural in -is of the i-stems", iStemAccusatives},
    {"dative and ablative plural in -is for -iis", pluralsInIsForIis},
    {"genitive singular in -i of the nouns in -ius, -ium", genitivesInI},
};

}  // namespace

std::span<const KeyRule> regularVariants() { return kRegularVariants; }

// The lexicon's forms and, beside them, the variants every text writes.
void Lexicon::readings(std::string_view key, std::vector<Analysis>& out) const {
  forms(key, out);
  for (const KeyRule& variant : kRegularVariants) variant.apply(*this, key, out);
}

// "amarunt", "virum", "consili", "montis", "provincis": the lexicon's forms and
// their regular variants.
void lexiconReadings(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  lexicon.readings(word.key, out);
}

}  // namespace varnelio::word_rules
