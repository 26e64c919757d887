// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_kind.h"

#include "core/text/cp1252.h"

namespace varnelio {
namespace {

using E = std::array<std::string_view, 8>;

// Rows are in KindId order, which lets analysisKind index this table by the enum's value. Each
// kind's endingCount equals the number of endings filled into its eight slots. isCandidate reads
// only that many, so the empty slots after them are never compared.
constexpr std::array<AnalysisKind, kKindCount> kKinds = {{
    {KindId::NomSg, GrammaticalCase::Nominative, GrammaticalNumber::Singular, "nom-sg", "Nominatif singulier",
     E{"us", "um", "es", "is", "en", "a", "e"}, 7, 'A', "nom. sg.", "N."},
    {KindId::NomPl, GrammaticalCase::Nominative, GrammaticalNumber::Plural, "nom-pl", "Nominatif pluriel",
     E{"ae", "es", "us", "ia", "a", "i"}, 6, 'J', "nom. pl.", "N."},
    {KindId::AccSg, GrammaticalCase::Accusative, GrammaticalNumber::Singular, "acc-sg", "Accusatif singulier",
     E{"am", "um", "em", "en", "amque", "umque", "emque", "enque"}, 8, 'C',
     "acc. sg.", "Acc."},
    {KindId::AccPl, GrammaticalCase::Accusative, GrammaticalNumber::Plural, "acc-pl", "Accusatif pluriel",
     E{"as", "os", "es", "us", "ia", "a"}, 6, 'L', "acc. pl.", "Acc."},
    {KindId::GenSg, GrammaticalCase::Genitive, GrammaticalNumber::Singular, "gen-sg", "Génitif singulier",
     E{"ae", "is", "us", "ei", "i"}, 5, 'D', "g\xE9n. sg.", "G."},
    {KindId::GenPl, GrammaticalCase::Genitive, GrammaticalNumber::Plural, "gen-pl", "Génitif pluriel",
     E{"arum", "orum", "erum", "uum", "ium", "um"}, 6, 'M', "g\xE9n. pl.", "G."},
    {KindId::DatSg, GrammaticalCase::Dative, GrammaticalNumber::Singular, "dat-sg", "Datif singulier",
     E{"ae", "ui", "ei", "i", "o"}, 5, 'E', "dat. sg.", "D."},
    {KindId::DatPl, GrammaticalCase::Dative, GrammaticalNumber::Plural, "dat-pl", "Datif pluriel",
     E{"is", "ibus", "ebus"}, 3, 'N', "dat. pl.", "D."},
    {KindId::AblSg, GrammaticalCase::Ablative, GrammaticalNumber::Singular, "abl-sg", "Ablatif singulier",
     E{"a", "u", "i", "e", "o"}, 5, 'F', "abl. sg.", "Abl."},
    {KindId::AblPl, GrammaticalCase::Ablative, GrammaticalNumber::Plural, "abl-pl", "Ablatif pluriel",
     E{"is", "ibus", "ebus"}, 3, 'O', "abl. pl.", "Abl."},
}};

}  // namespace

const std::array<AnalysisKind, kKindCount>& analysisKinds() { return kKinds; }

// This holds only because kKinds lists the kinds in enum order: KindId::AccSg has the value 2 and
// selects kKinds[2]. The id must be one of the ten kinds.
const AnalysisKind& analysisKind(KindId id) { return kKinds[static_cast<int>(id)]; }

std::optional<KindId> kindFromCliName(std::string_view name) {
  // This is a linear, exact and case-sensitive search over the ten CLI names. An unknown or empty
  // name yields nullopt.
  for (const auto& k : kKinds)
    if (k.cliName == name) return k.id;
  return std::nullopt;
}

// No row has the vocative, the locative or None, and no row has number None, so those inputs fall
// through to nullopt.
std::optional<KindId> kindOf(GrammaticalCase grammaticalCase, GrammaticalNumber number) {
  for (const auto& k : kKinds)
    if (k.grammaticalCase == grammaticalCase && k.number == number) return k.id;
  return std::nullopt;
}

// The declension becomes a letter counted from 'A'. For example, the genitive plural of the 3rd
// declension gives 'A' + 2 = 'C' and the row letter 'M', which makes "[AC00M]". The range of
// declension is not checked here.
std::string analysisCode(const AnalysisKind& kind, int declension) {
  std::string code = "[A";
  code += static_cast<char>('A' + declension - 1);
  code += "00";
  code += kind.caseNumberLetter;
  code += ']';
  return code;
}

std::string analysisLabel(const AnalysisKind& kind, int declension) {
  // The declension is written as a single digit, '0' + declension, so only declensions 0 to 9 give
  // one character.
  std::string label(1, static_cast<char>('0' + declension));
  // The literal is split after the escape because a hex escape takes in every hex digit that
  // follows it, and 'c' is one.
  label += " d\xE9" "cl. ";
  label += kind.labelPart;
  label += ' ';
  label += analysisCode(kind, declension);
  return label;
}

std::string kindInWords(const AnalysisKind& kind) {
  std::string words(kind.title);
  // Only the first byte is lowered, through the Windows-1252 table. An empty title is returned
  // unchanged.
  if (!words.empty()) words[0] = static_cast<char>(cp1252::toLower(static_cast<unsigned char>(words[0])));
  return words;
}

}  // namespace varnelio
