// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The analyser's rules: how a word is read beyond the lexicon's own forms, as one
// ordered table of named rules (wordRules(), in word_rules.cpp). Each family of
// rules lives in a file of its own beside this one:
//   regular_variants.cpp      readings every lookup adds to the lexicon's forms
//                             (contracted perfects, "consili", "montis", "provincis")
//   enclitics.cpp             -que, -cum, -ne, -ve
//   assimilated_prefixes.cpp  "conloquium" for "colloquium"
//   abbreviations.cpp         "L", "Cn", "Febr"
//   roman_numerals.cpp        "XIV", "xiv", and the boards named by a figure ("xviri")
//   early_latin.cpp           "med", "materiai", "dicier", "siet", "duit", "scibam", "faxit"
//   syncopated_perfects.cpp   "dixti", "lacessivit", "isset", "decucurrit"
//   pronouns.cpp              "quidlibet", "nequid", "eccum", "horunc", "cuiusmodi", "derat"
//   greek_cases.cpp           "Nestora", "Thetin", "Thybrim", "Andromedan"
//   run_together.cpp          "semetipsum", "homost", "viden"
//   variant_endings.cpp       "caelestum", "pernice", "fateare"
//   other_ages.cpp            "transiebant", "sequontur", "coena", "nuncius"
//   misprints.cpp             "irnperio", "donedonec"
// docs/analyser-rules.md describes every rule, in the table's order.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/morphology/latin_analyser.h"

namespace varnelio::word_rules {

// A word as the rules see it.
struct Word {
  std::string_view written;  // as the text writes it, capitals included
  std::string_view key;      // latin::keyOf(written): small letters, i for j, u for v
  LatinAnalyser::SmallNumerals smallNumerals;
  bool halvesTried;          // false for a half of a word printed twice, which is not cut again
};

// The analyser as its rules use it: the lexicon's forms of a key, and what a
// reading's lemma and morphology are.
class Lexicon {
 public:
  explicit Lexicon(const LatinAnalyser& analyser) : analyser_(analyser) {}

  // The lexicon's own forms of a key: its irregular forms, and every split into a
  // stem and an ending that the stem's model puts on it.
  void forms(std::string_view key, std::vector<Analysis>& out) const { analyser_.lexiconForms(key, out); }
  // Those, and the readings every lookup adds to them (regular_variants.cpp).
  void readings(std::string_view key, std::vector<Analysis>& out) const;
  // Those, and those of the key with an enclitic taken off (enclitics.cpp).
  void readingsWithEnclitics(std::string_view key, std::vector<Analysis>& out) const;
  // Every analysis of a word but the reading of a word printed twice: the halves
  // of such a word are read by it, and not cut again.
  void analyseHalf(std::string_view word, std::vector<Analysis>& out) const {
    analyser_.analyseWord(word, out, LatinAnalyser::SmallNumerals::Ignored, LatinAnalyser::Halves::NotTried);
  }

  const LatinAnalyser::Lemma& lemma(std::uint32_t lemma) const { return analyser_.lemmas_[lemma]; }
  PartOfSpeech partOfSpeech(std::uint32_t lemma) const { return analyser_.lemmas_[lemma].partOfSpeech; }
  std::string_view headword(std::uint32_t lemma) const { return analyser_.lemmas_[lemma].headword; }
  bool isDeponent(std::uint32_t lemma) const { return analyser_.lemmas_[lemma].flags & lemma_flag::kDeponent; }
  // A lemma whose headword is written with a capital: a name, or an adjective of one.
  bool isName(std::uint32_t lemma) const { return analyser_.isName(lemma); }
  const MorphologyFeatures& morphology(std::uint16_t morphology) const { return analyser_.morphology(morphology); }
  GrammaticalCase caseOf(const Analysis& a) const { return analyser_.caseOf(a); }
  GrammaticalNumber numberOf(const Analysis& a) const { return analyser_.numberOf(a); }
  // The first morphology with these fields, or none.
  std::optional<std::uint16_t> findMorphology(const MorphologyFeatures& wanted) const;
  // The lemma whose headword is `headwordKey` among the forms of that key, if the
  // lexicon has one.
  std::optional<std::uint32_t> lemmaNamed(std::string_view headwordKey) const;
  template <typename Sink>
  void forEachForm(std::uint32_t lemma, Sink&& sink) const {
    analyser_.forEachForm(lemma, std::forward<Sink>(sink));
  }
  // The lexicon's contracted endings (short, long) and prefixes (plain,
  // assimilated), as keys.
  const std::vector<std::pair<std::string, std::string>>& contractions() const { return analyser_.contractions_; }
  const std::vector<std::pair<std::string, std::string>>& assimilations() const { return analyser_.assimilations_; }
  // The abbreviations written exactly as the word.
  void abbreviations(std::string_view written, std::vector<Analysis>& out) const {
    analyser_.abbreviationsOf(written, out);
  }

