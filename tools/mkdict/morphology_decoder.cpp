// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkdict/morphology_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "mkdict/plain_latin.h"

namespace varnelio::mkdict {

namespace {

// The fields in the order of featureBytes.
enum Field : std::size_t { kKind, kCase, kNumber, kGender, kPerson, kMood, kTense, kVoice, kDegree };

// A word of morphos.fr and the value it gives one field. "futur antérieur" and
// "adjectif verbal" are two words: their second follows the first.
struct FeatureWord {
  std::string_view word;
  std::string_view next;  // the second word, or empty
  Field field;
  std::uint8_t value;
};

template <typename E>
constexpr std::uint8_t v(E e) {
  return static_cast<std::uint8_t>(e);
}

using C = GrammaticalCase;
// Entry order matters because featureWordAt returns the first entry that matches. The two-word
// "futur" entry comes before the one-word "futur", so "futur" followed by the second word gives
// FuturePerfect, and "futur" alone falls through to Future.
constexpr FeatureWord kWords[] = {
    {"nominatif", {}, kCase, v(C::Nominative)},
    {"vocatif", {}, kCase, v(C::Vocative)},
    {"accusatif", {}, kCase, v(C::Accusative)},
    {"g\xE9nitif", {}, kCase, v(C::Genitive)},
    {"datif", {}, kCase, v(C::Dative)},
    {"ablatif", {}, kCase, v(C::Ablative)},
    {"locatif", {}, kCase, v(C::Locative)},
    {"singulier", {}, kNumber, v(GrammaticalNumber::Singular)},
    {"pluriel", {}, kNumber, v(GrammaticalNumber::Plural)},
    {"masculin", {}, kGender, v(GrammaticalGender::Masculine)},
    {"f\xE9minin", {}, kGender, v(GrammaticalGender::Feminine)},
    {"neutre", {}, kGender, v(GrammaticalGender::Neuter)},
    {"1\xE8re", {}, kPerson, v(GrammaticalPerson::First)},
    {"2\xE8me", {}, kPerson, v(GrammaticalPerson::Second)},
    {"3\xE8me", {}, kPerson, v(GrammaticalPerson::Third)},
    {"indicatif", {}, kMood, v(Mood::Indicative)},
    {"subjonctif", {}, kMood, v(Mood::Subjunctive)},
    {"imp\xE9ratif", {}, kMood, v(Mood::Imperative)},
    {"infinitif", {}, kMood, v(Mood::Infinitive)},
    {"participe", {}, kMood, v(Mood::Participle)},
    {"g\xE9rondif", {}, kMood, v(Mood::Gerund)},
    {"adjectif", "verbal", kMood, v(Mood::Gerundive)},
    {"supin", {}, kMood, v(Mood::Supine)},
    {"pr\xE9sent", {}, kTense, v(Tense::Present)},
    {"imparfait", {}, kTense, v(Tense::Imperfect)},
    {"futur", "ant\xE9rieur", kTense, v(Tense::FuturePerfect)},
    {"futur", {}, kTense, v(Tense::Future)},
    {"parfait", {}, kTense, v(Tense::Perfect)},
    {"PQP", {}, kTense, v(Tense::Pluperfect)},
    {"actif", {}, kVoice, v(Voice::Active)},
    {"passif", {}, kVoice, v(Voice::Passive)},
    {"positif", {}, kDegree, v(Degree::Positive)},
    {"comparatif", {}, kDegree, v(Degree::Comparative)},
    {"superlatif", {}, kDegree, v(Degree::Superlative)},
};

// Spaces, tabs, commas and semicolons all split words, and runs of them count as one break.
bool separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// Leading, trailing and repeated separators yield no empty words. For example, " a,, b;" gives
// ["a", "b"], and a text of only separators gives an empty vector.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separator(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !separator(text[i])) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// The feature word at words[i] (two words long where it says so), or nothing.
const FeatureWord* featureWordAt(const std::vector<std::string_view>& words, std::size_t i) {
  for (const FeatureWord& w : kWords) {
    // Requires i < words.size(). For a two-word entry, the next word must also be present and must
    // match exactly; otherwise the search moves on to later entries.
    if (words[i] != w.word) continue;
    if (w.next.empty()) return &w;
    if (i + 1 < words.size() && words[i + 1] == w.next) return &w;
  }
  return nullptr;
}

// What a form is, from its other fields.
FormKind kindOf(const MorphologyFeatures& m, bool invariable) {
  // Mood is checked first, so a form with a mood takes its kind from the mood alone. For example,
  // a participle that also names a case and gender is still Participle.
  switch (m.mood) {
    case Mood::Indicative:
    case Mood::Subjunctive: return FormKind::Finite;
    case Mood::Imperative: return FormKind::Imperative;
    case Mood::Infinitive: return FormKind::Infinitive;
    case Mood::Participle: return FormKind::Participle;
    case Mood::Gerund: return FormKind::Gerund;
    case Mood::Gerundive: return FormKind::Gerundive;
    case Mood::Supine: return FormKind::Supine;
    case Mood::None: break;
  }
  // With no mood, a case decides the kind: NounCase without a gender, GenderedCase with one.
  if (m.grammaticalCase != GrammaticalCase::None)
    return m.gender == GrammaticalGender::None ? FormKind::NounCase : FormKind::GenderedCase;
  // A degree with neither mood nor case marks an adverb.
  if (m.degree != Degree::None) return FormKind::Adverb;
  // "inv." matters only when no mood, case or degree was found.
  return invariable ? FormKind::Invariable : FormKind::None;
}

}  // namespace

MorphologyFeatures decodeMorphology(std::string_view description) {
  // Zero-initialised, so every field the description never names keeps byte 0, including kKind,
  // which is overwritten below.
  std::array<std::uint8_t, kFeatureBytes> bytes{};
  const auto words = wordsOf(description);
  bool invariable = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "inv.") invariable = true;
    // The supines: "supin en -um" (the accusative), "supin en -u" (the ablative).
    if (words[i] == "-um") bytes[kCase] = v(C::Accusative);
    if (words[i] == "-u") bytes[kCase] = v(C::Ablative);
    if (const FeatureWord* w = featureWordAt(words, i)) {
      // A later word for the same field overwrites an earlier one, so the last value named wins.
      bytes[w->field] = w->value;
      // Skips the second word of a two-word entry so it is not matched again on its own.
      if (!w->next.empty()) ++i;
    }
  }
  MorphologyFeatures m = *featuresFromBytes(bytes);
  m.kind = kindOf(m, invariable);
  // An adjective's case and an adverb that name no degree are of the positive.
  if ((m.kind == FormKind::GenderedCase || m.kind == FormKind::Adverb) && m.degree == Degree::None)
    m.degree = Degree::Positive;
  return m;
}

