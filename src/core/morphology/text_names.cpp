// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/text_names.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "core/morphology/latin_spelling.h"

namespace varnelio {

namespace {

// Two forms of a stem confirm it only if they are written differently
// ("Sostratis", dative and ablative, is one form): a bit for each ending's text.
std::uint64_t endingBit(std::string_view ending) {
  const std::size_t id = LatinAnalyser::nameEndingId(ending);
  return id < 64 ? std::uint64_t{1} << id : 0;
}

// The endings that tell a declension from the others: two forms of a stem confirm
// it only if one of them has such an ending. "Gitona" and "Gitonis" (of Giton, a
// Greek name) are no name in -a; "Bassianus" and "Bassiani" are one in -us.
std::uint64_t telling(char declension, std::string_view nominative);

// A stem of one or two letters ("Th-e", "Th-em") is as likely a foreign word cut
// anywhere as a name.
constexpr std::size_t kShortestStem = 3;

}  // namespace

std::string TextNames::stemKey(const LatinAnalyser::NameGuess& guess, std::string_view wordKey) {
  // The names in -o, -onis apart, a declension's names are one class whatever
  // their nominative: Derdas, Derdae, Derdam.
  std::string key;
  key += guess.declension;
  if (guess.nominative == "o") key += 'o';
  key += ':';
  key.append(wordKey.substr(0, wordKey.size() - guess.ending.size()));
  return key;
}

void TextNames::add(std::string_view word) {
  scratch_.clear();
  analyser_.guessNames(word, scratch_);
  if (scratch_.empty()) return;
  key_.clear();
  latin::appendKey(key_, word);
  for (const Analysis& a : scratch_) {
    const LatinAnalyser::NameGuess g = LatinAnalyser::nameGuessOf(a);
    if (key_.size() < g.ending.size() + kShortestStem) continue;
    endingsOfStem_[stemKey(g, key_)] |= endingBit(g.ending);
  }
}

namespace {

std::uint64_t telling(char declension, std::string_view nominative) {
  const auto bits = [](std::initializer_list<std::string_view> endings) {
    std::uint64_t mask = 0;
    for (const std::string_view e : endings) mask |= endingBit(e);
    return mask;
  };
  if (declension == '1') return bits({"ae", "am", "arum"});
  if (declension == '2') return bits({"us", "um", "orum", "on"});
  if (declension == '3' && nominative == "o") return bits({"onis", "onem", "oni", "one"});
  if (declension == '3') return bits({"em", "ibus"});
  return 0;
}

}  // namespace

bool TextNames::confirm(std::string_view word, std::vector<Analysis>& guesses) const {
  if (guesses.empty() || endingsOfStem_.empty()) return false;
  std::string key;
  latin::appendKey(key, word);
  // How many endings the text writes on the stem each guess supposes.
  std::vector<int> endings(guesses.size(), 0);
  int most = 0;
  for (std::size_t k = 0; k < guesses.size(); ++k) {
    const LatinAnalyser::NameGuess g = LatinAnalyser::nameGuessOf(guesses[k]);
    if (g.declension == 0 || key.size() < g.ending.size() + kShortestStem) continue;
    const auto found = endingsOfStem_.find(stemKey(g, key));
    if (found == endingsOfStem_.end()) continue;
    if ((found->second & telling(g.declension, g.nominative)) == 0) continue;
    endings[k] = std::popcount(found->second);
    most = std::max(most, endings[k]);
  }
  if (most < 2) return false;
  std::size_t kept = 0;
  for (std::size_t k = 0; k < guesses.size(); ++k) {
    if (endings[k] != most) continue;
    guesses[kept] = guesses[k];
    guesses[kept].note = Analysis::Note::DeclinedInText;
    ++kept;
  }
  guesses.resize(kept);
  return true;
}

}  // namespace varnelio
