// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/raw_latin_counts.h"

#include <algorithm>
#include <charconv>

namespace varnelio {

namespace {

using table_text::forEachLine;
using table_text::nextField;
using table_text::trimmed;

// True when each lemma is strictly greater than the one before it, so an empty or one-entry table
// passes, while "a","a" or "b","a" fails at the first such pair.
bool sortedUnique(const std::vector<RawLemmaCases>& table) {
  return std::adjacent_find(table.begin(), table.end(), [](const RawLemmaCases& a, const RawLemmaCases& b) {
           return a.lemma >= b.lemma;
         }) == table.end();
}

}  // namespace

// A binary search that relies on the table being sorted with no lemma twice, which parsing and
// reading both check. It returns a pointer into the table, or nullptr when the key is absent.
const RawLemmaCases* RawLatinCounts::find(const std::vector<RawLemmaCases>& table, std::string_view key) {
  const auto found = std::lower_bound(table.begin(), table.end(), key,
                                      [](const RawLemmaCases& e, std::string_view k) { return e.lemma < k; });
  return found != table.end() && found->lemma == key ? &*found : nullptr;
}

std::variant<RawLatinCounts, std::string> parseRawLatinCounts(std::string_view text) {
  RawLatinCounts counts;
  std::vector<RawLemmaCases>* section = nullptr;
  std::string problem;
  forEachLine(text, [&](std::size_t number, std::string_view line) {
    line = trimmed(line);
    // Once a problem is recorded, every later line is skipped, so the message names the first bad
    // line.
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
      // Each of the five fields must be wholly a number that fits in uint32_t: "12x" stops
      // parsed.ptr short, and a missing field is empty.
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
  // The noun table comes first, then the nearby table, each as its size followed by its entries;
  // readRawLatinCounts expects this order.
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
    // Read errors are checked once per table, after its loop. On false, counts may already be
    // partly overwritten.
    if (!r.ok() || !sortedUnique(*table)) return false;
  }
  return true;
}

}  // namespace varnelio
