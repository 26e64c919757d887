// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/latin_analyser.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <variant>

#include "core/morphology/form_class_shares.h"
#include "core/morphology/latin_spelling.h"
#include "core/morphology/rules/word_rules.h"
#include "core/files/little_endian.h"
#include "core/files/source_file.h"
#include "core/text/cp1252.h"

namespace varnelio {

namespace {

constexpr std::uint32_t kEnd = 0xFFFFFFFF;

std::uint32_t hashOf(std::string_view key, std::uint32_t tag) {
  std::uint32_t h = 2166136261u ^ (tag * 0x9E3779B1u);
  for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h ^ (h >> 15);
}

// Keys are a few letters long: a plain loop beats a call to memcmp.
inline bool sameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

void appendUnique(std::vector<Analysis>& out, Analysis a) {
  if (std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
}

void joinTo(std::string& out, std::string_view piece) {
  if (piece.empty()) return;
  if (!out.empty()) out += ' ';
  out += piece;
}

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

void LatinAnalyser::KeyIndex::build(const std::vector<std::string_view>& keys, const std::vector<std::uint32_t>& tags) {
  keys_ = keys;
  tags_ = tags;
  std::size_t size = 16;
  while (size < keys.size() * 2) size *= 2;
  slots_.assign(size, Slot{0, kEnd});
  next_.assign(keys.size(), kEnd);
  mask_ = static_cast<std::uint32_t>(size - 1);
  std::vector<std::uint32_t> tail(keys.size(), kEnd);  // last entry of the chain a head starts
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    const std::uint32_t hash = hashOf(keys[i], tags[i]);
    std::uint32_t slot = hash & mask_;
    while (true) {
      Slot& s = slots_[slot];
      if (s.head == kEnd) {
        s = {hash, i};
        tail[i] = i;
        break;
      }
      if (s.hash == hash && tags_[s.head] == tags[i] && keys_[s.head] == keys[i]) {
        next_[tail[s.head]] = i;
        tail[s.head] = i;
        break;
      }
      slot = (slot + 1) & mask_;
    }
  }
}

template <typename F>
void LatinAnalyser::KeyIndex::forEach(std::string_view key, std::uint32_t tag, F&& f) const {
  if (slots_.empty()) return;
  const std::uint32_t hash = hashOf(key, tag);
  std::uint32_t slot = hash & mask_;
  while (true) {
    const Slot& s = slots_[slot];
    if (s.head == kEnd) return;
    if (s.hash == hash && tags_[s.head] == tag && sameKey(keys_[s.head], key)) {
      for (std::uint32_t i = s.head; i != kEnd; i = next_[i]) f(i);
      return;
    }
    slot = (slot + 1) & mask_;
  }
}

bool LatinAnalyser::KeyIndex::contains(std::string_view key, std::uint32_t tag) const {
  bool found = false;
  forEach(key, tag, [&](std::uint32_t) { found = true; });
  return found;
}

std::size_t LatinAnalyser::KeyIndex::memoryUsed() const {
  return slots_.capacity() * sizeof(Slot) + next_.capacity() * 4 + keys_.capacity() * sizeof(std::string_view) +
         tags_.capacity() * 4;
}

LatinAnalyser LatinAnalyser::fromBytes(std::string bytes) {
  LatinAnalyser a;
  *a.bytes_ = std::move(bytes);
  if (a.decode()) {
    a.status_ = Status::Loaded;
  } else {
    a = LatinAnalyser();
    a.status_ = Status::Invalid;
  }
  return a;
}

// Reads the little-endian file (any read past the end, or a value out of its range,
// makes it bad, and every later read gives 0), with the strings the file names by
// their place in its pool.
class LatinAnalyser::Reader {
 public:
  explicit Reader(std::string_view bytes) : in_(bytes) {}
  bool bad() const { return !in_.ok(); }
  std::size_t left() const { return in_.remaining(); }
  std::uint8_t u8() { return in_.u8(); }
  std::uint16_t u16() { return in_.u16(); }
  std::uint32_t u32() { return in_.u32(); }
  std::string_view take(std::size_t n) { return in_.raw(n); }
  // The strings of the file are references into its pool: the pool must be set
  // before they are read. Each is a 16-bit length and its bytes.
  void setPool(std::string_view pool) { pool_ = pool; }
  std::string_view str() {
    const std::uint32_t ref = u32();
    if (ref > pool_.size()) return reject();
    LittleEndianReader entry(pool_.substr(ref));
    const std::string_view s = entry.raw(entry.u16());
    return entry.ok() ? s : reject();
  }
  // Marks the file as not an analyser file: a value out of its range.
  std::string_view reject() {
    in_.reject();
    return {};
  }
  // A count of records of `size` bytes that must all be there.
  std::uint32_t count(std::size_t size) {
    const std::uint32_t n = u32();
    if (!in_.holds(n, size)) {
      reject();
      return 0;
    }
    return n;
  }

