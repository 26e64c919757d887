// SPDX-License-Identifier: GPL-3.0-or-later
// Prefixes written assimilated or not, as the lexicon's list of them pairs them.
#include <string>
#include <vector>

#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

// A prefix written the other way: "conloquium" for "colloquium", "inpono" for
// "impono", "exspecto" for "expecto". Tried even where the word has analyses:
// "aggredior" is a form of adgredior beside the archaic aggredio.
void assimilatedPrefixes(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  std::string other;
  for (const auto& [plain, assimilated] : lexicon.assimilations()) {
    for (int way = 0; way < 2; ++way) {
      const std::string& from = way ? assimilated : plain;
      const std::string& to = way ? plain : assimilated;
      if (key.size() <= from.size() || key.compare(0, from.size(), from) != 0) continue;
      other.assign(to);
      other.append(key, from.size());
      lexicon.readingsWithEnclitics(other, out);
    }
  }
}

}  // namespace varnelio::word_rules
