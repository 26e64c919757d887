// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What raw Latin teaches the judge, as counted by scripts/count-raw-cases over
// the forms the analyser reads one way only (data/raw-latin-cases.txt):
// - per noun lemma, how many of its occurrences are forms that can only be one
//   case ("homini" only a dative);
// - per verb or adjective, how many forms that can only be one case stand within
//   three words of its forms ("persuadeo" and datives).
// Cases in the order nominative, accusative, genitive, dative, ablative; lemmas
// by their key (lower case, u for v, i for j, no homonym digit). varnelio-mkdict
// reads the text file and writes the counts into juge.dat with the weights
// learnt from them, so that the judge always reads the counts it learnt with.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/files/little_endian.h"

namespace varnelio {

struct RawLemmaCases {
  std::string lemma;
  std::array<std::uint32_t, 5> cases{};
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

// The header of a table computed from data: the script that made it and the
// fingerprint of the analyseur.dat whose readings it counted (0 when none).
struct GeneratedTableHeader {
  std::string generator;
  std::uint64_t analyserFingerprint = 0;
};

// Reads the header lines of a generated table ("# generator: scripts/...",
// "# analyser: analyseur.dat 0123456789abcdef"); the other comment lines are
// the reader's to read.
GeneratedTableHeader readGeneratedTableHeader(std::string_view text);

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