 private:
  LittleEndianReader in_;
  std::string_view pool_;
};

bool LatinAnalyser::decode() {
  Reader r(*bytes_);
  if (r.take(8) != std::string_view(kAnalyserMagic, 8) || r.u32() != kAnalyserVersion) return false;
  const std::uint32_t poolSize = r.u32();
  r.setPool(r.take(poolSize));
  if (r.bad()) return false;
  readMorphologies(r);
  readLemmas(r);
  readEndings(r);
  readStems(r);
  readForms(r, irregulars_, false);
  readExclusions(r);
  readForms(r, abbreviations_, true);
  // Hashed by their text as written, as most words are short enough to be one:
  // a probe costs less than comparing strings in a sorted table.
  std::vector<std::string_view> abbreviationTexts;
  for (const Irregular& a : abbreviations_) {
    abbreviationTexts.emplace_back(a.text);
    longestAbbreviation_ = std::max(longestAbbreviation_, a.text.size());
  }
  abbreviationIndex_.build(abbreviationTexts, std::vector<std::uint32_t>(abbreviationTexts.size(), 0));
  for (auto* pairs : {&contractions_, &assimilations_}) readPairs(r, *pairs);
  if (r.bad() || r.left() != 0) return false;
  if (!buildIndexes()) return false;
  buildRuns();
  return true;
}

void LatinAnalyser::readMorphologies(Reader& r) {
  morphologies_.resize(r.count(5 * 4 + kFeatureBytes));
  for (Morphology& m : morphologies_) {
    m.personCase = r.str();
    m.gender = r.str();
    m.number = r.str();
    m.moodTenseVoice = r.str();
    m.deponentMoodTenseVoice = r.str();
    std::array<std::uint8_t, kFeatureBytes> bytes;
    for (std::uint8_t& b : bytes) b = r.u8();
    if (const auto features = featuresFromBytes(bytes)) m.features = *features;
    else r.reject();
  }
}

void LatinAnalyser::readLemmas(Reader& r) {
  lemmas_.resize(r.count(24));
  for (Lemma& l : lemmas_) {
    l.headword = r.str();
    l.category = r.str();
    l.translation = r.str();
    l.gender = r.str();
    l.model = r.u16();
    l.partOfSpeech = partOfSpeechOfLetter(static_cast<char>(r.u8()));
    l.flags = r.u8();
    l.frequency = r.u32();
  }
}

void LatinAnalyser::readEndings(Reader& r) {
  endings_.resize(r.count(9));
  for (Ending& e : endings_) {
    e.text = r.str();
    e.model = r.u16();
    e.radical = r.u8();
    e.morphology = r.u16();
    if (e.morphology >= morphologies_.size()) r.reject();
  }
}

void LatinAnalyser::readStems(Reader& r) {
  stems_.resize(r.count(9));
  for (Stem& s : stems_) {
    s.text = r.str();
    s.lemma = r.u32();
    s.radical = r.u8();
    if (s.lemma >= lemmas_.size()) r.reject();
  }
}

// The irregular forms and the abbreviations: a form, its lemma and morphology.
// An abbreviation cannot be empty, since it is matched as written.
void LatinAnalyser::readForms(Reader& r, std::vector<Irregular>& forms, bool abbreviations) {
  forms.resize(r.count(10));
  for (Irregular& i : forms) {
    i.text = r.str();
    i.lemma = r.u32();
    i.morphology = r.u16();
    if (i.lemma >= lemmas_.size() || i.morphology >= morphologies_.size() || (abbreviations && i.text.empty()))
      r.reject();
  }
}

void LatinAnalyser::readExclusions(Reader& r) {
  exclusions_.resize(r.count(6));
  for (std::uint64_t& x : exclusions_) {
    const std::uint64_t lemma = r.u32();
    x = lemma << 16 | r.u16();
  }
  std::sort(exclusions_.begin(), exclusions_.end());
}

void LatinAnalyser::readPairs(Reader& r, std::vector<std::pair<std::string, std::string>>& pairs) {
  pairs.resize(r.count(8));
  for (auto& [a, b] : pairs) {
    a = latin::keyOf(r.str());
    b = latin::keyOf(r.str());
    if (a.empty() || b.empty()) r.reject();
  }
}

// The lookup keys of the endings, stems and irregular forms, in that order, in one
// buffer that no longer grows once the views are taken.
std::vector<std::string_view> LatinAnalyser::buildKeys() {
  std::size_t keyBytes = 0;
  for (const Ending& e : endings_) keyBytes += e.text.size() * 2;
  for (const Stem& s : stems_) keyBytes += s.text.size() * 2;
  for (const Irregular& i : irregulars_) keyBytes += i.text.size() * 2;
  keyPool_->reserve(keyBytes);
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  spans.reserve(endings_.size() + stems_.size() + irregulars_.size());
  auto addKey = [&](std::string_view text) {
    const std::size_t start = keyPool_->size();
    latin::appendKey(*keyPool_, text);
    spans.emplace_back(start, keyPool_->size() - start);
  };
  for (const Ending& e : endings_) addKey(e.text);
  for (const Stem& s : stems_) addKey(s.text);
  for (const Irregular& i : irregulars_) addKey(i.text);
  if (keyPool_->size() > keyBytes) return {};  // cannot happen: a key is at most twice its text
  std::vector<std::string_view> keys;
  keys.reserve(spans.size());
  for (const auto& [start, size] : spans) keys.push_back(std::string_view(*keyPool_).substr(start, size));
  return keys;
}

bool LatinAnalyser::buildIndexes() {
  const std::vector<std::string_view> all = buildKeys();
  if (all.size() != endings_.size() + stems_.size() + irregulars_.size()) return false;
  const auto endingKeys = all.begin(), stemKeys = endingKeys + static_cast<std::ptrdiff_t>(endings_.size()),
             irregularKeys = stemKeys + static_cast<std::ptrdiff_t>(stems_.size());
  std::vector<std::string_view> keys(endingKeys, stemKeys);
  std::vector<std::uint32_t> tags;
  tags.reserve(endings_.size());
  for (std::size_t k = 0; k < endings_.size(); ++k) {
    tags.push_back(static_cast<std::uint32_t>(endings_[k].model) << 8 | endings_[k].radical);
    longestEnding_ = std::max(longestEnding_, keys[k].size());
  }
  endingIndex_.build(keys, tags);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  endingSet_.build(keys, std::vector<std::uint32_t>(keys.size(), 0));
  keys.assign(stemKeys, irregularKeys);
  stemIndex_.build(keys, std::vector<std::uint32_t>(keys.size(), 0));
  keys.assign(irregularKeys, all.end());
  irregularIndex_.build(keys, std::vector<std::uint32_t>(keys.size(), 0));
  return true;
}

namespace {

// Groups 0 to groups - 1 of the items 0 to n - 1 as runs of one list: run g is
// list[start[g]] to list[start[g + 1]], in the items' order.
template <typename GroupOf>
void buildRunsOf(std::size_t groups, std::size_t n, GroupOf groupOf, std::vector<std::uint32_t>& start,
                 std::vector<std::uint32_t>& list) {
  start.assign(groups + 1, 0);
  for (std::size_t k = 0; k < n; ++k) ++start[groupOf(k) + 1];
  for (std::size_t g = 0; g < groups; ++g) start[g + 1] += start[g];
  list.resize(n);
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::size_t k = 0; k < n; ++k) list[fill[groupOf(k)]++] = static_cast<std::uint32_t>(k);
}

}  // namespace

// Runs of endings by model and of stems by lemma, for forEachForm.
void LatinAnalyser::buildRuns() {
  std::uint32_t modelCount = 0;
  for (const Lemma& l : lemmas_) modelCount = std::max<std::uint32_t>(modelCount, l.model + 1u);
  for (const Ending& e : endings_) modelCount = std::max<std::uint32_t>(modelCount, e.model + 1u);
  buildRunsOf(modelCount, endings_.size(), [&](std::size_t k) { return endings_[k].model; }, modelEndingStart_,
              modelEndings_);
  buildRunsOf(lemmas_.size(), stems_.size(), [&](std::size_t k) { return stems_[k].lemma; }, lemmaStemStart_,
              lemmaStems_);
  spellingCount_.assign(static_cast<std::size_t>(modelCount) * morphologies_.size(), 0);
  for (const Ending& e : endings_) {
    std::uint8_t& n = spellingCount_[static_cast<std::size_t>(e.model) * morphologies_.size() + e.morphology];
    if (n < 255) ++n;
  }
}

bool LatinAnalyser::excluded(std::uint32_t lemma, std::uint16_t morphology) const {
  return std::binary_search(exclusions_.begin(), exclusions_.end(),
                            static_cast<std::uint64_t>(lemma) << 16 | morphology);
}

// The lexicon's own forms: the irregular forms, and every split of the key into a
// stem of a lemma and an ending that the lemma's model puts on that stem.
void LatinAnalyser::lexiconForms(std::string_view key, std::vector<Analysis>& out) const {
  irregularIndex_.forEach(key, 0, [&](std::uint32_t i) {
    appendUnique(out, {irregulars_[i].lemma, irregulars_[i].morphology});
  });
  const std::size_t n = key.size();
  for (std::size_t k = n > longestEnding_ ? n - longestEnding_ : 0; k <= n; ++k) {
    const std::string_view ending = key.substr(k);
    if (!endingSet_.contains(ending, 0)) continue;
    stemIndex_.forEach(key.substr(0, k), 0, [&](std::uint32_t s) {
      const Stem& stem = stems_[s];
      const Lemma& lemma = lemmas_[stem.lemma];
      endingIndex_.forEach(ending, static_cast<std::uint32_t>(lemma.model) << 8 | stem.radical, [&](std::uint32_t e) {
        const std::uint16_t m = endings_[e].morphology;
        if ((lemma.flags & lemma_flag::kHasExclusions) && excluded(stem.lemma, m)) return;
        appendUnique(out, {stem.lemma, m});
      });
    });
  }
}

void LatinAnalyser::analyse(std::string_view word, std::vector<Analysis>& out, SmallNumerals small) const {
  analyseWord(word, out, small, Halves::Tried);
}

// The rules of word_rules.h, in their order: each adds its readings of the word
// to those of the rules before it.
void LatinAnalyser::analyseWord(std::string_view word, std::vector<Analysis>& out, SmallNumerals small,
                                Halves halves) const {
  out.clear();
  if (word.empty() || word.size() > kLongestWord) return;
  std::string key;
  latin::appendKey(key, word);
  const word_rules::Word toRead{word, key, small, halves == Halves::Tried};
  const word_rules::Lexicon lexicon(*this);
  const bool noLexicon = lemmas_.empty();
  bool tried = false;
  for (const word_rules::Rule& rule : word_rules::wordRules()) {
    if (rule.when == word_rules::When::Always) tried = true;
    else if (rule.when == word_rules::When::Unread) tried = out.empty();
    if (tried && (rule.withoutLexicon || !noLexicon)) rule.apply(lexicon, toRead, out);
  }
}

void LatinAnalyser::abbreviationsOf(std::string_view written, std::vector<Analysis>& out) const {
  if (written.size() <= longestAbbreviation_)
    abbreviationIndex_.forEach(written, 0, [&](std::uint32_t i) {
      appendUnique(out, {abbreviations_[i].lemma, abbreviations_[i].morphology});
    });
}

// The lemma's frequency in the lexicon's count times how often its case and
// number are met in texts (1 for a form without case).
double LatinAnalyser::likelihood(const Analysis& a) const {
  if (a.lemma >= lemmas_.size()) return 0;  // a numeral, a guessed name
  const Lemma& l = lemmas_[a.lemma];
  double score = static_cast<double>(l.frequency) + 1.0;
  const std::size_t slot = static_cast<std::size_t>(l.model) * morphologies_.size() + a.morphology;
  if (slot < spellingCount_.size() && spellingCount_[slot] > 1) score /= spellingCount_[slot];
  const GrammaticalCase c = caseOf(a);
  const GrammaticalNumber n = numberOf(a);
  // How often its case and number are met (form_class_shares.h): a participle is
  // a subject far more often than a genitive ("egressi": nom. pl. before gén. sg.).
  score *= caseNumberShare(l.partOfSpeech, c, n);
  return score;
}

void LatinAnalyser::likeliestFirst(std::vector<Analysis>& out) const {
  if (out.size() < 2) return;
  // A word has a few analyses, rarely more than thirty: a stable insertion sort
  // on a stack array, without allocating. The special readings score below zero.
  constexpr std::size_t kMost = 64;
  if (out.size() > kMost) return;
  std::array<std::pair<double, Analysis>, kMost> scored;
  const std::size_t n = out.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Analysis& a = out[k];
    // Numerals and abbreviations keep their place after the lexicon's analyses;
    // guessed names come last.
    const bool special = a.contracted || a.variant || a.note != Analysis::Note::None;
    double score = special ? -1.0 / (1.0 + likelihood(a)) : likelihood(a);
    if (a.lemma == Analysis::kRomanNumeral) score = -2;
    if (a.lemma == Analysis::kGuessedName) score = -3;
    std::size_t at = k;
    while (at > 0 && scored[at - 1].first < score) {
      scored[at] = scored[at - 1];
      --at;
    }
    scored[at] = {score, a};
  }
  for (std::size_t k = 0; k < n; ++k) out[k] = scored[k].second;
}

