// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A lexicon of a few lemmas made in a test, compiled to the analyser's file as
// varnelio-mkdict compiles the real one: each lemma is a model of its own, its
// stems given with the endings the model puts on them, and its morphologies
// given by their fields (the labels describe() shows are made from them).
//
//   SmallLexicon lexicon;
//   lexicon.add({"vita", "n. 1", "vie", "f.", 0, PartOfSpeech::Noun}, {{"vit", firstDeclension()}});
//   EXPECT_EQ(readings(lexicon.build(), "vitai"), Strings{"vita|gén. f. sg.|(latin archaïque)"});
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/morphology/analyser_data.h"
#include "core/morphology/latin_analyser.h"

namespace varnelio::test {

using Strings = std::vector<std::string>;

inline MorphologyFeatures nounCase(GrammaticalCase c, GrammaticalNumber n) { return {FormKind::NounCase, c, n}; }
inline MorphologyFeatures genderedCase(GrammaticalCase c, GrammaticalNumber n, GrammaticalGender g) {
  MorphologyFeatures m{FormKind::GenderedCase, c, n, g};
  m.degree = Degree::Positive;
  return m;
}
inline MorphologyFeatures finite(GrammaticalPerson p, GrammaticalNumber n, Mood mood, Tense t, Voice v) {
  MorphologyFeatures m{FormKind::Finite, GrammaticalCase::None, n};
  m.person = p;
  m.mood = mood;
  m.tense = t;
  m.voice = v;
  return m;
}
inline MorphologyFeatures infinitive(Tense t, Voice v) {
  MorphologyFeatures m{FormKind::Infinitive};
  m.mood = Mood::Infinitive;
  m.tense = t;
  m.voice = v;
  return m;
}
inline MorphologyFeatures invariable() { return {FormKind::Invariable}; }

struct Ending {
  std::string ending;
  MorphologyFeatures morphology;
};
using Paradigm = std::vector<Ending>;

namespace paradigm_detail {
constexpr GrammaticalNumber kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
using C = GrammaticalCase;
inline Paradigm nounEndings(const std::vector<std::pair<std::string, std::pair<C, GrammaticalNumber>>>& endings) {
  Paradigm p;
  for (const auto& [ending, caseNumber] : endings) p.push_back({ending, nounCase(caseNumber.first, caseNumber.second)});
  return p;
}
}  // namespace paradigm_detail

// The noun endings of the first three declensions (the third's nominative is the
// lemma's own form: give it as an irregular form or a stem of its own).
inline Paradigm firstDeclension() {
  using namespace paradigm_detail;
  return nounEndings({{"a", {C::Nominative, kSg}}, {"a", {C::Vocative, kSg}}, {"am", {C::Accusative, kSg}},
                      {"ae", {C::Genitive, kSg}}, {"ae", {C::Dative, kSg}}, {"a", {C::Ablative, kSg}},
                      {"ae", {C::Nominative, kPl}}, {"as", {C::Accusative, kPl}}, {"arum", {C::Genitive, kPl}},
                      {"is", {C::Dative, kPl}}, {"is", {C::Ablative, kPl}}});
}
inline Paradigm secondDeclension() {
  using namespace paradigm_detail;
  return nounEndings({{"us", {C::Nominative, kSg}}, {"e", {C::Vocative, kSg}}, {"um", {C::Accusative, kSg}},
                      {"i", {C::Genitive, kSg}}, {"o", {C::Dative, kSg}}, {"o", {C::Ablative, kSg}},
                      {"i", {C::Nominative, kPl}}, {"os", {C::Accusative, kPl}}, {"orum", {C::Genitive, kPl}},
                      {"is", {C::Dative, kPl}}, {"is", {C::Ablative, kPl}}});
}
inline Paradigm thirdDeclension() {
  using namespace paradigm_detail;
  return nounEndings({{"em", {C::Accusative, kSg}}, {"is", {C::Genitive, kSg}}, {"i", {C::Dative, kSg}},
                      {"e", {C::Ablative, kSg}}, {"es", {C::Nominative, kPl}}, {"es", {C::Accusative, kPl}},
                      {"um", {C::Genitive, kPl}}, {"ibus", {C::Dative, kPl}}, {"ibus", {C::Ablative, kPl}}});
}

class SmallLexicon {
 public:
  SmallLexicon() { data_.morphologies.resize(1); }  // morphology 0 is no morphology

