// SPDX-License-Identifier: GPL-3.0-or-later
// The Greek cases of the names (and of a few nouns) the lexicon declines as Latin ones.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"
#include "core/text/cp1252.h"

namespace varnelio::word_rules {

// "Nestora", "Thetin", "Mithridaten", "Thetidos", "Thybrim": the Greek accusative
// in -a, -n and -im and genitive in -os of the names of the third declension that the
// lexicon declines as Latin ones only (Nestor, Nestoris; Thetis, Thetidis;
// Mithridates, Mithridatis), and their accusative plural in -as, which the names of
// peoples take too ("Cyclopas", "Allobrogas", "Senonas"; Allen and Greenough 81, 82).
// The names in -o, -onis keep their Greek nominative in -on ("Hecaton", "Platon");
// those of the second declension take -on for -um ("Encolpion", "Caucason"), those
// of the first -an for -am ("Andromedan", "Ossan"; Allen and Greenough 44, 52).
// Common nouns are left out, the lexicon not telling the Greek ones ("rhetoras")
// from the Latin, and "posta" (for "posita") being no Greek accusative of postis;
// but a noun in -sis or spelled with Greek letters ("mydriasis", "enthymesis") is
// Greek, and takes the accusative in -in. A word in small letters is no name's
// Greek case ("solun", solum misprinted, is no Solus).
void greekCasesOfNames(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const bool capitalised = cp1252::isAsciiCapital(word.written[0]);
  const std::size_t n = key.size();
  if (n < 4) return;
  const auto name = [&](std::uint32_t lemma, std::string_view declension) {
    const auto& l = lexicon.lemma(lemma);
    return capitalised && l.partOfSpeech == PartOfSpeech::Noun && lexicon.isName(lemma) && l.category.ends_with(declension);
  };
  const auto thirdDeclension = [&](std::uint32_t lemma) {
    const auto& l = lexicon.lemma(lemma);
    return l.partOfSpeech == PartOfSpeech::Noun && l.category.ends_with("3");
  };
  const auto greekNoun = [&](std::uint32_t lemma) {
    const std::string headword = latin::keyOf(lexicon.lemma(lemma).headword);
    return thirdDeclension(lemma) && !lexicon.isName(lemma) && (headword.ends_with("sis") || latin::hasGreekLetters(headword));
  };
  enum class Nouns { Names, FirstNames, SecondNames, Third, GreekThird };
  struct GreekCase {
    std::string_view ending;      // of the Greek form
    std::string_view latin;       // the Latin form's ending put in its place
    GrammaticalCase latinCase;    // the case of that Latin form
    GrammaticalCase greekCase;    // and the one the Greek form is
    GrammaticalNumber number;     // of both
    Nouns nouns;                  // the lemmas that take it
  };
  using C = GrammaticalCase;
  constexpr GrammaticalNumber kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
  static constexpr GreekCase kCases[] = {
      {"a", "is", C::Genitive, C::Accusative, kSg, Nouns::Names},
      {"n", "s", C::Nominative, C::Accusative, kSg, Nouns::Names},
      {"os", "is", C::Genitive, C::Genitive, kSg, Nouns::Names},
      // "Thybrim", "Sicorim", "Amphipolim", "basim": the accusative in -im of the
      // nouns in -is declined as i-stems, Greek (Amphipolis, -eos) or Latin
      // (Sicoris, Tiberis).
      {"im", "is", C::Nominative, C::Accusative, kSg, Nouns::Third},
      {"as", "es", C::Accusative, C::Accusative, kPl, Nouns::Names},
      {"on", "o", C::Nominative, C::Nominative, kSg, Nouns::Names},
      {"on", "um", C::Accusative, C::Accusative, kSg, Nouns::SecondNames},
      {"an", "am", C::Accusative, C::Accusative, kSg, Nouns::FirstNames},
      {"in", "is", C::Nominative, C::Accusative, kSg, Nouns::GreekThird},
  };
  std::vector<Analysis> more;
  // Comedy's -n for -ne after a pronoun or a particle ("Egon", "Itan", "Adeon") is
  // no Greek -on, -an or -in; after a verb or an adjective it is rare enough
  // ("Demean" is Demea's accusative, "Argian" Argia's).
  bool cutNe = false;
  if (key.back() == 'n') {
    lexicon.forms(key.substr(0, n - 1), more);
    cutNe = std::any_of(more.begin(), more.end(), [&](const Analysis& a) {
      return lexicon.lemma(a.lemma).partOfSpeech == PartOfSpeech::Pronoun || lexicon.morphology(a.morphology).kind == FormKind::Invariable;
    });
  }
  std::string other;
  for (const GreekCase& g : kCases) {
    if (!endsWith(key, g.ending) || (cutNe && g.ending.size() == 2 && g.ending.back() == 'n')) continue;
    // -n follows a vowel: "Thetin", "Tiphyn", "Mithridaten".
    if (g.ending == "n" && !isVowel(key[n - 2])) continue;
    other.assign(key.substr(0, n - g.ending.size()));
    other += g.latin;
    more.clear();
    lexicon.forms(other, more);
    const std::optional<std::uint16_t> greek = lexicon.findMorphology({FormKind::NounCase, g.greekCase, g.number});
    if (!greek) continue;
    for (const Analysis& a : more) {
      bool takes = false;
      switch (g.nouns) {
        case Nouns::Names: takes = name(a.lemma, "3"); break;
        case Nouns::FirstNames: takes = name(a.lemma, "1"); break;
        case Nouns::SecondNames: takes = name(a.lemma, "2"); break;
        case Nouns::Third: takes = thirdDeclension(a.lemma); break;
        case Nouns::GreekThird: takes = greekNoun(a.lemma); break;
      }
      if (!takes || lexicon.caseOf(a) != g.latinCase || lexicon.numberOf(a) != g.number) continue;
      Analysis form{a.lemma, *greek};
      // -im is as much Latin (Tiberim, Sicorim) as Greek: read beside, unlabelled.
      if (g.ending == "im") form.variant = true;
      else form.note = Analysis::Note::Greek;
      appendUnique(out, form);
    }
  }
}

}  // namespace varnelio::word_rules