namespace {

// The endings by which a name never seen is guessed: the first three
// declensions of the Latin names, each ending with its cases and numbers and the
// ending of the nominative it comes from. "-is" is the dative and ablative plural
// of the first two; the third's own endings are guessed for names in -o, -onis
// (Cicero, Ciceronis) and, with the nominative left open, for the others. The Greek
// names add their nominatives in -as (Derdas, Pausanias), -os (Ascyltos) and -es
// (Apoecides, Socrates) and the accusative in -on: a person is named in the
// singular far more often than a people in the plural.
struct NameEnding {
  std::string_view ending;
  char declension;             // '1', '2', '3'
  std::string_view gender;
  GrammaticalCase grammaticalCase;
  GrammaticalNumber number;
  std::string_view nominative;  // "" for the third declension's nominative that cannot be told
};

using C = GrammaticalCase;
constexpr GrammaticalNumber kSg = GrammaticalNumber::Singular, kPl = GrammaticalNumber::Plural;
constexpr NameEnding kNameEndings[] = {
    {"a", '1', "f.", C::Nominative, kSg, "a"},      {"am", '1', "f.", C::Accusative, kSg, "a"},
    {"ae", '1', "f.", C::Genitive, kSg, "a"},       {"ae", '1', "f.", C::Dative, kSg, "a"},
    {"a", '1', "f.", C::Ablative, kSg, "a"},        {"ae", '1', "f.", C::Nominative, kPl, "a"},
    {"as", '1', "m.", C::Nominative, kSg, "as"},
    {"as", '1', "f.", C::Accusative, kPl, "a"},     {"arum", '1', "f.", C::Genitive, kPl, "a"},
    {"is", '1', "f.", C::Dative, kPl, "a"},         {"is", '1', "f.", C::Ablative, kPl, "a"},
    {"us", '2', "m.", C::Nominative, kSg, "us"},    {"e", '2', "m.", C::Vocative, kSg, "us"},
    {"um", '2', "m.", C::Accusative, kSg, "us"},    {"i", '2', "m.", C::Genitive, kSg, "us"},
    {"o", '2', "m.", C::Dative, kSg, "us"},         {"o", '2', "m.", C::Ablative, kSg, "us"},
    {"os", '2', "m.", C::Nominative, kSg, "os"},    {"on", '2', "m.", C::Accusative, kSg, "os"},
    {"i", '2', "m.", C::Nominative, kPl, "us"},     {"os", '2', "m.", C::Accusative, kPl, "us"},
    {"orum", '2', "m.", C::Genitive, kPl, "us"},    {"is", '2', "m.", C::Dative, kPl, "us"},
    {"is", '2', "m.", C::Ablative, kPl, "us"},
    {"onem", '3', "m.", C::Accusative, kSg, "o"},   {"onis", '3', "m.", C::Genitive, kSg, "o"},
    {"oni", '3', "m.", C::Dative, kSg, "o"},        {"one", '3', "m.", C::Ablative, kSg, "o"},
    {"em", '3', "m.", C::Accusative, kSg, ""},      {"is", '3', "m.", C::Genitive, kSg, ""},
    {"i", '3', "m.", C::Dative, kSg, ""},           {"e", '3', "m.", C::Ablative, kSg, ""},
    {"es", '3', "m.", C::Nominative, kSg, "es"},
    {"es", '3', "m.", C::Nominative, kPl, ""},      {"es", '3', "m.", C::Accusative, kPl, ""},
    {"um", '3', "m.", C::Genitive, kPl, ""},        {"ibus", '3', "m.", C::Dative, kPl, ""},
    {"ibus", '3', "m.", C::Ablative, kPl, ""},
};
constexpr std::size_t kNameEndingCount = sizeof kNameEndings / sizeof kNameEndings[0];

constexpr std::string_view kCaseLabels[] = {"", "nom.", "voc.", "acc.", "g\xE9n.", "dat.", "abl.", "loc."};

}  // namespace