  // A lemma with a model of its own: each stem with the endings the model puts on
  // it. Returns the lemma's number.
  std::uint32_t add(LemmaData lemma, const std::vector<std::pair<std::string, Paradigm>>& stems) {
    const auto number = static_cast<std::uint32_t>(data_.lemmas.size());
    lemma.model = static_cast<std::uint16_t>(number);
    if (lemma.frequency == 0) lemma.frequency = 1;
    data_.lemmas.push_back(lemma);
    for (std::size_t radical = 0; radical < stems.size(); ++radical) {
      const auto r = static_cast<std::uint8_t>(radical);
      data_.stems.push_back({stems[radical].first, number, r});
      for (const Ending& e : stems[radical].second)
        data_.endings.push_back({e.ending, lemma.model, r, morphologyNumber(e.morphology)});
    }
    return number;
  }
  // A form of a lemma given whole.
  void irregular(std::uint32_t lemma, std::string form, const MorphologyFeatures& m) {
    data_.irregulars.push_back({std::move(form), lemma, morphologyNumber(m)});
  }
  void abbreviation(std::string text, std::uint32_t lemma, const MorphologyFeatures& m) {
    data_.abbreviations.push_back({std::move(text), lemma, morphologyNumber(m)});
  }
  void contraction(std::string shortEnding, std::string longEnding) {
    data_.contractions.emplace_back(std::move(shortEnding), std::move(longEnding));
  }
  void assimilation(std::string plain, std::string assimilated) {
    data_.assimilations.emplace_back(std::move(plain), std::move(assimilated));
  }
  // A morphology no form of the lexicon has: the rules may still look it up.
  void morphology(const MorphologyFeatures& m) { morphologyNumber(m); }

  LatinAnalyser build() const { return LatinAnalyser::fromBytes(encodeAnalyserData(data_)); }

 private:
  std::uint16_t morphologyNumber(const MorphologyFeatures& m) {
    for (std::size_t k = 1; k < data_.morphologies.size(); ++k)
      if (data_.morphologies[k].features == m) return static_cast<std::uint16_t>(k);
    data_.morphologies.push_back(labelled(m));
    return static_cast<std::uint16_t>(data_.morphologies.size() - 1);
  }
  static MorphologyData labelled(const MorphologyFeatures& m) {
    static constexpr const char* kCases[] = {"", "nom.", "voc.", "acc.", "g\xE9n.", "dat.", "abl.", "loc."};
    static constexpr const char* kPersons[] = {"", "1re p.", "2e p.", "3e p."};
    static constexpr const char* kGenders[] = {"", "m.", "f.", "n."};
    static constexpr const char* kMoods[] = {"", "ind.", "subj.", "imp\xE9r.", "inf.", "part.", "g\xE9rond.", "adj. verb.", "sup."};
    static constexpr const char* kTenses[] = {"", "pr\xE9s.", "impf.", "fut.", "parf.", "pqp.", "fut. ant."};
    static constexpr const char* kVoices[] = {"", "act.", "pass."};
    MorphologyData d;
    d.personCase = m.person != GrammaticalPerson::None ? kPersons[static_cast<int>(m.person)]
                                                       : kCases[static_cast<int>(m.grammaticalCase)];
    if (m.kind == FormKind::GenderedCase) d.gender = kGenders[static_cast<int>(m.gender)];
    d.number = m.number == GrammaticalNumber::Plural ? "pl." : m.number == GrammaticalNumber::Singular ? "sg." : "";
    if (m.mood != Mood::None) {
      d.moodTenseVoice = std::string(kMoods[static_cast<int>(m.mood)]) + " " + kTenses[static_cast<int>(m.tense)] + " " +
                         kVoices[static_cast<int>(m.voice)];
      d.deponentMoodTenseVoice = std::string(kMoods[static_cast<int>(m.mood)]) + " " + kTenses[static_cast<int>(m.tense)] +
                                 (m.voice == Voice::Active ? " d\xE9p." : " pass.");
    }
    d.features = m;
    return d;
  }

  AnalyserData data_;
};

// "lemma|case gender number|mood tense voice (note)" of each analysis of the
// word, in the order analyse() gives them.
inline Strings readings(const LatinAnalyser& analyser, std::string_view word) {
  Strings out;
  for (const Analysis& a : analyser.analyse(word)) {
    const AnalysisText t = analyser.describe(a, word);
    out.push_back(t.lemma + "|" + t.caseGenderNumber + "|" + t.moodTenseVoice);
  }
  return out;
}

}  // namespace varnelio::test
