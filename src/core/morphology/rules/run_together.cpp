// SPDX-License-Identifier: GPL-3.0-or-later
// Words speech runs together: -met, est, -ne.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

// Words that speech runs together, as comedy and the poets write them: "homost",
// "necessest", "certumst", "meliust" (est after a vowel or m loses its e, after
// -s its s too: homo est, melius est); "viden", "scin", "satin", "egon" (-ne cut
// to -n, which takes the s of a second person with it: videsne, satisne). Comedy
// cuts it after verbs, pronouns, adjectives and particles ("viden", "egon",
// "salvan", "itan"), hardly after a noun or a name: a word in -n that would be one
// with -ne is far more often a Greek case ("Heron", "Iliturgin", "magian",
// "crocodilon"). And -ne asks its question of no vocative ("Ausen" is no ause-ne).

namespace {

// What -ne may be cut off: no noun, no name, no vocative.
bool takesNe(const Lexicon& lexicon, const Analysis& a) {
  return !lexicon.isName(a.lemma) && lexicon.partOfSpeech(a.lemma) != PartOfSpeech::Noun &&
         lexicon.caseOf(a) != GrammaticalCase::Vocative;
}

// The readings of `written`, said to be run together with est or -ne.
void readAs(const Lexicon& lexicon, std::string_view written, Analysis::Note note, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  lexicon.readings(written, more);
  for (Analysis a : more) {
    if (note == Analysis::Note::WithNe && !takesNe(lexicon, a)) continue;
    a.note = note;
    appendUnique(out, a);
  }
}

}  // namespace

// "egomet", "semet", "semetipsum", "nosmetipsos": the particle -met after a
// personal pronoun, with ipse or without; the pronoun gives the case.
void pronounsWithMet(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  std::vector<Analysis> more;
  if (const std::size_t at = key.find("met"); at != std::string_view::npos && at >= 2) {
    const std::string_view rest = key.substr(at + 3);
    more.clear();
    if (!rest.empty()) lexicon.forms(rest, more);
    const bool ipse = rest.empty() || std::any_of(more.begin(), more.end(), [&](const Analysis& a) {
      return latin::keyOf(lexicon.lemma(a.lemma).headword) == "ipse";
    });
    if (ipse) {
      // With ipse, the pronoun takes its case and number ("semetipsum": se, acc. sg.).
      const std::vector<Analysis> ipseForms = more;
      more.clear();
      lexicon.forms(key.substr(0, at), more);
      for (const Analysis& a : more) {
        const bool agrees = rest.empty() || std::any_of(ipseForms.begin(), ipseForms.end(), [&](const Analysis& i) {
          return lexicon.caseOf(i) == lexicon.caseOf(a) && lexicon.numberOf(i) == lexicon.numberOf(a);
        });
        if (lexicon.lemma(a.lemma).partOfSpeech == PartOfSpeech::Pronoun && lexicon.caseOf(a) != GrammaticalCase::None && agrees) appendUnique(out, a);
      }
    }
  }
}

// "homost", "necessest", "certumst", "meliust": est after a vowel or m loses its
// e, after -s its s too (homo est, melius est). After u the s is the word's far
// more often than not ("missust", "opust": not the supine "missu"); after the
// other vowels it is est's ("nullast", "similest").
void withEst(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::string other;
  if (n > 3 && endsWith(key, "st")) {
    const std::string_view before = key.substr(0, n - 2);
    other.assign(before);
    other += 's';
    if (before.back() == 'u') readAs(lexicon, other, Analysis::Note::WithEst, out);
    // After u and v the -us of early Latin is written -os, and keeps its s the same:
    // "mortuost", "servost" are mortuos (mortuus) est, servos est.
    if (out.empty() && n > 4 && before.back() == 'o' && before[before.size() - 2] == 'u') {
      other.assign(before.substr(0, before.size() - 1));
      other += "us";
      readAs(lexicon, other, Analysis::Note::WithEst, out);
    }
    if (out.empty() && (isVowel(before.back()) || before.back() == 'm')) readAs(lexicon, before, Analysis::Note::WithEst, out);
    if (out.empty() && isVowel(before.back())) readAs(lexicon, other, Analysis::Note::WithEst, out);
  }
}

// "viden", "scin", "satin", "egon": -ne cut to -n. The s of a second person (or of
// "satis") after i or e goes with the e of -ne: "viden" is "videsne", never a form
// of "vides" that is no second person; "salvan", "nullan" are "salvane", "nullane".
void withNe(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::vector<Analysis> more;
  std::string other;
  if (n >= 3 && key.back() == 'n' && isVowel(key[n - 2])) {
    const std::string_view before = key.substr(0, n - 1);
    if (before.back() == 'i' || before.back() == 'e') {
      other.assign(before);
      other += 's';
      more.clear();
      lexicon.readings(other, more);
      for (Analysis a : more) {
        const MorphologyFeatures& m = lexicon.morphology(a.morphology);
        const bool secondPerson = m.kind == FormKind::Finite && m.person == GrammaticalPerson::Second &&
                                  m.number == GrammaticalNumber::Singular;
        if ((!secondPerson && m.kind != FormKind::Invariable) || !takesNe(lexicon, a)) continue;
        a.note = Analysis::Note::WithNe;
        appendUnique(out, a);
      }
    }
    if (out.empty()) readAs(lexicon, before, Analysis::Note::WithNe, out);
  }
}

}  // namespace varnelio::word_rules
