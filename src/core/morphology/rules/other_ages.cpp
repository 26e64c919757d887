// SPDX-License-Identifier: GPL-3.0-or-later
// The spellings of other ages: later Latin, medieval copies, Renaissance editions,
// and the old spellings editors keep.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

// "transiebant", "rediebant": the imperfect of the compounds of eo
// made as in the fourth conjugation, which later Latin writes (the Vulgate,
// the Fathers) for "exibat". Said to be later Latin where it is shown.
void laterImperfects(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t at = key.find("ieba");
  if (at == std::string_view::npos || at == 0) return;
  std::string classical(key.substr(0, at));
  classical += "iba";
  classical.append(key.substr(at + 4));
  std::vector<Analysis> more;
  lexicon.readings(classical, more);
  for (Analysis a : more) {
    const auto& l = lexicon.lemma(a.lemma);
    // The imperfect indicative, active, of a verb whose headword ends in eo and
    // whose imperfect is in -ibam: a compound of eo.
    const MorphologyFeatures& m = lexicon.morphology(a.morphology);
    const bool imperfect = m.kind == FormKind::Finite && m.mood == Mood::Indicative && m.tense == Tense::Imperfect &&
                           m.voice == Voice::Active;
    if (l.partOfSpeech != PartOfSpeech::Verb || !imperfect || !endsWith(latin::keyOf(l.headword), "eo")) continue;
    a.note = Analysis::Note::Late;
    appendUnique(out, a);
  }
}

