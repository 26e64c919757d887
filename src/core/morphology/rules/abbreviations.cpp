// SPDX-License-Identifier: GPL-3.0-or-later
// The abbreviations of the lexicon, matched as written.
#include <vector>

#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

// "L", "Cn", "tr", "pl", "Febr": matched as written, capital included ("L" is
// Lucius, "l" no one).
void abbreviations(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  lexicon.abbreviations(word.written, out);
}

}  // namespace varnelio::word_rules
