// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which the analyser tries its rules on a word.
#include "core/morphology/rules/word_rules.h"

#include <string>

#include "core/morphology/latin_spelling.h"

namespace varnelio::word_rules {

namespace {

using enum When;

// What every word is read as, then, for a word that is nothing else yet, what it
// may still be, the likeliest first: the later imperfect of eo, a form of early
// Latin, a pronoun joined to its particle, the Greek case of a name, a word run
// together with est or -ne, an ending written beside the lexicon's, a spelling of
// another age, and last a misprint.
constexpr Rule kRules[] = {
    {"lexicon's forms and their regular variants", Always, lexiconReadings},
    {"enclitics", Always, enclitics},
    {"assimilated prefixes", Always, assimilatedPrefixes},
    {"abbreviations", Always, abbreviations},
    {"Roman numerals", Always, romanNumerals, true},
    {"med, ted: personal pronouns in -d", Always, personalPronounsInD},
    {"later imperfect of eo in -iebam", Unread, laterImperfects},
    {"genitive in -ai", Unread, genitivesInAi},
    {"infinitive in -ier", WithPrevious, infinitivesInIer},
    {"siem, fuam: subjunctives of sum", WithPrevious, subjunctivesOfSum},
    {"duim: subjunctives of do", WithPrevious, subjunctivesInDuim},
    {"ipsus", WithPrevious, ipsus},
    {"fourth conjugation in -ibam, -ibo", WithPrevious, fourthConjugationInIbam},
    {"sigmatic optatives: faxit, ausim", WithPrevious, sigmaticOptatives},
    {"perfects in -ivi written in full", WithPrevious, perfectsInIvi},
    {"perfects in -ii with one i before s", WithPrevious, perfectsInIiBeforeS},
    {"perfects without -is-: dixti", WithPrevious, perfectsWithoutIs},
    {"indefinite pronouns: quidlibet, nequid", Unread, pronounCompounds},
    {"pronouns joined to a particle: eccum, horunc, cuiusmodi", Unread, joinedPronouns},
    {"kept reduplications: decucurrit", Unread, keptReduplications},
    {"boards named by a numeral: xviri", Unread, numeralsOfOffices},
    {"Greek cases of names", Unread, greekCasesOfNames},
    {"pronouns with -met", Unread, pronounsWithMet},
    {"est run together: homost", Unread, withEst},
    {"-ne cut to -n: viden", Unread, withNe},
    {"third declension's variant endings", Unread, thirdDeclensionVariants},
    {"second person in -re", Unread, secondPersonsInRe},
    {"spellings of other ages", Unread, spellingsOfOtherAges},
    {"misprints of a scanned page", Unread, misprints},
    {"word printed twice", Unread, printedTwice},
};

}  // namespace

std::span<const Rule> wordRules() { return kRules; }

std::optional<std::uint16_t> Lexicon::findMorphology(const MorphologyFeatures& wanted) const {
  for (std::size_t m = 0; m < analyser_.morphologies_.size(); ++m)
    if (analyser_.morphologies_[m].features == wanted) return static_cast<std::uint16_t>(m);
  return std::nullopt;
}

std::optional<std::uint32_t> Lexicon::lemmaNamed(std::string_view headwordKey) const {
  std::vector<Analysis> found;
  forms(headwordKey, found);
  for (const Analysis& a : found)
    if (latin::keyOf(headword(a.lemma)) == headwordKey) return a.lemma;
  return std::nullopt;
}

}  // namespace varnelio::word_rules