void LatinAnalyser::guessNames(std::string_view word, std::vector<Analysis>& out) const {
  if (word.size() < 3 || !cp1252::isAsciiCapital(word[0])) return;
  // A capital then small letters: "XIV", "SPQR" are no names of this kind.
  if (!std::all_of(word.begin() + 1, word.end(), [](char c) { return cp1252::isAsciiSmall(c); })) return;
  std::string key;
  latin::appendKey(key, word);
  for (std::size_t k = 0; k < kNameEndingCount; ++k) {
    const NameEnding& e = kNameEndings[k];
    // At least two letters of stem, so that "Ea" or "Io" are not cut to nothing.
    if (key.size() < e.ending.size() + 2 || !endsWith(key, e.ending)) continue;
    // A Latin stem ends in a consonant or in i ("Sostrat-a", "Iuli-us"): "Sostratae"
    // is no vocative of a "Sostrataus".
    const char last = key[key.size() - e.ending.size() - 1];
    if (last == 'a' || last == 'e' || last == 'o' || last == 'u') continue;
    // A name in -o, -onis has its own guesses: the plain third-declension ones
    // would give it a stem in -on.
    if (e.declension == '3' && e.nominative.empty() && endsWith(key.substr(0, key.size() - e.ending.size()), "on"))
      continue;
    out.push_back({Analysis::kGuessedName, static_cast<std::uint16_t>(k)});
  }
}

