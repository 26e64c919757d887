// SPDX-License-Identifier: GPL-3.0-or-later
// Perfects written shorter or longer than the lexicon writes them.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/rules/word_rules.h"

namespace varnelio::word_rules {

namespace {

// The perfect-system readings of the key with `dropped` letters at byte `at`
// replaced by `letters`; a shortened form (`contracted`) is said so.
void respelledPerfects(const Lexicon& lexicon, std::string_view key, std::size_t at, std::size_t dropped,
                       std::string_view letters, bool contracted, std::vector<Analysis>& out) {
  std::string other(key.substr(0, at));
  other += letters;
  other.append(key.substr(at + dropped));
  std::vector<Analysis> more;
  lexicon.forms(other, more);
  for (Analysis a : more) {
    if (!isPerfectSystem(lexicon.morphology(a.morphology))) continue;
    a.contracted = contracted;
    appendUnique(out, a);
  }
}

}  // namespace

// "lacessivit", "desivit", "lacessiverunt": the perfects in -ivi that the lexicon
// gives in -ii only (lacessii, desii), written in full.
void perfectsInIvi(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  for (std::size_t at = key.find("iu"); at != std::string_view::npos; at = key.find("iu", at + 1))
    if (at >= 2 && at + 2 < key.size()) respelledPerfects(lexicon, key, at + 1, 1, {}, false, out);
}

// "isset", "desisse", "redisset", "abisti": the perfects in -ii (of eo and its
// compounds, of desino) write ii before s as one i ("iisset", "desiisse").
void perfectsInIiBeforeS(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  for (std::size_t at = key.find("is"); at != std::string_view::npos; at = key.find("is", at + 1)) {
    if (at + 2 >= key.size() || (key[at + 2] != 's' && key[at + 2] != 't') || (at > 0 && key[at - 1] == 'i')) continue;
    respelledPerfects(lexicon, key, at, 0, "i", true, out);
  }
}

// "dixti", "evasti", "vixet", "traxe", "accestis": after the s or x of a
// perfect in -si or -xi, -isti, -istis, -isse, -issem... lose -is- or -iss-
// ("dixisti", "extinxissem", "traxisse", "accessistis"). Beside the contracted
// perfects, and like them unmarked: Catullus and Vergil write them.
void perfectsWithoutIs(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  for (std::size_t at = 2; at + 1 < key.size(); ++at) {
    const char before = key[at - 1], next = key[at];
    if (before != 's' && before != 'x') continue;
    std::string_view inserts[2];
    std::size_t count = 0;
    if (next == 't' || next == 's') inserts[count++] = "is";
    if (next == 'e') inserts[count++] = "iss";
    if (next == 't' && before == 's') inserts[count++] = "sis";
    for (std::size_t k = 0; k < count; ++k) respelledPerfects(lexicon, key, at, 0, inserts[k], true, out);
  }
}

// "decucurrit", "procucurrissent", "accucurrit": the compounds of curro that keep
// its reduplication in the perfect (Allen and Greenough 177, note).
void keptReduplications(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  const std::string_view key = word.key;
  const std::size_t at = key.find("cucurr");
  if (at == std::string_view::npos || at < 2) return;
  std::string other(key.substr(0, at));
  other.append(key.substr(at + 2));
  std::vector<Analysis> more;
  lexicon.forms(other, more);
  for (const Analysis& a : more)
    if (isPerfectSystem(lexicon.morphology(a.morphology))) appendUnique(out, a);
}

}  // namespace varnelio::word_rules
