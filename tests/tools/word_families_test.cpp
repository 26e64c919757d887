// SPDX-License-Identifier: GPL-3.0-or-later
// The word families of the lemma dictionary: the table's reader, the fit to the
// record's field, and what the generated lexique.dat holds for lemmas whose
// families a Latin grammar gives, homographs first.
#include <gtest/gtest.h>

#include "../support/required_data.h"

#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionaries/dictionaries.h"
#include "core/dictionaries/word_family_text.h"
#include "core/text/cp1252.h"
#include "mkdict/word_families.h"

namespace varnelio {
namespace {

using mkdict::WordFamilies;
using mkdict::WordFamily;

constexpr std::size_t kWidth = 70;

// UTF-8, as the table is written.
const char* const kTable =
    "# a comment\n"
    "liber\tn. 2\tlivre\tlivre, libraire\tlibellus, librarius\n"
    "liber\tadj. 1\tlibre\tlibre, libert\xC3\xA9\tlibertas, liberalis, liberalitas, liberaliter, libere, libertinus, "
    "liberatio, liberator\r\n"
    "\n"
    "aqua\tn. 1\teau\t\taquosus\n";

TEST(WordFamilies, HomographsAreTold) {
  WordFamilies families;
  ASSERT_EQ(WordFamilies::read(kTable, families), std::nullopt);
  EXPECT_EQ(families.size(), 3u);
  const WordFamily book = families.fittedFor("liber", "n. 2", "livre", kWidth);
  EXPECT_EQ(book.french, "livre, libraire");
  EXPECT_EQ(book.latin, "libellus, librarius");
  // The French family in Windows-1252, as the record holds it; the Latin family cut
  // after the last whole member within 70 bytes.
  const WordFamily free = families.fittedFor("liber", "adj. 1", "libre", kWidth);
  EXPECT_EQ(free.french, "libre, libert\xE9");
  EXPECT_EQ(free.latin, "libertas, liberalis, liberalitas, liberaliter, libere, libertinus");
  EXPECT_EQ(families.fittedFor("aqua", "n. 1", "eau", kWidth).french, "");
  // Another category or translation is another lemma, without family.
  EXPECT_EQ(families.fittedFor("liber", "n. 2", "libre", kWidth).latin, "");
  EXPECT_EQ(families.fittedFor("liber", "n. 3", "livre", kWidth).latin, "");
  EXPECT_EQ(families.unused(), 0u);
}

TEST(WordFamilies, UnusedLinesAreCounted) {
  WordFamilies families;
  ASSERT_EQ(WordFamilies::read(kTable, families), std::nullopt);
  (void)families.fittedFor("aqua", "n. 1", "eau", kWidth);
  (void)families.fittedFor("aqua", "n. 1", "eau", kWidth);
  EXPECT_EQ(families.unused(), 2u);
}

TEST(WordFamilies, AWrongLineIsNamed) {
  WordFamilies families;
  const auto error = WordFamilies::read("# ok\naqua\tn. 1\teau\taquosus\n", families);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("ligne 2"), std::string::npos) << *error;
}

// ---- the generated dictionary

const std::string kLexique = std::string(VARNELIO_DATA_DIR) + "/lexique.dat";

std::vector<std::string> membersOf(std::string_view family) {
  std::vector<std::string> members;
  while (!family.empty()) {
    const std::size_t end = family.find(kFamilySeparator);
    std::string member(family.substr(0, end));
    while (!member.empty() && member.back() == ' ') member.pop_back();
    members.push_back(std::move(member));
    if (end == std::string_view::npos) break;
    family.remove_prefix(end + kFamilySeparator.size());
  }
  return members;
}

bool holds(const std::vector<std::string>& members, const std::string& word) {
  return std::find(members.begin(), members.end(), cp1252::fromUtf8(word)) != members.end();
}

// Lemmas of a Latin grammar's word lists (Gaffiot's entries, the derivations of
// Ernout and Meillet), each named by its headword and the start of its translation;
// what its Latin and French families must and must not hold. Homographs and
// look-alikes never share a family.
struct FamilyCase {
  const char* lemma;
  const char* translation;  // its beginning, UTF-8
  std::vector<std::string> latinMust, latinMustNot, frenchMust, frenchMustNot;
};

const std::vector<FamilyCase>& familyCases() {
  static const std::vector<FamilyCase> cases{
      {"liber", "livre", {"libellus"}, {"libertas", "liberalis", "libra"}, {"livre"}, {"libert\xC3\xA9", "libre"}},
      {"liber", "libre", {"libertas", "liberalis"}, {"libellus", "librarius"}, {"libre", "libert\xC3\xA9"}, {"livre"}},
      {"os", "visage", {"oro", "oratio"}, {"osseus", "ossum"}, {}, {"osseux"}},
      {"os", "os", {"osseus"}, {"oro", "oratio", "osculum"}, {"osseux"}, {}},
      {"populus", "peuple", {"popularis"}, {"populeus", "populetum"}, {"populaire"}, {}},
      {"populus", "peuplier", {"populeus"}, {"popularis", "populo"}, {}, {"populaire"}},
      {"pirus", "poirier", {"pirum"}, {"pirata", "piraticus"}, {}, {"pirate"}},
      {"pirata", "pirate", {"piraticus"}, {"pirus", "pirum"}, {"pirate"}, {}},
      {"dominus", "ma\xC3\xAEtre", {"domina", "dominium", "dominatio"}, {}, {"domination", "dominer"}, {"domina"}},
      {"aqua", "eau", {"aquosus", "aquaeductus"}, {"aquila"}, {"aquatique", "aqueduc"}, {"aquilin"}},
      {"libertas", "libert\xC3\xA9", {"liber", "libero"}, {"libellus"}, {"libert\xC3\xA9", "libre"}, {"livre"}},
      {"malum", "pomme", {}, {"malus", "malitia"}, {}, {"mal"}},
      // numquam is ne + umquam, not num + quam; musculus and musculosus come from mus,
      // not musca; sperma is Greek, no kin of spero; permano "couler" is not permaneo.
      {"num", "est-ce que", {}, {"numquam"}, {}, {}},
      {"musca", "mouche", {"muscula"}, {"musculus", "musculosus"}, {}, {"musculeux"}},
      {"spero", "esp\xC3\xA9rer", {"spes", "despero"}, {"sperma"}, {}, {"sperme"}},
      {"permanens", "p.-adj. de permaneo", {"permaneo"}, {"permano"}, {"permanent"}, {}},
      // An English gloss gives no French word ("lyric").
      {"lyricus", "(angl.) a lyric poet", {}, {}, {}, {"lyric"}},
      // Learned French words by their suffix (-tas, -té; -io, -ion), the French words of
      // the family's translations that keep the stem (fraudo: fraude), and one that
      // keeps the stem behind the Latin prefix (de-peculatus, péculat).
      {"probitas", "bonne qualit\xC3\xA9", {"probus"}, {}, {"probit\xC3\xA9"}, {}},
      {"reflexio", "action de tourner", {"reflecto"}, {}, {"r\xC3\xA9" "flexion"}, {}},
      {"fraus", "mauvaise foi", {"fraudo", "fraudulentus"}, {}, {"fraude", "frauduleux"}, {}},
      {"depeculatus", "p\xC3\xA9" "culat", {"depeculor"}, {}, {"p\xC3\xA9" "culat"}, {}},
      // Another spelling of a word has that word's families.
      {"cluster", "c. clyster", {"clyster"}, {}, {"clyst\xC3\xA8re"}, {}},
  };
  return cases;
}

TEST(GeneratedWordFamilies, GrammarFamiliesAndHomographs) {
  VARNELIO_REQUIRE_DATA(std::filesystem::exists(kLexique), "the lexique.dat generated in " + kLexique);
  const LemmaTable table = LemmaTable::load(kLexique);
  for (const FamilyCase& c : familyCases()) {
    const std::string translation = cp1252::fromUtf8(c.translation);
    bool found = false;
    for (std::size_t i : table.findLemma(c.lemma)) {
      const LemmaRow row = table.row(i);
      if (row[0] != c.lemma || !row[1].starts_with(translation)) continue;
      found = true;
      const auto french = membersOf(row[3]), latin = membersOf(row[4]);
      const std::string where = std::string(c.lemma) + " (" + c.translation + ")";
      for (const std::string& m : c.latinMust) EXPECT_TRUE(holds(latin, m)) << where << " lacks " << m << ": " << row[4];
      for (const std::string& m : c.latinMustNot) EXPECT_FALSE(holds(latin, m)) << where << " holds " << m;
      for (const std::string& m : c.frenchMust) EXPECT_TRUE(holds(french, m)) << where << " lacks " << m << ": " << row[3];
      for (const std::string& m : c.frenchMustNot) EXPECT_FALSE(holds(french, m)) << where << " holds " << m;
      EXPECT_LE(row[4].size(), kWidth);
    }
    EXPECT_TRUE(found) << c.lemma << " (" << c.translation << ")";
  }
}

// Every family of the file is a list of whole words: no member cut at the field's
// end, none empty, no separator left at an end.
TEST(GeneratedWordFamilies, FamiliesAreWholeWords) {
  VARNELIO_REQUIRE_DATA(std::filesystem::exists(kLexique), "the lexique.dat generated in " + kLexique);
  const LemmaTable table = LemmaTable::load(kLexique);
  std::size_t withLatin = 0, nouns = 0;
  for (std::size_t i = 0; i < table.count(); ++i) {
    const LemmaRow row = table.row(i);
    for (const std::string* family : {&row[3], &row[4]}) {
      std::string text = *family;
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.empty()) continue;
      for (const std::string& m : membersOf(text)) {
        ASSERT_FALSE(m.empty()) << row[0] << ": " << text;
        ASSERT_EQ(m.find(' '), std::string::npos) << row[0] << ": " << text;
      }
    }
    if (row[2].starts_with("n. ") && !row[0].empty() && cp1252::toLower(row[0]) == row[0]) {
      ++nouns;
      if (!row[4].empty()) ++withLatin;
    }
  }
  // Most common nouns have a Latin family.
  EXPECT_GT(withLatin * 2, nouns);
}

}  // namespace
}  // namespace varnelio
