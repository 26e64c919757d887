// SPDX-License-Identifier: GPL-3.0-or-later
// Early Latin: the forms Plautus, Terence, Ennius, Lucretius and the old laws
// write, and that later poets keep for their colour (Allen and Greenough, 43.1,
// 146, 170b, 181b, 183). Each is read as the classical form it stands for, said to
// be early Latin.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

namespace {

void early(std::vector<Analysis>& out, Analysis a) {
  a.note = Analysis::Note::Early;
  appendUnique(out, a);
}

}  // namespace

// "med", "ted", "sed": the accusative and ablative of the personal pronouns in
// early Latin (Plautus, Terence, the old laws). "sed" is first the conjunction:
// the pronoun comes after it.
void personalPronounsInD(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  if (key.size() != 3 || key[1] != 'e' || key[2] != 'd') return;
  std::vector<Analysis> more;
  lexicon.forms(key.substr(0, 2), more);
  const bool alone = out.empty();
  for (Analysis a : more) {
    const GrammaticalCase c = lexicon.caseOf(a);
    if (lexicon.partOfSpeech(a.lemma) != PartOfSpeech::Pronoun || (c != GrammaticalCase::Accusative && c != GrammaticalCase::Ablative))
      continue;
    a.note = Analysis::Note::Early;
    a.variant = !alone;
    appendUnique(out, a);
  }
}

// "materiai", "aulai", "terrai": the genitive singular of the first declension
// in -ai, a syllable more than -ae.
void genitivesInAi(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::vector<Analysis> more;
  std::string other;
  if (n > 3 && endsWith(key, "ai")) {
    other.assign(key.substr(0, n - 1));
    other += 'e';
    lexicon.forms(other, more);
    for (const Analysis& a : more) {
      const PartOfSpeech pos = lexicon.lemma(a.lemma).partOfSpeech;
      const bool feminineAdjective = pos == PartOfSpeech::Adjective && lexicon.morphology(a.morphology).gender == GrammaticalGender::Feminine;
      if ((pos == PartOfSpeech::Noun || feminineAdjective) && lexicon.caseOf(a) == GrammaticalCase::Genitive &&
          lexicon.numberOf(a) == GrammaticalNumber::Singular)
        early(out, a);
    }
  }
}

// "dicier", "immutarier", "adferrier", "adipiscier": the present passive (or
// deponent) infinitive in -ier.
void infinitivesInIer(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::vector<Analysis> more;
  std::string other;
  if (n > 4 && endsWith(key, "ier")) {
    other.assign(key.substr(0, n - 3));
    other += 'i';
    more.clear();
    lexicon.forms(other, more);
    for (const Analysis& a : more) {
      const MorphologyFeatures& m = lexicon.morphology(a.morphology);
      // A deponent's forms are filed under the active ones: "adipiscier", "labier".
      const bool deponent = lexicon.isDeponent(a.lemma);
      if (m.kind == FormKind::Infinitive && m.tense == Tense::Present &&
          (m.voice == Voice::Passive || (deponent && m.voice == Voice::Active)))
        early(out, a);
    }
  }
}

// "siem", "sies", "siet", "sient", "possiet" and "fuam", "fuas", "fuat", "fuant":
// the present subjunctive of sum and of its compounds.
void subjunctivesOfSum(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  std::vector<Analysis> more;
  std::string other;
  for (const auto& [old, classical] : {std::pair{std::string_view("sie"), std::string_view("si")},
                                       std::pair{std::string_view("fua"), std::string_view("si")}}) {
    const std::size_t at = key.rfind(old);
    if (at == std::string_view::npos) continue;
    const std::string_view rest = key.substr(at + old.size());
    if (rest != "m" && rest != "s" && rest != "t" && rest != "mus" && rest != "tis" && rest != "nt") continue;
    other.assign(key.substr(0, at));
    other += classical;
    other += rest;
    more.clear();
    lexicon.forms(other, more);
    for (const Analysis& a : more) {
      const MorphologyFeatures& m = lexicon.morphology(a.morphology);
      if (m.kind == FormKind::Finite && m.mood == Mood::Subjunctive && m.tense == Tense::Present &&
          endsWith(latin::keyOf(lexicon.lemma(a.lemma).headword), "sum"))
        early(out, a);
    }
  }
}