std::size_t LatinAnalyser::nameEndingId(std::string_view ending) {
  std::size_t k = 0;
  while (k < kNameEndingCount && kNameEndings[k].ending != ending) ++k;
  return k;
}

bool LatinAnalyser::isName(std::uint32_t lemma) const {
  const std::string_view headword = lemmas_[lemma].headword;
  return !headword.empty() && cp1252::isAsciiCapital(headword.front());
}

LatinAnalyser::NameGuess LatinAnalyser::nameGuessOf(const Analysis& guess) {
  if (guess.lemma != Analysis::kGuessedName || guess.morphology >= kNameEndingCount) return {};
  const NameEnding& e = kNameEndings[guess.morphology];
  return {e.ending, e.declension, e.nominative};
}

GrammaticalCase LatinAnalyser::caseOf(const Analysis& a) const {
  if (a.lemma == Analysis::kGuessedName)
    return a.morphology < kNameEndingCount ? kNameEndings[a.morphology].grammaticalCase : GrammaticalCase::None;
  if (a.lemma == Analysis::kRomanNumeral || a.morphology >= morphologies_.size()) return GrammaticalCase::None;
  const MorphologyFeatures& m = morphologies_[a.morphology].features;
  return m.kind == FormKind::Supine ? GrammaticalCase::None : m.grammaticalCase;
}

