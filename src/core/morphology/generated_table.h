// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a table computed from data (data/raw-latin-cases.txt,
// data/form-class-counts.txt): "#" comment lines, among them a header that names
// the script that made the table and what it was made from, so that a test can
// tell a table gone stale; then lines of fields cut at blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnelio {

// The header of a generated table: the script that made it, the fingerprint of
// the analyseur.dat whose readings it counted (0 when none), and the files it
// was counted from with the fingerprint of their bytes one after the other (none
// when it names none).
struct GeneratedTableHeader {
  std::string generator;
  std::uint64_t analyserFingerprint = 0;
  std::vector<std::string> sources;
  std::uint64_t sourcesFingerprint = 0;
};

// Reads the header lines ("# generator: scripts/...", "# analyser: analyseur.dat
// 0123456789abcdef", "# sources: data/treebanks/a.conllu data/treebanks/b.conllu",
// "# sources fingerprint: 0123456789abcdef"); the other comment lines are the
// reader's to read.
GeneratedTableHeader readGeneratedTableHeader(std::string_view text);

namespace table_text {

inline std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Calls line(number, text) for each line, numbered from 1, without its end.
template <typename Line>
void forEachLine(std::string_view text, Line line) {
  std::size_t number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    line(++number, text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// The next field of a line cut at blanks, removed from it.
inline std::string_view nextField(std::string_view& line) {
  line = trimmed(line);
  const std::size_t end = line.find_first_of(" \t");
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

// A whole field read as a number (in base 10 or 16); false for anything else.
bool readNumber(std::string_view field, std::uint64_t& value, int base = 10);

}  // namespace table_text

}  // namespace varnelio