// Spellings of other ages, tried on a word that is nothing else, one change at a
// time.
void spellingsOfOtherAges(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  std::string other;
  // u for i before m ("maxumus", "optume", "aestumo"); p for b before s and t, as
  // it sounds ("aps", "optinuit", "urps"); c for qu before u ("secuntur",
  // "ecus", "relicum"); t and d at the end of a word for each other ("inquid",
  // "aliquit", "set"); and as medieval copies and the Vulgate write, e for ae
  // ("hec" for haec), oe for ae and e ("foenum", "coena"), i for y ("cristallum"), an h added ("Israhel") or
  // left out after c, p, t ("dragma"), a consonant doubled ("relligio", as
  // Lucretius writes it).
  const auto vowel = isVowel;
  const auto tryOther = [&] { lexicon.readingsWithEnclitics(other, out); };
  for (std::size_t at = 0; at < key.size(); ++at) {
    const char c = key[at];
    const char next = at + 1 < key.size() ? key[at + 1] : '\0';
    // Until the end of the Republic o stayed after u and v where later Latin
    // writes u: "seruos", "saeuom", "sequontur", "ruont", "uolt", "uolnus".
    if (c == 'o' && at > 0 && key[at - 1] == 'u' && next != '\0' && !vowel(next)) {
      other.assign(key);
      other[at] = 'u';
      tryOther();
    }
    // m before pt or t where others write n: "pertemptat" for "pertentat" (both
    // temptare and tentare are written).
    if (c == 'm' && next == 'p' && at + 2 < key.size() && key[at + 2] == 't') {
      other.assign(key, 0, at);
      other += 'n';
      other.append(key, at + 2);
      tryOther();
    }
    // y for i ("bybliotheca"), and u for y as early Latin wrote the Greek upsilon
    // ("sumbolum", "crustallina").
    if (c == 'y' || (c == 'u' && at > 0 && !vowel(key[at - 1]) && key[at - 1] != 'q' && next != '\0' && !vowel(next))) {
      other.assign(key);
      other[at] = c == 'y' ? 'i' : 'y';
      tryOther();
    }
    // ti and ci before a vowel for each other, which came to sound alike: medieval
    // copies and Renaissance editions write "delitiis", "nuncius", "ocium".
    if ((c == 't' || c == 'c') && at > 0 && next == 'i' && at + 2 < key.size() && vowel(key[at + 2])) {
      other.assign(key);
      other[at] = c == 't' ? 'c' : 't';
      tryOther();
    }
    // e for i before sc: "ingemescunt", "intremescente".
    if (c == 'e' && next == 's' && at + 2 < key.size() && key[at + 2] == 'c') {
      other.assign(key);
      other[at] = 'i';
      tryOther();
    }
    // qu before u written once: "coqunt", "loquntur".
    if (c == 'q' && next == 'u' && at + 2 < key.size() && key[at + 2] == 'n') {
      other.assign(key, 0, at + 2);
      other += 'u';
      other.append(key, at + 2);
      tryOther();
    }
    // Renaissance and medieval copies write oe for ae and for e: "foenum",
    // "moestus", "coena", "foemina", "foecundus".
    if (c == 'o' && next == 'e') {
      other.assign(key, 0, at);
      other += 'a';
      other.append(key, at + 1);
      tryOther();
      other.assign(key, 0, at);
      other.append(key, at + 1);
      tryOther();
    }
    // Old inscriptions and early poets write ei for a long i: "quei", "omneis",
    // "ameicei".
    if (c == 'e' && next == 'i') {
      other.assign(key, 0, at);
      other.append(key, at + 1);
      tryOther();
    }
    // u for i before m, and in "lubet", "lubido", "lubens" after l before b.
    if ((c == 'u' && next == 'm' && at + 2 < key.size()) || (c == 'u' && at == 1 && key[0] == 'l' && next == 'b')) {
      other.assign(key);
      other[at] = 'i';
      tryOther();
    } else if (c == 'e' && (at == 0 || key[at - 1] != 'a')) {
      other.assign(key, 0, at);
      other += 'a';
      other.append(key, at);
      tryOther();
    } else if (c == 'i') {
      other.assign(key);
      other[at] = 'y';
      tryOther();
    } else if (c == 'h') {
      other.assign(key, 0, at);
      other.append(key, at + 1);
      tryOther();
    }
    if ((c == 'c' || c == 'p' || c == 't') && next != 'h' && next != '\0') {
      other.assign(key, 0, at + 1);
      other += 'h';
      other.append(key, at + 1);
      tryOther();
    }
    if (!vowel(c) && next == c) {
      other.assign(key, 0, at);
      other.append(key, at + 1);
      tryOther();
    }
    if (c == 'p' && (next == 's' || next == 't')) {
      other.assign(key);
      other[at] = 'b';
      tryOther();
    }
    if (c == 'c' && next == 'u' && at > 0) {
      other.assign(key, 0, at);
      other += "qu";
      other.append(key, at + 1);
      tryOther();
    }
    // "sequutus", "loquutus" for "secutus": qu kept before u.
    if (c == 'q' && next == 'u' && at + 2 < key.size() && key[at + 2] == 'u') {
      other.assign(key, 0, at);
      other += 'c';
      other.append(key, at + 2);
      tryOther();
    }
    // "sumtus", "assumsit" for "sumptus", "assumpsit": no p between m and t or s.
    if (c == 'm' && (next == 't' || next == 's')) {
      other.assign(key, 0, at + 1);
      other += 'p';
      other.append(key, at + 1);
      tryOther();
    }
    // "quadragensimus", "vicensimus": the ordinals in -ensimus of early Latin.
    if (c == 'n' && next == 's' && at + 2 < key.size() && key[at + 2] == 'i' && at > 0 && key[at - 1] == 'e') {
      other.assign(key, 0, at);
      other.append(key, at + 1);
      tryOther();
    }
    // "quotiescunque", "utrunque", "quenquam": n for m before qu, as it sounds.
    if (c == 'n' && next == 'q') {
      other.assign(key);
      other[at] = 'm';
      tryOther();
    }
    if ((c == 'd' || c == 't') && next == '\0' && at >= 2) {
      other.assign(key);
      other[at] = c == 'd' ? 't' : 'd';
      tryOther();
    }
  }
}

}  // namespace varnelio::word_rules
