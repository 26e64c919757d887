// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/raw_latin_counts.h"

#include <algorithm>
#include <charconv>

namespace varnelio {

namespace {

std::string_view trimmed(std::string_view s) {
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
std::string_view nextField(std::string_view& line) {
  line = trimmed(line);
  const std::size_t end = line.find_first_of(" \t");
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  return field;
}

bool sortedUnique(const std::vector<RawLemmaCases>& table) {
  return std::adjacent_find(table.begin(), table.end(), [](const RawLemmaCases& a, const RawLemmaCases& b) {
           return a.lemma >= b.lemma;
         }) == table.end();
}

}  // namespace

const RawLemmaCases* RawLatinCounts::find(const std::vector<RawLemmaCases>& table, std::string_view key) {
  const auto found = std::lower_bound(table.begin(), table.end(), key,
                                      [](const RawLemmaCases& e, std::string_view k) { return e.lemma < k; });
  return found != table.end() && found->lemma == key ? &*found : nullptr;
}

GeneratedTableHeader readGeneratedTableHeader(std::string_view text) {
  GeneratedTableHeader header;
  forEachLine(text, [&](std::size_t, std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with('#')) return;
    line = trimmed(line.substr(1));
    if (line.starts_with("generator:")) {
      header.generator = std::string(trimmed(line.substr(10)));
    } else if (line.starts_with("analyser:")) {
      std::string_view rest = line.substr(9);
      nextField(rest);  // the file's name
      const std::string_view hex = nextField(rest);
      std::uint64_t value = 0;
      const auto parsed = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
      if (parsed.ec == std::errc{} && parsed.ptr == hex.data() + hex.size()) header.analyserFingerprint = value;
    }
  });
  return header;
}

std::variant<RawLatinCounts, std::string> parseRawLatinCounts(std::string_view text) {
  RawLatinCounts counts;
  std::vector<RawLemmaCases>* section = nullptr;
  std::string problem;
  forEachLine(text, [&](std::size_t number, std::string_view line) {
    line = trimmed(line);
    if (!problem.empty() || line.empty() || line.starts_with('#')) return;
    const std::string where = "ligne " + std::to_string(number) + " : ";
    if (line == "[nouns]") {
      section = &counts.nounCases;
    } else if (line == "[nearby]") {
      section = &counts.nearbyCases;
    } else if (!section) {
      problem = where + "un lemme avant [nouns] ou [nearby]";
    } else {
      RawLemmaCases entry;
      entry.lemma = std::string(nextField(line));
      for (std::uint32_t& c : entry.cases) {
        const std::string_view field = nextField(line);
        const auto parsed = std::from_chars(field.data(), field.data() + field.size(), c);
        if (field.empty() || parsed.ec != std::errc{} || parsed.ptr != field.data() + field.size()) {
          problem = where + "cinq nombres attendus après le lemme";
          return;
        }
      }
      if (!trimmed(line).empty()) problem = where + "plus de cinq nombres";
      else if (!section->empty() && section->back().lemma >= entry.lemma) problem = where + "lemmes hors de l'ordre";
      else section->push_back(std::move(entry));
    }
  });
  if (!problem.empty()) return problem;
  return counts;
}

void writeRawLatinCounts(LittleEndianWriter& w, const RawLatinCounts& counts) {
  for (const auto* table : {&counts.nounCases, &counts.nearbyCases}) {
    w.u32(static_cast<std::uint32_t>(table->size()));
    for (const RawLemmaCases& e : *table) {
      w.bytes(e.lemma);
      for (const std::uint32_t c : e.cases) w.u32(c);
    }
  }
}

bool readRawLatinCounts(LittleEndianReader& r, RawLatinCounts& counts) {
  for (auto* table : {&counts.nounCases, &counts.nearbyCases}) {
    const std::uint32_t n = r.u32();
    // Each entry holds at least its length and five counts.
    if (!r.holds(n, 24)) return false;
    table->resize(n);
    for (RawLemmaCases& e : *table) {
      e.lemma = std::string(r.bytes());
      for (std::uint32_t& c : e.cases) c = r.u32();
    }
    if (!r.ok() || !sortedUnique(*table)) return false;
  }
  return true;
}

}  // namespace varnelio
