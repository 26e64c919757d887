// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What raw Latin teaches the judge, as counted by scripts/count-raw-cases over
// the forms the analyser reads one way only (data/raw-latin-cases.txt):
// - per noun lemma, how many of its occurrences are forms that can only be one
//   case ("homini" only a dative);
// - per verb or adjective, how many forms that can only be one case stand within
//   three words of its forms ("persuadeo" and datives).
// Cases in the order of caseIndex (analysis_kind.h): nominative, accusative,
// genitive, dative, ablative; lemmas
// by their key (lower case, u for v, i for j, no homonym digit). varnelio-mkdict
// reads the text file and writes the counts into juge.dat with the weights
// learnt from them, so that the judge always reads the counts it learnt with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/analysis/analysis_kind.h"
#include "core/files/little_endian.h"
#include "core/morphology/generated_table.h"

namespace varnelio {

struct RawLemmaCases {
  std::string lemma;
  std::array<std::uint32_t, kStudiedCaseCount> cases{};
  bool operator==(const RawLemmaCases&) const = default;
};

struct RawLatinCounts {
  std::vector<RawLemmaCases> nounCases, nearbyCases;  // each sorted by lemma, no lemma twice
  bool operator==(const RawLatinCounts&) const = default;

  const RawLemmaCases* nounCasesOf(std::string_view key) const { return find(nounCases, key); }
  const RawLemmaCases* nearbyCasesOf(std::string_view key) const { return find(nearbyCases, key); }

 private:
  static const RawLemmaCases* find(const std::vector<RawLemmaCases>& table, std::string_view key);
};

// data/raw-latin-cases.txt: "#" comment lines (the header among them), then a
// line "[nouns]" followed by lines "lemma n a g d b" (five counts, blanks
// between), and a line "[nearby]" followed by the same. Returns the counts, or
// what is wrong with the text (which line, in French).
std::variant<RawLatinCounts, std::string> parseRawLatinCounts(std::string_view text);

// The counts inside juge.dat: u32 count, then per lemma its key (u32 length,
// bytes) and five u32, for the nouns and then the nearby cases.
void writeRawLatinCounts(LittleEndianWriter& w, const RawLatinCounts& counts);
// False when the bytes are not such counts (cut short, unsorted).
bool readRawLatinCounts(LittleEndianReader& r, RawLatinCounts& counts);

}  // namespace varnelio
