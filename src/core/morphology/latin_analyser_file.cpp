// SPDX-License-Identifier: GPL-3.0-or-later
// The analyser's file: analyseur.dat read from any bytes, and the indexes and runs
// the lookup needs built from it once.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/little_endian.h"
#include "core/files/source_file.h"
#include "core/morphology/form_class_counts.h"
#include "core/morphology/latin_analyser.h"
#include "core/morphology/latin_spelling.h"

namespace varnelio {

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
  if (r.bad()) return false;
  LittleEndianReader counts(r.take(r.left()));
  FormClassCounts formClassCounts;
  if (!readFormClassCounts(counts, formClassCounts) || !counts.atEnd()) return false;
  formClassShares_ = FormClassShares(std::move(formClassCounts));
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

std::uint64_t LatinAnalyser::fingerprint() const { return fingerprintOf(*bytes_); }

std::size_t LatinAnalyser::memoryUsed() const {
  return bytes_->capacity() + keyPool_->capacity() + morphologies_.capacity() * sizeof(Morphology) +
         lemmas_.capacity() * sizeof(Lemma) + endings_.capacity() * sizeof(Ending) +
         stems_.capacity() * sizeof(Stem) + irregulars_.capacity() * sizeof(Irregular) +
         exclusions_.capacity() * 8 + abbreviations_.capacity() * sizeof(Irregular) + (modelEndingStart_.capacity() + modelEndings_.capacity() +
                                       lemmaStemStart_.capacity() + lemmaStems_.capacity()) * 4 + spellingCount_.capacity() +
         stemIndex_.memoryUsed() + endingIndex_.memoryUsed() + irregularIndex_.memoryUsed() + abbreviationIndex_.memoryUsed() +
         endingSet_.memoryUsed() + formClassShares_.memoryUsed();
}

}  // namespace varnelio