GrammaticalNumber LatinAnalyser::numberOf(const Analysis& a) const {
  if (a.lemma == Analysis::kGuessedName)
    return a.morphology < kNameEndingCount ? kNameEndings[a.morphology].number : GrammaticalNumber::None;
  if (a.lemma == Analysis::kRomanNumeral || a.morphology >= morphologies_.size()) return GrammaticalNumber::None;
  const MorphologyFeatures& m = morphologies_[a.morphology].features;
  if (m.grammaticalCase == GrammaticalCase::Locative && m.number == GrammaticalNumber::None)
    return locativeNumber(a.lemma);
  return m.number;
}

// The lexicon gives the locative without number: "Romae" is singular, "Athenis"
// plural, as the noun is.
GrammaticalNumber LatinAnalyser::locativeNumber(std::uint32_t lemma) const {
  return (lemmas_[lemma].flags & lemma_flag::kPluralOnly) ? GrammaticalNumber::Plural : GrammaticalNumber::Singular;
}

AnalysisText LatinAnalyser::describe(const Analysis& a, std::string_view word) const {
  AnalysisText t;
  if (a.lemma == Analysis::kRomanNumeral) {
    for (const char c : word) t.lemma += static_cast<char>(cp1252::isAsciiSmall(c) ? c - 32 : c);
    t.translation = std::to_string(a.morphology);
    t.category = "num.";
    return t;
  }
  if (a.lemma == Analysis::kGuessedName) {
    if (a.morphology >= kNameEndingCount) return t;
    const NameEnding& e = kNameEndings[a.morphology];
    const std::string_view stem = word.substr(0, word.size() >= e.ending.size() ? word.size() - e.ending.size() : 0);
    t.lemma.assign(stem);
    // The nominative of a name of the third declension cannot be told from its
    // other cases: its stem is shown, ended by a hyphen ("Caesar-").
    t.lemma += e.nominative.empty() ? std::string_view("-") : e.nominative;
    // A name the text declines in several cases is no longer a guess of one form.
    t.translation = a.note == Analysis::Note::DeclinedInText ? "(nom propre du texte)" : "(nom propre inconnu)";
    t.category = std::string("npr. ") + e.declension;
    joinTo(t.caseGenderNumber, kCaseLabels[static_cast<int>(e.grammaticalCase)]);
    joinTo(t.caseGenderNumber, e.gender);
    joinTo(t.caseGenderNumber, e.number == GrammaticalNumber::Plural ? "pl." : "sg.");
    return t;
  }
  if (a.lemma >= lemmas_.size() || a.morphology >= morphologies_.size()) return t;
  const Lemma& l = lemmas_[a.lemma];
  const Morphology& m = morphologies_[a.morphology];
  t.lemma = l.headword;
  t.translation = l.translation;
  t.category = l.category;
  joinTo(t.caseGenderNumber, m.personCase);
  joinTo(t.caseGenderNumber, isNounForm(m.features) ? l.gender : m.gender);
  if (m.features.grammaticalCase == GrammaticalCase::Locative && m.number.empty())
    joinTo(t.caseGenderNumber, locativeNumber(a.lemma) == GrammaticalNumber::Plural ? "pl." : "sg.");
  else
    joinTo(t.caseGenderNumber, m.number);
  t.moodTenseVoice = (l.flags & lemma_flag::kDeponent) ? m.deponentMoodTenseVoice : m.moodTenseVoice;
  static constexpr std::string_view kNotes[] = {"", "(latin tardif)", "(latin archa\xEFque)", "(forme grecque)",
                                               "(+ est)", "(+ -ne)", "", "(coquille ?)"};
  joinTo(t.moodTenseVoice, kNotes[static_cast<int>(a.note)]);
  return t;
}

std::uint64_t LatinAnalyser::fingerprint() const { return fingerprintOf(*bytes_); }

std::size_t LatinAnalyser::memoryUsed() const {
  return bytes_->capacity() + keyPool_->capacity() + morphologies_.capacity() * sizeof(Morphology) +
         lemmas_.capacity() * sizeof(Lemma) + endings_.capacity() * sizeof(Ending) +
         stems_.capacity() * sizeof(Stem) + irregulars_.capacity() * sizeof(Irregular) +
         exclusions_.capacity() * 8 + abbreviations_.capacity() * sizeof(Irregular) + (modelEndingStart_.capacity() + modelEndings_.capacity() +
                                       lemmaStemStart_.capacity() + lemmaStems_.capacity()) * 4 + spellingCount_.capacity() +
         stemIndex_.memoryUsed() + endingIndex_.memoryUsed() + irregularIndex_.memoryUsed() + abbreviationIndex_.memoryUsed() +
         endingSet_.memoryUsed();
}

}  // namespace varnelio
