// SPDX-License-Identifier: GPL-3.0-or-later
// Misprints: the letters a scanned page is misread as, and a word printed twice
// over without a space.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"
#include "core/text/cp1252.h"

namespace varnelio::word_rules {

namespace {
// The edits (a letter changed, put in or left out) from one spelling to another,
// the case of the letters aside.
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::array<std::size_t, 64> row{};
  if (b.size() >= row.size()) return std::max(a.size(), b.size());
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = (a[i - 1] | 0x20) == (b[j - 1] | 0x20);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// "donedonec", "nuncnune", "oleribusholeribus", "cartilagecartilago": a
// word printed twice without a space, as scanned editions run an old reading into
// its correction. The two halves are spellings of one word (at most one edit in
// four letters apart, "medius fidius" is two words); the word is read as the half
// that reads, the longer if both do ("donec", not "do" with -ne), said to be a
// misprint.
void printedTwice(const Lexicon& lexicon, const Word& twice, std::vector<Analysis>& out) {
  // A half is not cut in halves again: "aaaa…" would be cut without end.
  if (!twice.halvesTried) return;
  const std::string_view word = twice.written;
  constexpr std::size_t kShortestHalf = 3;
  if (word.size() < 2 * kShortestHalf) return;
  std::vector<Analysis> first, second;
  for (std::size_t k = kShortestHalf; k + kShortestHalf <= word.size(); ++k) {
    const std::string_view a = word.substr(0, k), b = word.substr(k);
    const std::size_t shorter = std::min(a.size(), b.size());
    // Halves of three letters must be spelled alike ("aeraër"): one letter apart,
    // they are two words or a word cut at the line more often ("velvet", "concor").
    const std::size_t edits = editDistance(latin::keyOf(a), latin::keyOf(b));
    if (std::max(a.size(), b.size()) - shorter > 2 || edits > (shorter < 4 ? 0 : std::max<std::size_t>(1, shorter / 4)))
      continue;
    lexicon.analyseHalf(a, first);
    lexicon.analyseHalf(b, second);
    if (first.empty() && second.empty()) continue;
    const auto take = [&](const std::vector<Analysis>& half) {
      for (Analysis x : half) {
        if (x.lemma == Analysis::kRomanNumeral) continue;
        x.note = Analysis::Note::Misprint;
        appendUnique(out, x);
      }
    };
    // A half the lexicon reads beats one read only as a misprint itself:
    // "nomenniomen" is nomen, not the longer "niomen" taken for momen.
    const auto regular = [](const std::vector<Analysis>& half) {
      return std::any_of(half.begin(), half.end(), [](const Analysis& x) { return x.note != Analysis::Note::Misprint; });
    };
    bool takeFirst = !first.empty(), takeSecond = !second.empty();
    if (takeFirst && takeSecond) {
      const bool firstReads = regular(first), secondReads = regular(second);
      takeFirst = firstReads != secondReads ? firstReads : a.size() >= b.size();
      takeSecond = firstReads != secondReads ? secondReads : b.size() >= a.size();
    }
    if (takeFirst) take(first);
    if (takeSecond) take(second);
    if (!out.empty()) return;
  }
}

// The letters a scanned page is misread as ("irnperio" for "imperio", "artifieio"
// for "artificio", "nune" for "nunc", "bominem" for "hominem", "adfiictam" for
// "adflictam", "erevit" for "crevit", "manibiis" for "manibus"): a word in small
// letters that nothing else reads is the one word, or one of two, that a single
// such confusion gives back. A name or a word the lexicon lacks is rarely one
// confusion away from a word it has; more ways back than two and the word is left
// unread rather than guessed.
void misprints(const Lexicon& lexicon, const Word& word, std::vector<Analysis>& out) {
  // A word in small letters only: a capital starts a name, which is rarely the
  // misprint of a word.
  if (!cp1252::isAsciiSmall(word.written[0])) return;
  const std::string_view key = word.key;
  static constexpr std::pair<std::string_view, std::string_view> kConfusions[] = {
      {"rn", "m"}, {"in", "m"}, {"ni", "m"}, {"iu", "m"}, {"ii", "u"}, {"li", "h"}, {"cl", "d"}, {"c", "e"}, {"e", "c"},
      {"b", "h"},  {"h", "b"},  {"u", "n"},  {"n", "u"},  {"l", "i"},  {"i", "l"},  {"f", "t"},  {"t", "f"}};
  // Four letters are too few: "turn", "hand", "love" are English, "paea" the end of
  // a name cut at the line.
  constexpr std::size_t kShortest = 5, kMostSpellings = 2;
  if (key.size() < kShortest) return;
  std::vector<std::string> spellings;
  std::vector<Analysis> found, more;
  std::string other;
  for (const auto& [misread, printed] : kConfusions) {
    for (std::size_t at = key.find(misread); at != std::string_view::npos; at = key.find(misread, at + 1)) {
      other.assign(key.substr(0, at));
      other += printed;
      other.append(key.substr(at + misread.size()));
      if (std::find(spellings.begin(), spellings.end(), other) != spellings.end()) continue;
      more.clear();
      lexicon.readingsWithEnclitics(other, more);
      if (more.empty()) continue;
      if (spellings.size() == kMostSpellings) return;
      spellings.push_back(other);
      for (Analysis a : more) {
        // A word in small letters is a name's misprint only through its capital
        // I read as l ("ludaeorum"): "cuia" is no "Euia".
        if (lexicon.isName(a.lemma) && !(at == 0 && misread == "l")) continue;
        a.note = Analysis::Note::Misprint;
        appendUnique(found, a);
      }
    }
  }
  for (const Analysis& a : found) appendUnique(out, a);
}

}  // namespace varnelio::word_rules