// "duim", "duit", "perduint", "creduis": the old present subjunctive of do and
// its compounds, for "dem", "det", "perdant", "credas".
void subjunctivesInDuim(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::vector<Analysis> more;
  std::string other;
  // The present subjunctives of a verb under its classical spelling.
  const auto presentSubjunctivesOf = [&](const std::string& classical) {
    more.clear();
    lexicon.forms(classical, more);
    for (const Analysis& a : more) {
      const MorphologyFeatures& m = lexicon.morphology(a.morphology);
      if (lexicon.lemma(a.lemma).partOfSpeech == PartOfSpeech::Verb && m.kind == FormKind::Finite &&
          m.mood == Mood::Subjunctive && m.tense == Tense::Present)
        early(out, a);
    }
  };
  for (const auto& [old, classical] : {std::pair{std::string_view("duim"), std::string_view("dem")},
                                       std::pair{std::string_view("duis"), std::string_view("des")},
                                       std::pair{std::string_view("duit"), std::string_view("det")},
                                       std::pair{std::string_view("duint"), std::string_view("dent")}}) {
    if (!endsWith(key, old)) continue;
    other.assign(key.substr(0, n - old.size()));
    other += classical;
    presentSubjunctivesOf(other);
    // "perdant", "credas": the compounds in -do of the third conjugation.
    other.assign(key.substr(0, n - old.size()));
    other += 'd';
    other += old.back() == 'm' ? "am" : old.back() == 's' ? "as" : old.back() == 't' && old.size() == 4 ? "at" : "ant";
    presentSubjunctivesOf(other);
  }
}

// "ipsus": the nominative of ipse in comedy.
void ipsus(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  if (word.key != "ipsus") return;
  std::vector<Analysis> more;
  lexicon.forms("ipse", more);
  for (const Analysis& a : more)
    if (lexicon.caseOf(a) == GrammaticalCase::Nominative && lexicon.morphology(a.morphology).gender == GrammaticalGender::Masculine)
      early(out, a);
}

// "scibam", "custodibat", "servibo", "audibis": the imperfect in -ibam and the
// future in -ibo of the fourth conjugation, made as in the third and second
// (Allen and Greenough 183; Plautus, Terence, and poets after them).
void fourthConjugationInIbam(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t n = key.size();
  std::vector<Analysis> more;
  std::string other;
  if (const std::size_t at = key.rfind("ib"); at != std::string_view::npos && at > 0 && at + 2 < n) {
    const std::string_view rest = key.substr(at + 2);
    static constexpr std::pair<std::string_view, std::string_view> kFutures[] = {
        {"o", "iam"},       {"is", "ies"},       {"it", "iet"},         {"imus", "iemus"}, {"itis", "ietis"},
        {"unt", "ient"},    {"or", "iar"},       {"eris", "ieris"},     {"ere", "iere"},   {"itur", "ietur"},
        {"imur", "iemur"},  {"imini", "iemini"}, {"untur", "ientur"}};
    other.assign(key.substr(0, at));
    Tense tense = Tense::Imperfect;
    if (rest.front() == 'a') {
      other += "ieb";
      other += rest;
    } else {
      tense = Tense::Future;
      const auto* f = std::find_if(std::begin(kFutures), std::end(kFutures), [&](const auto& p) { return p.first == rest; });
      if (f == std::end(kFutures)) other.clear();
      else other += f->second;
    }
    more.clear();
    if (!other.empty()) lexicon.forms(other, more);
    for (const Analysis& a : more) {
      const auto& l = lexicon.lemma(a.lemma);
      const MorphologyFeatures& m = lexicon.morphology(a.morphology);
      if (l.partOfSpeech == PartOfSpeech::Verb && l.category.ends_with("4") && m.kind == FormKind::Finite &&
          m.mood == Mood::Indicative && m.tense == tense)
        early(out, a);
    }
  }
}

