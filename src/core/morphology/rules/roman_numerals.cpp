// SPDX-License-Identifier: GPL-3.0-or-later
// Roman numerals: as numbers, and as the figure of a board of magistrates.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"
#include "core/text/cp1252.h"

namespace varnelio::word_rules {

// A numeral written in capitals is one even when it spells a word ("DIC");
// in small letters only when it is nothing else ("xiv"), in a text that writes
// no line in capitals.
void romanNumerals(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const bool capitals = std::all_of(word.written.begin(), word.written.end(), [](char c) { return cp1252::isAsciiCapital(c); });
  if (!capitals && !(out.empty() && word.smallNumerals == LatinAnalyser::SmallNumerals::Read)) return;
  const int value = latin::romanNumeralValue(word.written);
  // The lexicon lists a few numerals itself ("L", "C"): one answer is enough.
  const bool listed = std::any_of(out.begin(), out.end(), [&](const Analysis& a) {
    return lexicon.headword(a.lemma) == word.written && lexicon.lemma(a.lemma).category.starts_with("num");
  });
  if (value && !listed) out.push_back({Analysis::kRomanNumeral, static_cast<std::uint16_t>(value)});
}

// "xviri", "iiiviri", "xviralem": the boards of magistrates named by their
// number written in figures before -vir (decemviri, triumviri, duumviri).
void numeralsOfOffices(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t at = key.find("uir");
  if (at == 0 || at == std::string_view::npos) return;
  // The key writes v as u: "uuiri" is "vviri".
  std::string numeral(key.substr(0, at));
  std::replace(numeral.begin(), numeral.end(), 'u', 'v');
  const int value = latin::romanNumeralValue(numeral);
  static constexpr std::pair<int, std::string_view> kWords[] = {
      {2, "duum"},  {2, "duo"},    {3, "trium"},  {3, "tres"},       {4, "quattuor"}, {5, "quinque"},
      {6, "sex"},   {7, "septem"}, {10, "decem"}, {15, "quindecim"}, {20, "uiginti"}, {100, "centum"}};
  std::string other;
  for (const auto& [number, spelled] : kWords) {
    if (number != value) continue;
    other.assign(spelled);
    other.append(key.substr(at));
    lexicon.forms(other, out);
  }
}

}  // namespace varnelio::word_rules
