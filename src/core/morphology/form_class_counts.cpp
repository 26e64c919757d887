// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/form_class_counts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/morphology/generated_table.h"

namespace varnelio {

namespace {

using table_text::nextField;

// The names of each field's values as the text writes them, in the order of the
// enumerations (the value is the place of its name).
constexpr std::array<std::string_view, 12> kKindNames = {"None",       "NounCase", "GenderedCase", "Finite",
                                                         "Imperative", "Infinitive", "Participle", "Gerund",
                                                         "Gerundive",  "Supine",   "Adverb",       "Invariable"};
// The None entry sits at index 0 in every list, so a class line names a field it lacks as "None"
// and gets byte 0.
constexpr std::array<std::string_view, 8> kCaseNames = {"None",    "Nominative", "Vocative", "Accusative",
                                                        "Genitive", "Dative",    "Ablative", "Locative"};
constexpr std::array<std::string_view, 3> kNumberNames = {"None", "Singular", "Plural"};
constexpr std::array<std::string_view, 4> kGenderNames = {"None", "Masculine", "Feminine", "Neuter"};
constexpr std::array<std::string_view, 4> kPersonNames = {"None", "First", "Second", "Third"};
constexpr std::array<std::string_view, 9> kMoodNames = {"None",       "Indicative", "Subjunctive", "Imperative", "Infinitive",
                                                        "Participle", "Gerund",     "Gerundive",   "Supine"};
constexpr std::array<std::string_view, 7> kTenseNames = {"None",    "Present",    "Imperfect",    "Future",
                                                         "Perfect", "Pluperfect", "FuturePerfect"};
constexpr std::array<std::string_view, 3> kVoiceNames = {"None", "Active", "Passive"};
constexpr std::array<std::string_view, 4> kDegreeNames = {"None", "Positive", "Comparative", "Superlative"};

// The parts of speech the treebanks count.
constexpr std::array<std::pair<std::string_view, PartOfSpeech>, 5> kPartNames = {
    std::pair{"Noun", PartOfSpeech::Noun}, std::pair{"Adjective", PartOfSpeech::Adjective},
    std::pair{"Pronoun", PartOfSpeech::Pronoun}, std::pair{"Numeral", PartOfSpeech::Numeral},
    std::pair{"Verb", PartOfSpeech::Verb}};

// A linear search over the five counted parts. Any other name, "Adverb" among them, gives none,
// which parseFormClassCounts reports as "nature inconnue".
std::optional<PartOfSpeech> partNamed(std::string_view name) {
  for (const auto& [n, part] : kPartNames)
    if (n == name) return part;
  return std::nullopt;
}

// A byte read from the file is checked against the five counted parts before it is cast to
// PartOfSpeech, so no other value can enter the counts.
bool isCountedPart(std::uint8_t byte) {
  return std::any_of(kPartNames.begin(), kPartNames.end(),
                     [&](const auto& p) { return static_cast<std::uint8_t>(p.second) == byte; });
}

// The value's byte of the name among `names`, or none.
template <std::size_t N>
std::optional<std::uint8_t> valueNamed(const std::array<std::string_view, N>& names, std::string_view name) {
  // An exact, case-sensitive match whose place is the byte. For example, "Ablative" stands sixth
  // after "None" in kCaseNames and gives 6.
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<std::uint8_t>(found - names.begin());
}

// The nine fields of a class line, in the order of featureBytes.
std::optional<MorphologyFeatures> featuresNamed(std::string_view& line) {
  // A braced list evaluates its elements left to right, so the nine nextField calls take the
  // fields in order. A line with too few fields yields empty fields, which match no name.
  std::array<std::optional<std::uint8_t>, kFeatureBytes> values = {
      valueNamed(kKindNames, nextField(line)),   valueNamed(kCaseNames, nextField(line)),
      valueNamed(kNumberNames, nextField(line)), valueNamed(kGenderNames, nextField(line)),
      valueNamed(kPersonNames, nextField(line)), valueNamed(kMoodNames, nextField(line)),
      valueNamed(kTenseNames, nextField(line)),  valueNamed(kVoiceNames, nextField(line)),
      valueNamed(kDegreeNames, nextField(line))};
  std::array<std::uint8_t, kFeatureBytes> bytes{};
  for (std::size_t k = 0; k < kFeatureBytes; ++k) {
    // Any one unknown name fails the whole line, and the caller reports it as "forme inconnue".
    if (!values[k]) return std::nullopt;
    bytes[k] = *values[k];
  }
  // featuresFromBytes returns an optional, and its empty answer is passed on as this line's
  // failure.
  return featuresFromBytes(bytes);
}

bool readTokens(std::string_view& line, std::uint32_t& tokens) {
  std::uint64_t value = 0;
  // The count is read as 64 bits and refused above UINT32_MAX, so "4294967296" fails instead of
  // wrapping to 0. A missing count is an empty field, which readNumber refuses.
  if (!table_text::readNumber(nextField(line), value) || value > UINT32_MAX) return false;
  tokens = static_cast<std::uint32_t>(value);
  return true;
}

// Each part of speech once among the totals, each class once among the classes.
bool noneTwice(const FormClassCounts& counts) {
  // Totals are compared pair by pair, since there is at most one per counted part.
  for (std::size_t i = 0; i < counts.totals.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (counts.totals[i].partOfSpeech == counts.totals[j].partOfSpeech) return false;
  // Classes are keyed by the part byte plus all feature bytes, so two classes are duplicates only
  // when every byte matches. Sorting puts equal keys side by side for adjacent_find.
  std::vector<std::pair<std::uint8_t, std::array<std::uint8_t, kFeatureBytes>>> keys;
  for (const auto& c : counts.classes) keys.emplace_back(static_cast<std::uint8_t>(c.partOfSpeech), featureBytes(c.features));
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

}  // namespace

std::variant<FormClassCounts, std::string> parseFormClassCounts(std::string_view text) {
  enum class Section { None, Totals, Classes };
  FormClassCounts counts;
  Section section = Section::None;
  std::string problem;
  // Once a problem is set, every later line returns at once, so only the first fault is reported.
  table_text::forEachLine(text, [&](std::size_t number, std::string_view line) {
    line = table_text::trimmed(line);
    if (!problem.empty() || line.empty() || line.starts_with('#')) return;
    // The prefix carries the line number as forEachLine counts it, from 1.
    const std::string where = "ligne " + std::to_string(number) + " : ";
    if (line == "[totals]") {
      section = Section::Totals;
      return;
    }
    if (line == "[classes]") {
      section = Section::Classes;
      return;
    }
    // A data line before any section header is refused.
    if (section == Section::None) {
      problem = where + "une ligne avant [totals] ou [classes]";
      return;
    }
    const std::optional<PartOfSpeech> part = partNamed(nextField(line));
    if (!part) {
      problem = where + "nature inconnue";
      return;
    }
    std::optional<MorphologyFeatures> features;
    // Only [classes] lines carry the nine fields. In [totals], features stays empty and is never
    // dereferenced.
    if (section == Section::Classes && !(features = featuresNamed(line))) {
      problem = where + "forme inconnue";
      return;
    }
    std::uint32_t tokens = 0;
    if (!readTokens(line, tokens)) {
      problem = where + "nombre attendu";
      return;
    }
    // Anything left after the count, such as a second number, is refused.
    if (!table_text::trimmed(line).empty()) {
      problem = where + "plus d'un nombre";
      return;
    }
    if (section == Section::Totals) counts.totals.push_back({*part, tokens});
    else counts.classes.push_back({*part, *features, tokens});
    // Duplicates are checked after each line is added, so the error names the line of the second
    // occurrence. For example, a second "Noun 25058" under [totals] fails there.
    if (!noneTwice(counts)) problem = where + "déjà comptée plus haut";
  });
  // Text with no data lines, or none at all, gives empty counts and no problem.
  if (!problem.empty()) return problem;
  return counts;
}

// Each total takes five bytes and each class takes 1 + kFeatureBytes + 4. readFormClassCounts
// reads them back in this same order.
void writeFormClassCounts(LittleEndianWriter& w, const FormClassCounts& counts) {
  w.u32(static_cast<std::uint32_t>(counts.totals.size()));
  for (const auto& t : counts.totals) {
    w.u8(static_cast<std::uint8_t>(t.partOfSpeech));
    w.u32(t.tokens);
  }
  w.u32(static_cast<std::uint32_t>(counts.classes.size()));
  for (const auto& c : counts.classes) {
    w.u8(static_cast<std::uint8_t>(c.partOfSpeech));
    for (const std::uint8_t b : featureBytes(c.features)) w.u8(b);
    w.u32(c.tokens);
  }
}

bool readFormClassCounts(LittleEndianReader& r, FormClassCounts& counts) {
  const std::uint32_t totals = r.u32();
  // The count is weighed with holds against the size of one total (a u8 and a u32) before the
  // vector is resized to it.
  if (!r.holds(totals, 5)) return false;
  counts.totals.resize(totals);
  for (auto& t : counts.totals) {
    const std::uint8_t part = r.u8();
    if (!isCountedPart(part)) return false;
    t.partOfSpeech = static_cast<PartOfSpeech>(part);
    t.tokens = r.u32();
  }
  const std::uint32_t classes = r.u32();
  if (!r.holds(classes, 1 + kFeatureBytes + 4)) return false;
  counts.classes.resize(classes);
  for (auto& c : counts.classes) {
    const std::uint8_t part = r.u8();
    std::array<std::uint8_t, kFeatureBytes> bytes{};
    for (std::uint8_t& b : bytes) b = r.u8();
    const std::optional<MorphologyFeatures> features = featuresFromBytes(bytes);
    // An entry is refused only after all its bytes are read, if its part is not counted or its
    // feature bytes name no features.
    if (!isCountedPart(part) || !features) return false;
    c.partOfSpeech = static_cast<PartOfSpeech>(part);
    c.features = *features;
    c.tokens = r.u32();
  }
  // r.ok() catches reads that ran past the end, and duplicates are refused here as they are in the
  // text.
  return r.ok() && noneTwice(counts);
}

}  // namespace varnelio