// "ausim", "faxit", "capsis", "amassis", "prohibessis": the old optative in -sim
// made on the present stem with s (d + s and t + s give s, c + s and g + s give
// x; the first and second conjugations add -ass-, -ess-), read as the perfect
// subjunctive it stands for ("ausim": I would dare).
void sigmaticOptatives(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  static constexpr std::pair<std::string_view, std::pair<int, GrammaticalNumber>> kEndings[] = {
      {"im", {1, GrammaticalNumber::Singular}},   {"is", {2, GrammaticalNumber::Singular}},
      {"it", {3, GrammaticalNumber::Singular}},   {"imus", {1, GrammaticalNumber::Plural}},
      {"itis", {2, GrammaticalNumber::Plural}},   {"int", {3, GrammaticalNumber::Plural}}};
  std::vector<Analysis> more;
  std::string present;
  // A verb whose perfect is itself in -si or -xi ("absumpsi", "dixi") reads such a
  // form as that perfect with another spelling ("absumsit"), not as an optative.
  const auto sigmaticPerfect = [&](std::uint32_t lemma) {
    bool sigmatic = false;
    lexicon.forEachForm(lemma, [&](std::string_view form, std::uint16_t m) {
      const MorphologyFeatures& f = lexicon.morphology(m);
      if (f.kind == FormKind::Finite && f.tense == Tense::Perfect && f.mood == Mood::Indicative &&
          f.voice == Voice::Active && f.person == GrammaticalPerson::First && f.number == GrammaticalNumber::Singular &&
          (endsWith(form, "si") || endsWith(form, "xi")))
        sigmatic = true;
    });
    return sigmatic;
  };
  for (const auto& [ending, personNumber] : kEndings) {
    if (key.size() < ending.size() + 3 || !endsWith(key, ending)) continue;
    const std::string_view front = key.substr(0, key.size() - ending.size());
    const char sound = front.back();
    if (sound != 's' && sound != 'x') continue;
    const std::string_view stem = front.substr(0, front.size() - 1);
    // The present stems the s or x may stand on, and the first person endings tried.
    // The present stems the s or x may stand on, each with the conjugation it
    // would have: c, g or h before x (fac-io, dic-o); a dental before s after a
    // vowel (aud-eo), the stem itself after a consonant (cap-io); -ass-, -ess- of
    // the first and second conjugations (am-o, prohib-eo).
    struct Present {
      std::string stem;
      std::string_view first, conjugation;
    };
    std::vector<Present> stems;
    const auto consonantStem = [&](std::string s) {
      stems.push_back({s, "o", "v. 3"});
      stems.push_back({s, "io", "v. 3"});
    };
    if (sound == 'x') {
      for (const char c : {'c', 'g', 'h'}) consonantStem(std::string(stem) + c);
    } else if (isVowel(stem.back())) {
      for (const char c : {'d', 't'}) {
        consonantStem(std::string(stem) + c);
        stems.push_back({std::string(stem) + c, "eo", "v. 2"});
      }
    } else {
      consonantStem(std::string(stem));
      if (endsWith(stem, "as")) stems.push_back({std::string(stem.substr(0, stem.size() - 2)), "o", "v. 1"});
      if (endsWith(stem, "es")) stems.push_back({std::string(stem.substr(0, stem.size() - 2)), "eo", "v. 2"});
    }
    MorphologyFeatures perfect{FormKind::Finite, GrammaticalCase::None, personNumber.second};
    perfect.person = static_cast<GrammaticalPerson>(personNumber.first);
    perfect.mood = Mood::Subjunctive;
    perfect.tense = Tense::Perfect;
    perfect.voice = Voice::Active;
    const std::optional<std::uint16_t> perfectSubjunctive = lexicon.findMorphology(perfect);
    if (!perfectSubjunctive) return;
    for (const Present& p : stems) {
      {
        present.assign(p.stem);
        present += p.first;
        more.clear();
        lexicon.forms(present, more);
        for (const Analysis& a : more) {
          const MorphologyFeatures& m = lexicon.morphology(a.morphology);
          if (lexicon.lemma(a.lemma).partOfSpeech != PartOfSpeech::Verb || lexicon.lemma(a.lemma).category != p.conjugation ||
              m.kind != FormKind::Finite || m.mood != Mood::Indicative || m.tense != Tense::Present ||
              m.person != GrammaticalPerson::First || m.number != GrammaticalNumber::Singular ||
              sigmaticPerfect(a.lemma))
            continue;
          Analysis optative{a.lemma, *perfectSubjunctive};
          optative.note = Analysis::Note::Early;
          appendUnique(out, optative);
        }
      }
    }
  }
}

}  // namespace varnelio::word_rules