GrammaticalCase caseNamed(std::string_view word) {
  for (const FeatureWord& w : kWords)
    if (w.field == kCase && w.word == word) return static_cast<GrammaticalCase>(w.value);
  return GrammaticalCase::None;
}

MorphologyTable decodeMorphologies(const std::map<int, std::string>& descriptions) {
  MorphologyTable table;
  // Keys are unique in the input map, so each number is decoded once.
  for (const auto& [number, description] : descriptions) table.emplace(number, decodeMorphology(description));
  return table;
}

namespace {

// One morphology of a naming: for each field, the values it may take (bit k for
// the value k).
using Allowed = std::array<std::uint16_t, kFeatureBytes>;

// Fills one bitmask per field and returns nullopt on success, or the French error text for the
// first word that matches no entry.
std::optional<std::string> parseOne(std::string_view text, Allowed& allowed) {
  // All bits set means any value, which is what every unnamed field keeps unless the defaults
  // below narrow it.
  allowed.fill(0xFFFF);
  const std::vector<std::string_view> written = wordsOf(text);
  std::vector<std::string> converted;
  for (std::string_view w : written) converted.push_back(plainLatin(w));
  if (converted.empty()) return "aucune morphologie";
  // These views point into converted, which lives until the function returns.
  const std::vector<std::string_view> words(converted.begin(), converted.end());
  std::array<bool, kFeatureBytes> named{};
  std::array<std::uint16_t, kFeatureBytes> values{};
  const auto add = [&](const FeatureWord& w) {
    named[w.field] = true;
    values[w.field] |= static_cast<std::uint16_t>(1u << w.value);
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    // "futur antérieur", "adjectif verbal": two words, one value.
    if (const FeatureWord* w = featureWordAt(words, i); w && !w->next.empty()) {
      add(*w);
      ++i;
      continue;
    }
    // "masculin/neutre": either value of one field.
    std::string_view rest = words[i];
    // For "masculin/neutre", the first pass takes "masculin" and the second pass "neutre"; find
    // returns npos on the second pass, so the loop ends with two gender bits set.
    while (true) {
      const std::size_t slash = rest.find('/');
      const std::string_view alternative = rest.substr(0, slash);
      const FeatureWord* found = nullptr;
      for (const FeatureWord& w : kWords)
        if (w.next.empty() && alternative == w.word) found = &w;
      // The error quotes the word as written, not its converted form.
      if (!found) return "mot inconnu « " + std::string(written[i]) + " »";
      add(*found);
      if (slash == std::string_view::npos) break;
      rest.remove_prefix(slash + 1);
    }
  }
  // A named field allows exactly the union of the values given for it.
  for (std::size_t f = 0; f < kFeatureBytes; ++f)
    if (named[f]) allowed[f] = values[f];
  // For example, "datif pluriel" allows mood None only, gender None only, and degree None or
  // Positive, while case and number are narrowed to the named values.
  if (!named[kMood]) allowed[kMood] = 1u << v(Mood::None);
  if (!named[kDegree]) allowed[kDegree] = 1u << v(Degree::None) | 1u << v(Degree::Positive);
  if (!named[kGender]) allowed[kGender] = 1u << v(GrammaticalGender::None);
  return std::nullopt;
}

}  // namespace

// Each comma-separated part is matched on its own and the numbers are merged, so a naming is the
// union of its parts.
std::optional<std::string> morphologiesNamed(std::string_view naming, const MorphologyTable& table,
                                             std::vector<int>& out) {
  out.clear();
  std::string_view rest = naming;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view one = rest.substr(0, comma);
    Allowed allowed;
    // On error the function returns at once, and out may still hold numbers from earlier parts.
    if (auto error = parseOne(one, allowed)) return error;
    for (const auto& [number, features] : table) {
      const auto bytes = featureBytes(features);
      bool fits = true;
      // Starts at kCase, so kind is never compared. Each field passes when the bit for its byte
      // value is set in allowed: with gender allowed as masculine|neuter, a feminine byte fails.
      for (std::size_t f = kCase; f < kFeatureBytes; ++f) fits = fits && (allowed[f] >> bytes[f] & 1u);
      if (fits) out.push_back(number);
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  // Sorting then removing duplicates drops numbers matched by more than one part.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  if (out.empty()) return "aucune morphologie ne répond à « " + std::string(naming) + " »";
  return std::nullopt;
}

int morphologyNumber(const MorphologyTable& table, const MorphologyFeatures& features) {
  // The table is walked in increasing key order, so the lowest number with equal fields wins; 0
  // means none.
  for (const auto& [number, f] : table)
    if (f == features) return number;
  return 0;
}

}  // namespace varnelio::mkdict
