// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkdict/word_families.h"

#include <vector>

#include "core/dictionaries/word_family_text.h"
#include "core/text/cp1252.h"
#include "mkdict/collatinus_lexicon.h"

namespace varnelio::mkdict {

namespace {

// Fields are split on tabs, so none can contain one; joining with tabs therefore gives a distinct
// key for each triple.
std::string keyOf(std::string_view lemma, std::string_view category, std::string_view translation) {
  std::string key(lemma);
  key += '\t';
  key += category;
  key += '\t';
  key += translation;
  return key;
}

// A trailing separator leaves an empty remainder that ends the loop, so no empty member is added;
// an empty family gives no members.
std::vector<std::string> membersOf(std::string_view family) {
  std::vector<std::string> members;
  while (!family.empty()) {
    const std::size_t end = family.find(kFamilySeparator);
    members.emplace_back(family.substr(0, end));
    if (end == std::string_view::npos) break;
    family.remove_prefix(end + kFamilySeparator.size());
  }
  return members;
}

}  // namespace

std::optional<std::string> WordFamilies::read(std::string_view utf8Text, WordFamilies& out) {
  // Counts every line, including blank and '#' lines, so reported numbers match the file.
  std::size_t number = 0;
  while (!utf8Text.empty()) {
    const std::size_t end = utf8Text.find('\n');
    std::string_view line = utf8Text.substr(0, end);
    // A last line without '\n' is taken whole.
    utf8Text.remove_prefix(end == std::string_view::npos ? utf8Text.size() : end + 1);
    ++number;
    // Tolerates CRLF line endings.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> fields = splitOn(line, '\t');
    // Lines already read stay in out when a later line fails.
    if (fields.size() != 5 || fields[0].empty())
      return "ligne " + std::to_string(number) + " : cinq champs s\xC3\xA9par\xC3\xA9s par des tabulations attendus";
    // Keys and families are stored in Windows-1252 to match the record texts that fittedFor
    // receives. A repeated key keeps the last line.
    out.families_[keyOf(cp1252::fromUtf8(fields[0]), cp1252::fromUtf8(fields[1]), cp1252::fromUtf8(fields[2]))] =
        WordFamily{cp1252::fromUtf8(fields[3]), cp1252::fromUtf8(fields[4])};
  }
  return std::nullopt;
}

WordFamily WordFamilies::fittedFor(std::string_view lemma, std::string_view category, std::string_view translation,
                                   std::size_t width) const {
  const auto found = families_.find(keyOf(lemma, category, translation));
  if (found == families_.end()) return {};
  // The view points at the map's own key, which stays valid while families_ is unchanged. A lemma
  // asked for twice counts once in unused().
  served_[found->first] = true;
  return {joinFamily(membersOf(found->second.french), width), joinFamily(membersOf(found->second.latin), width)};
}

}  // namespace varnelio::mkdict
