// SPDX-License-Identifier: GPL-3.0-or-later
// The enclitics: -que, -ne, -ve, and the -cum of "mecum", taken off a word to
// read what is left.
#include <string_view>
#include <vector>

#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

void readEnclitics(const Lexicon& lexicon, std::string_view key, std::vector<Analysis>& out) {
  std::vector<Analysis> more;
  if (key.size() > 3 && endsWith(key, "que")) lexicon.readings(key.substr(0, key.size() - 3), out);
  // "mecum", "nobiscum", "quocum": an ablative of a pronoun with the preposition after it.
  if (key.size() > 3 && endsWith(key, "cum")) {
    lexicon.readings(key.substr(0, key.size() - 3), more);
    for (const Analysis& a : more)
      if (lexicon.partOfSpeech(a.lemma) == PartOfSpeech::Pronoun && lexicon.caseOf(a) == GrammaticalCase::Ablative)
        appendUnique(out, a);
  }
  // -ne and -ve end too many words of their own ("ratione", "nave") to be tried
  // where the word already has an analysis.
  if (out.empty()) {
    for (const std::string_view enclitic : {std::string_view("ne"), std::string_view("ue")})
      if (key.size() > 2 && endsWith(key, enclitic)) lexicon.readings(key.substr(0, key.size() - 2), out);
  }
}

void Lexicon::readingsWithEnclitics(std::string_view key, std::vector<Analysis>& out) const {
  readings(key, out);
  readEnclitics(*this, key, out);
}

// "virumque", "mecum", "vitane", "plusve".
void enclitics(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  readEnclitics(lexicon, word.key, out);
}

}  // namespace varnelio::word_rules
