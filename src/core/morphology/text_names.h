// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names a text declines. A word with a capital that the lexicon does not
// know is only guessed to be a name, from its ending alone (guessNames): "Bassiani"
// may be the genitive of a Bassianus or the dative of a third-declension name.
// When the same text also writes "Bassianus" and "Bassianum", the three forms are
// one name of the second declension: those guesses are the text's own readings,
// and the other declensions' guesses of the same word are dropped.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/morphology/latin_analyser.h"

namespace varnelio {

class TextNames {
 public:
  explicit TextNames(const LatinAnalyser& analyser) : analyser_(analyser) {}

  // A word of the text that the analyser does not know, written with a capital
  // inside a sentence. Adding a word again changes nothing.
  void add(std::string_view word);

  // Keeps, of the name guesses of `word` (guessNames), those of the declension in
  // which the text writes the word's stem with the most endings, at least two and
  // one of them its own (-am, -us, -onis, -ibus...), each marked
  // Note::DeclinedInText. Returns whether any was kept; if none, the guesses are
  // left as they were.
  bool confirm(std::string_view word, std::vector<Analysis>& guesses) const;

 private:
  // A stem is keyed by the declension it is guessed in (the names in -o, -onis
  // apart) and its letters in lookup spelling; its value has a bit for each ending seen.
  static std::string stemKey(const LatinAnalyser::NameGuess& guess, std::string_view wordKey);

  const LatinAnalyser& analyser_;
  std::unordered_map<std::string, std::uint64_t> endingsOfStem_;
  std::vector<Analysis> scratch_;
  std::string key_;
};

}  // namespace varnelio