 private:
  const LatinAnalyser& analyser_;
};

// When a rule of the table is tried.
enum class When : std::uint8_t {
  Always,        // on every word
  Unread,        // on a word the rules before it left without any reading
  WithPrevious,  // whenever the rule just before it was tried: one reading made in steps
};

struct Rule {
  std::string_view name;
  When when;
  void (*apply)(const Lexicon&, const Word&, std::vector<Analysis>&);
  // Tried with an empty lexicon too (the numerals need none).
  bool withoutLexicon = false;
};

// Every rule, in the order the analyser tries them.
std::span<const Rule> wordRules();

// A reading made from the key alone, which every lookup of the lexicon adds
// (regular_variants.cpp).
struct KeyRule {
  std::string_view name;
  void (*apply)(const Lexicon&, std::string_view key, std::vector<Analysis>&);
};
std::span<const KeyRule> regularVariants();

// The enclitics taken off a key: -que, the -cum of "mecum", and where the key
// has no reading yet, -ne and -ve (enclitics.cpp).
void readEnclitics(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out);

// The rules of each family, as wordRules() lists them.
void lexiconReadings(const Lexicon&, const Word&, std::vector<Analysis>&);
void enclitics(const Lexicon&, const Word&, std::vector<Analysis>&);
void assimilatedPrefixes(const Lexicon&, const Word&, std::vector<Analysis>&);
void abbreviations(const Lexicon&, const Word&, std::vector<Analysis>&);
void romanNumerals(const Lexicon&, const Word&, std::vector<Analysis>&);
void numeralsOfOffices(const Lexicon&, const Word&, std::vector<Analysis>&);
void personalPronounsInD(const Lexicon&, const Word&, std::vector<Analysis>&);
void genitivesInAi(const Lexicon&, const Word&, std::vector<Analysis>&);
void infinitivesInIer(const Lexicon&, const Word&, std::vector<Analysis>&);
void subjunctivesOfSum(const Lexicon&, const Word&, std::vector<Analysis>&);
void subjunctivesInDuim(const Lexicon&, const Word&, std::vector<Analysis>&);
void ipsus(const Lexicon&, const Word&, std::vector<Analysis>&);
void fourthConjugationInIbam(const Lexicon&, const Word&, std::vector<Analysis>&);
void sigmaticOptatives(const Lexicon&, const Word&, std::vector<Analysis>&);
void perfectsInIvi(const Lexicon&, const Word&, std::vector<Analysis>&);
void perfectsInIiBeforeS(const Lexicon&, const Word&, std::vector<Analysis>&);
void perfectsWithoutIs(const Lexicon&, const Word&, std::vector<Analysis>&);
void keptReduplications(const Lexicon&, const Word&, std::vector<Analysis>&);
void pronounCompounds(const Lexicon&, const Word&, std::vector<Analysis>&);
void joinedPronouns(const Lexicon&, const Word&, std::vector<Analysis>&);
void greekCasesOfNames(const Lexicon&, const Word&, std::vector<Analysis>&);
void pronounsWithMet(const Lexicon&, const Word&, std::vector<Analysis>&);
void withEst(const Lexicon&, const Word&, std::vector<Analysis>&);
void withNe(const Lexicon&, const Word&, std::vector<Analysis>&);
void thirdDeclensionVariants(const Lexicon&, const Word&, std::vector<Analysis>&);
void secondPersonsInRe(const Lexicon&, const Word&, std::vector<Analysis>&);
void laterImperfects(const Lexicon&, const Word&, std::vector<Analysis>&);
void spellingsOfOtherAges(const Lexicon&, const Word&, std::vector<Analysis>&);
void misprints(const Lexicon&, const Word&, std::vector<Analysis>&);
void printedTwice(const Lexicon&, const Word&, std::vector<Analysis>&);

// Helpers of the rules.
inline void appendUnique(std::vector<Analysis>& out, Analysis a) {
  for (const Analysis& x : out)
    if (x == a) return;
  out.push_back(a);
}
inline bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}
inline bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; }

}  // namespace varnelio::word_rules
