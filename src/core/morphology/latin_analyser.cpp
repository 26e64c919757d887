// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser's lookup: the lexicon's own forms of a key, the rules of
// rules/word_rules.h in their order, the guessed names, and what each analysis
// says. Reading analyseur.dat is latin_analyser_file.cpp's.
#include "core/morphology/latin_analyser.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"
#include "core/text/cp1252.h"

namespace varnelio {

namespace {

constexpr std::uint32_t kEnd = 0xFFFFFFFF;

std::uint32_t hashOf(std::string_view key, std::uint32_t tag) {
  std::uint32_t h = 2166136261u ^ (tag * 0x9E3779B1u);
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h ^ (h >> 15);
}

// Keys are a few letters long: a plain loop beats a call to memcmp.
inline bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

void appendUnique(std::vector<Analysis>& out, Analysis a) {
  if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
}

void joinTo(std::string& out, std::string_view piece) {
  if (piece.empty()) return;
  if (!out.empty()) out += ' ';
  out += piece;
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

void LatinAnalyser::KeyIndex::build(const std::vector<std::string_view>& keys, const std::vector<std::uint32_t>& tags) {
  keys_ = keys;
  tags_ = tags;
  std::size_t size = 16;
  while (size < keys.size() * 2) size *= 2;
  slots_.assign(size, Slot{0, kEnd});
  next_.assign(keys.size(), kEnd);
  mask_ = static_cast<std::uint32_t>(size - 1);
  std::vector<std::uint32_t> tail(keys.size(), kEnd);  // last entry of the chain a head starts
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    const std::uint32_t hash = hashOf(keys[i], tags[i]);
    std::uint32_t slot = hash & mask_;
    while (true) {
      Slot& s = slots_[slot];
      if (s.head == kEnd) {
        s = {hash, i};
        tail[i] = i;
        break;
      }
      if (s.hash == hash && tags_[s.head] == tags[i] && keys_[s.head] == keys[i]) {
        next_[tail[s.head]] = i;
        tail[s.head] = i;
        break;
      }
      slot = (slot + 1) & mask_;
    }
  }
}

template <typename F>
void LatinAnalyser::KeyIndex::forEach(std::string_view key, std::uint32_t tag, F&& f) const {
  if (slots_.empty()) return;
  const std::uint32_t hash = hashOf(key, tag);
  std::uint32_t slot = hash & mask_;
  while (true) {
    const Slot& s = slots_[slot];
    if (s.head == kEnd) return;
    if (s.hash == hash && tags_[s.head] == tag && sameKey(keys_[s.head], key)) {
      for (std::uint32_t i = s.head; i != kEnd; i = next_[i]) f(i);
      return;
    }
    slot = (slot + 1) & mask_;
  }
}

bool LatinAnalyser::KeyIndex::contains(std::string_view key, std::uint32_t tag) const {
  bool found = false;
  forEach(key, tag, [&](std::uint32_t) { found = true; });
  return found;
}

std::size_t LatinAnalyser::KeyIndex::memoryUsed() const {
  return slots_.capacity() * sizeof(Slot) + next_.capacity() * 4 + keys_.capacity() * sizeof(std::string_view) +
         tags_.capacity() * 4;
}

bool LatinAnalyser::excluded(std::uint32_t lemma, std::uint16_t morphology) const {
  return std::binary_search(exclusions_.begin(), exclusions_.end(),
                            static_cast<std::uint64_t>(lemma) << 16 | morphology);
}

// The lexicon's own forms: the irregular forms, and every split of the key into a
// stem of a lemma and an ending that the lemma's model puts on that stem.
void LatinAnalyser::lexiconForms(std::string_view key, std::vector<Analysis>& out) const {
  irregularIndex_.forEach(key, 0, [&](std::uint32_t i) {
    appendUnique(out, {irregulars_[i].lemma, irregulars_[i].morphology});
  });
  const std::size_t n = key.size();
  for (std::size_t k = n > longestEnding_ ? n - longestEnding_ : 0; k <= n; ++k) {
    const std::string_view ending = key.substr(k);
    if (!endingSet_.contains(ending, 0)) continue;
    stemIndex_.forEach(key.substr(0, k), 0, [&](std::uint32_t s) {
      const Stem& stem = stems_[s];
      const Lemma& lemma = lemmas_[stem.lemma];
      endingIndex_.forEach(ending, static_cast<std::uint32_t>(lemma.model) << 8 | stem.radical, [&](std::uint32_t e) {
        const std::uint16_t m = endings_[e].morphology;
        if ((lemma.flags & lemma_flag::kHasExclusions) && excluded(stem.lemma, m)) return;
        appendUnique(out, {stem.lemma, m});
      });
    });
  }
}

void LatinAnalyser::analyse(std::string_view word, std::vector<Analysis>& out, SmallNumerals small) const {
  analyseWord(word, out, small, Halves::Tried);
}

// The rules of word_rules.h, in their order: each adds its readings of the word
// to those of the rules before it.
void LatinAnalyser::analyseWord(std::string_view word, std::vector<Analysis>& out, SmallNumerals small,
                                Halves halves) const {
  out.clear();
  if (word.empty() || word.size() > kLongestWord) return;
  std::string key;
  latin::appendKey(key, word);
  const word_rules::Word toRead{word, key, small, halves == Halves::Tried};
  const word_rules::Lexicon lexicon(*this);
  const bool noLexicon = lemmas_.empty();
  bool tried = false;
  for (const word_rules::Rule& rule : word_rules::wordRules()) {
    if (rule.when == word_rules::When::Always) tried = true;
    else if (rule.when == word_rules::When::Unread) tried = out.empty();
    // A rule tried WithPrevious keeps the answer given for the rule before it.
    if (tried && (rule.withoutLexicon || !noLexicon)) rule.apply(lexicon, toRead, out);
  }
}

void LatinAnalyser::abbreviationsOf(std::string_view written, std::vector<Analysis>& out) const {
  if (written.size() <= longestAbbreviation_)
    abbreviationIndex_.forEach(written, 0, [&](std::uint32_t i) {
      appendUnique(out, {abbreviations_[i].lemma, abbreviations_[i].morphology});
    });
}

// The lemma's frequency in the lexicon's count times how often its case and
// number are met in texts (1 for a form without case).
double LatinAnalyser::likelihood(const Analysis& a) const {
  if (a.lemma >= lemmas_.size()) return 0;  // a numeral, a guessed name
  const Lemma& l = lemmas_[a.lemma];
  double score = static_cast<double>(l.frequency) + 1.0;
  const std::size_t slot = static_cast<std::size_t>(l.model) * morphologies_.size() + a.morphology;
  if (slot < spellingCount_.size() && spellingCount_[slot] > 1) score /= spellingCount_[slot];
  const GrammaticalCase c = caseOf(a);
  const GrammaticalNumber n = numberOf(a);
  // How often its case and number are met (form_class_shares.h): a participle is
  // a subject far more often than a genitive ("egressi": nom. pl. before gén. sg.).
  score *= formClassShares_.caseNumberShare(l.partOfSpeech, c, n);
  return score;
}

void LatinAnalyser::likeliestFirst(std::vector<Analysis>& out) const {
  if (out.size() < 2) return;
  // A word has a few analyses, rarely more than thirty: a stable insertion sort
  // on a stack array, without allocating. The special readings score below zero.
  constexpr std::size_t kMost = 64;
  if (out.size() > kMost) return;
  std::array<std::pair<double, Analysis>, kMost> scored;
  const std::size_t n = out.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Analysis& a = out[k];
    // Numerals and abbreviations keep their place after the lexicon's analyses;
    // guessed names come last.
    const bool special = a.contracted || a.variant || a.note != Analysis::Note::None;
    double score = special ? -1.0 / (1.0 + likelihood(a)) : likelihood(a);
    if (a.lemma == Analysis::kRomanNumeral) score = -2;
    if (a.lemma == Analysis::kGuessedName) score = -3;
    std::size_t at = k;
    while (at > 0 && scored[at - 1].first < score) {
      scored[at] = scored[at - 1];
      --at;
    }
    scored[at] = {score, a};
  }
  for (std::size_t k = 0; k < n; ++k) out[k] = scored[k].second;
}

namespace {

// The endings by which a name never seen is guessed: the first three
// declensions of the Latin names, each ending with its cases and numbers and the
// ending of the nominative it comes from. "-is" is the dative and ablative plural
// of the first two; the third's own endings are guessed for names in -o, -onis
// (Cicero, Ciceronis) and, with the nominative left open, for the others. The Greek
// names add their nominatives in -as (Derdas, Pausanias), -os (Ascyltos) and -es
// (Apoecides, Socrates) and the accusative in -on: a person is named in the
// singular far more often than a people in the plural.
struct NameEnding {
  std::string_view ending;
  char declension;             // '1', '2', '3'
  std::string_view gender;
  GrammaticalCase grammaticalCase;
  GrammaticalNumber number;
  std::string_view nominative;  // "" for the third declension's nominative that cannot be told
};

using C = GrammaticalCase;
constexpr GrammaticalNumber kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
constexpr NameEnding kNameEndings[] = {
    {"a", '1', "f.", C::Nominative, kSg, "a"},      {"am", '1', "f.", C::Accusative, kSg, "a"},
    {"ae", '1', "f.", C::Genitive, kSg, "a"},       {"ae", '1', "f.", C::Dative, kSg, "a"},
    {"a", '1', "f.", C::Ablative, kSg, "a"},        {"ae", '1', "f.", C::Nominative, kPl, "a"},
    {"as", '1', "m.", C::Nominative, kSg, "as"},
    {"as", '1', "f.", C::Accusative, kPl, "a"},     {"arum", '1', "f.", C::Genitive, kPl, "a"},
    {"is", '1', "f.", C::Dative, kPl, "a"},         {"is", '1', "f.", C::Ablative, kPl, "a"},
    {"us", '2', "m.", C::Nominative, kSg, "us"},    {"e", '2', "m.", C::Vocative, kSg, "us"},
    {"um", '2', "m.", C::Accusative, kSg, "us"},    {"i", '2', "m.", C::Genitive, kSg, "us"},
    {"o", '2', "m.", C::Dative, kSg, "us"},         {"o", '2', "m.", C::Ablative, kSg, "us"},
    {"os", '2', "m.", C::Nominative, kSg, "os"},    {"on", '2', "m.", C::Accusative, kSg, "os"},
    {"i", '2', "m.", C::Nominative, kPl, "us"},     {"os", '2', "m.", C::Accusative, kPl, "us"},
    {"orum", '2', "m.", C::Genitive, kPl, "us"},    {"is", '2', "m.", C::Dative, kPl, "us"},
    {"is", '2', "m.", C::Ablative, kPl, "us"},
    {"onem", '3', "m.", C::Accusative, kSg, "o"},   {"onis", '3', "m.", C::Genitive, kSg, "o"},
    {"oni", '3', "m.", C::Dative, kSg, "o"},        {"one", '3', "m.", C::Ablative, kSg, "o"},
    {"em", '3', "m.", C::Accusative, kSg, ""},      {"is", '3', "m.", C::Genitive, kSg, ""},
    {"i", '3', "m.", C::Dative, kSg, ""},           {"e", '3', "m.", C::Ablative, kSg, ""},
    {"es", '3', "m.", C::Nominative, kSg, "es"},
    {"es", '3', "m.", C::Nominative, kPl, ""},      {"es", '3', "m.", C::Accusative, kPl, ""},
    {"um", '3', "m.", C::Genitive, kPl, ""},        {"ibus", '3', "m.", C::Dative, kPl, ""},
    {"ibus", '3', "m.", C::Ablative, kPl, ""},
};
constexpr std::size_t kNameEndingCount = sizeof kNameEndings / sizeof kNameEndings[0];

}  // namespace

void LatinAnalyser::guessNames(std::string_view word, std::vector<Analysis>& out) const {
  if (word.size() < 3 || !cp1252::isAsciiCapital(word[0])) return;
  // A capital then small letters: "XIV", "SPQR" are no names of this kind.
  if (!std::all_of(word.begin() + 1, word.end(), [](char c) { return cp1252::isAsciiSmall(c); })) return;
  std::string key;
  latin::appendKey(key, word);
  for (std::size_t k = 0; k < kNameEndingCount; ++k) {
    const NameEnding& e = kNameEndings[k];
    // At least two letters of stem, so that "Ea" or "Io" are not cut to nothing.
    if (key.size() < e.ending.size() + 2 || !endsWith(key, e.ending)) continue;
    // A Latin stem ends in a consonant or in i ("Sostrat-a", "Iuli-us"): "Sostratae"
    // is no vocative of a "Sostrataus".
    const char last = key[key.size() - e.ending.size() - 1];
    if (last == 'a' || last == 'e' || last == 'o' || last == 'u') continue;
    // A name in -o, -onis has its own guesses: the plain third-declension ones
    // would give it a stem in -on.
    if (e.declension == '3' && e.nominative.empty() && endsWith(key.substr(0, key.size() - e.ending.size()), "on"))
      continue;
    out.push_back({Analysis::kGuessedName, static_cast<std::uint16_t>(k)});
  }
}

std::size_t LatinAnalyser::nameEndingId(std::string_view ending) {
  std::size_t k = 0;
  while (k < kNameEndingCount && kNameEndings[k].ending != ending) ++k;
  return k;
}

bool LatinAnalyser::isName(std::uint32_t lemma) const {
  const std::string_view headword = lemmas_[lemma].headword;
  return !headword.empty() && cp1252::isAsciiCapital(headword.front());
}

LatinAnalyser::NameGuess LatinAnalyser::nameGuessOf(const Analysis& guess) {
  if (guess.lemma != Analysis::kGuessedName || guess.morphology >= kNameEndingCount) return {};
  const NameEnding& e = kNameEndings[guess.morphology];
  return {e.ending, e.declension, e.nominative};
}

GrammaticalCase LatinAnalyser::caseOf(const Analysis& a) const {
  if (a.lemma == Analysis::kGuessedName)
    return a.morphology < kNameEndingCount ? kNameEndings[a.morphology].grammaticalCase : GrammaticalCase::None;
  if (a.lemma == Analysis::kRomanNumeral || a.morphology >= morphologies_.size()) return GrammaticalCase::None;
  const MorphologyFeatures& m = morphologies_[a.morphology].features;
  return m.kind == FormKind::Supine ? GrammaticalCase::None : m.grammaticalCase;
}

GrammaticalNumber LatinAnalyser::numberOf(const Analysis& a) const {
  if (a.lemma == Analysis::kGuessedName)
    return a.morphology < kNameEndingCount ? kNameEndings[a.morphology].number : GrammaticalNumber::None;
  if (a.lemma == Analysis::kRomanNumeral || a.morphology >= morphologies_.size()) return GrammaticalNumber::None;
  const MorphologyFeatures& m = morphologies_[a.morphology].features;
  if (m.grammaticalCase == GrammaticalCase::Locative && m.number == GrammaticalNumber::None)
    return locativeNumber(a.lemma);
  return m.number;
}

// The lexicon gives the locative without number: "Romae" is singular, "Athenis"
// plural, as the noun is.
GrammaticalNumber LatinAnalyser::locativeNumber(std::uint32_t lemma) const {
  return (lemmas_[lemma].flags & lemma_flag::kPluralOnly) ? GrammaticalNumber::Plural : GrammaticalNumber::Singular;
}

AnalysisText LatinAnalyser::describe(const Analysis& a, std::string_view word) const {
  AnalysisText t;
  if (a.lemma == Analysis::kRomanNumeral) {
    for (const char c : word) t.lemma += static_cast<char>(cp1252::isAsciiSmall(c) ? c - 32 : c);
    t.translation = std::to_string(a.morphology);
    t.category = "num.";
    return t;
  }
  if (a.lemma == Analysis::kGuessedName) {
    if (a.morphology >= kNameEndingCount) return t;
    const NameEnding& e = kNameEndings[a.morphology];
    const std::string_view stem = word.substr(0, word.size() >= e.ending.size() ? word.size() - e.ending.size() : 0);
    t.lemma.assign(stem);
    // The nominative of a name of the third declension cannot be told from its
    // other cases: its stem is shown, ended by a hyphen ("Caesar-").
    t.lemma += e.nominative.empty() ? std::string_view("-") : e.nominative;
    // A name the text declines in several cases is no longer a guess of one form.
    t.translation = a.note == Analysis::Note::DeclinedInText ? "(nom propre du texte)" : "(nom propre inconnu)";
    t.category = std::string("npr. ") + e.declension;
    joinTo(t.caseGenderNumber, caseLabel(e.grammaticalCase));
    joinTo(t.caseGenderNumber, e.gender);
    joinTo(t.caseGenderNumber, e.number == GrammaticalNumber::Plural ? "pl." : "sg.");
    return t;
  }
  if (a.lemma >= lemmas_.size() || a.morphology >= morphologies_.size()) return t;
  const Lemma& l = lemmas_[a.lemma];
  const Morphology& m = morphologies_[a.morphology];
  t.lemma = l.headword;
  t.translation = l.translation;
  t.category = l.category;
  joinTo(t.caseGenderNumber, m.personCase);
  joinTo(t.caseGenderNumber, isNounForm(m.features) ? l.gender : m.gender);
  if (m.features.grammaticalCase == GrammaticalCase::Locative && m.number.empty())
    joinTo(t.caseGenderNumber, locativeNumber(a.lemma) == GrammaticalNumber::Plural ? "pl." : "sg.");
  else
    joinTo(t.caseGenderNumber, m.number);
  t.moodTenseVoice = (l.flags & lemma_flag::kDeponent) ? m.deponentMoodTenseVoice : m.moodTenseVoice;
  static constexpr std::string_view kNotes[] = {"", "(latin tardif)", "(latin archa\xEFque)", "(forme grecque)",
                                               "(+ est)", "(+ -ne)", "", "(coquille ?)"};
  joinTo(t.moodTenseVoice, kNotes[static_cast<int>(a.note)]);
  return t;
}

}  // namespace varnelio
