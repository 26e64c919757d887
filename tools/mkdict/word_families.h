// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The word families of the lemma dictionary: data/word_families.txt, made by
// scripts/derive-word-families from Latin WordNet, the lexicon's stems and
// translations and the raw Latin. One line per lemma that has a family:
//   lemma TAB category TAB translation TAB French family TAB Latin family
// in UTF-8, each family whole and most useful first, members separated by ", ";
// lines beginning with '#' are comments. A lemma is named by the three fields of its
// record in lexique.dat, so that homographs (liber "livre", liber "libre") each get
// their own family.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace varnelio::mkdict {

struct WordFamily {
  std::string french;  // Windows-1252, whole
  std::string latin;
};

class WordFamilies {
 public:
  // Reads the table; the French reason and the line number when a line is wrong.
  static std::optional<std::string> read(std::string_view utf8Text, WordFamilies& out);

  // The families of the lemma whose record holds these texts (Windows-1252, as
  // written in the record), each cut to `width` bytes after a whole member; empty
  // families when the table has none. Counts the lemmas it served.
  WordFamily fittedFor(std::string_view lemma, std::string_view category, std::string_view translation,
                       std::size_t width) const;

  std::size_t size() const { return families_.size(); }
  // Lines of the table that no record asked for: a table made for another lexicon.
  std::size_t unused() const { return families_.size() - served_.size(); }

 private:
  std::map<std::string, WordFamily, std::less<>> families_;
  mutable std::map<std::string_view, bool, std::less<>> served_;
};

}  // namespace varnelio::mkdict
