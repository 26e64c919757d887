// SPDX-License-Identifier: GPL-3.0-or-later
// The tables computed from data (data/raw-latin-cases.txt): read as varnelio-mkdict
// reads them, compiled into the built files, and counted with the analyser the
// build made; a table counted with another is stale and fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "../support/required_data.h"
#include "core/files/data_file.h"
#include "core/files/source_file.h"
#include "core/morphology/noun_judge.h"
#include "core/morphology/raw_latin_counts.h"

namespace varnelio {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceTree = VARNELIO_SOURCE_DIR;
const fs::path kBuiltData = VARNELIO_DATA_DIR;

std::string fileText(const fs::path& path) {
  auto read = readWholeFile(path.string());
  const auto* text = std::get_if<std::string>(&read);
  return text ? *text : std::string();
}

TEST(RawLatinCounts, ReadsBothTablesAndTheHeader) {
  const std::string text =
      "# SPDX-License-Identifier: CC-BY-SA-4.0\n"
      "# generator: scripts/count-raw-cases\n"
      "# analyser: analyseur.dat 00ff00ff00ff00ff\n"
      "[nouns]\n"
      "homo 40 30 20 25 10\r\n"
      "mater 5 6 7 8 9\n"
      "\n"
      "[nearby]\n"
      "persuadeo 3 9 2 138 33\n";
  const auto parsed = parseRawLatinCounts(text);
  ASSERT_TRUE(std::holds_alternative<RawLatinCounts>(parsed)) << std::get<std::string>(parsed);
  const RawLatinCounts& counts = std::get<RawLatinCounts>(parsed);
  ASSERT_NE(counts.nounCasesOf("mater"), nullptr);
  EXPECT_EQ(counts.nounCasesOf("mater")->cases[3], 8u);
  EXPECT_EQ(counts.nounCasesOf("persuadeo"), nullptr);
  ASSERT_NE(counts.nearbyCasesOf("persuadeo"), nullptr);
  EXPECT_EQ(counts.nearbyCasesOf("persuadeo")->cases[3], 138u);
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_EQ(header.generator, "scripts/count-raw-cases");
  EXPECT_EQ(header.analyserFingerprint, 0x00ff00ff00ff00ffull);
}

TEST(RawLatinCounts, AWrongLineIsNamed) {
  struct Case {
    const char* text;
    const char* problem;
  };
  for (const Case& c : {Case{"homo 1 2 3 4 5\n", "ligne 1 : un lemme avant [nouns] ou [nearby]"},
                        Case{"[nouns]\nhomo 1 2 3 4\n", "ligne 2 : cinq nombres attendus apr\xC3\xA8s le lemme"},
                        Case{"[nouns]\nhomo 1 2 x 4 5\n", "ligne 2 : cinq nombres attendus apr\xC3\xA8s le lemme"},
                        Case{"[nouns]\nhomo 1 2 3 4 5 6\n", "ligne 2 : plus de cinq nombres"},
                        Case{"[nouns]\nmater 1 2 3 4 5\nhomo 1 2 3 4 5\n", "ligne 3 : lemmes hors de l'ordre"}}) {
    const auto parsed = parseRawLatinCounts(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

TEST(GeneratedTables, TheRawLatinCountsWereCountedWithTheBuiltAnalyser) {
  VARNELIO_REQUIRE_DATA(fs::exists(kBuiltData / "analyseur.dat"), "the analyser built in " + kBuiltData.string());
  const std::string text = fileText(kSourceTree / "data" / "raw-latin-cases.txt");
  ASSERT_FALSE(text.empty());
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_TRUE(fs::exists(kSourceTree / header.generator)) << header.generator;
  EXPECT_EQ(header.analyserFingerprint, fingerprintOf(fileText(kBuiltData / "analyseur.dat")))
      << "data/raw-latin-cases.txt is stale: run " << header.generator << " with this build";
}

TEST(GeneratedTables, TheJudgeCarriesTheRawLatinCountsOfTheDataFolder) {
  VARNELIO_REQUIRE_DATA(fs::exists(kBuiltData / "juge.dat"), "the judge built in " + kBuiltData.string());
  const auto parsed = parseRawLatinCounts(fileText(kSourceTree / "data" / "raw-latin-cases.txt"));
  ASSERT_TRUE(std::holds_alternative<RawLatinCounts>(parsed));
  const RawLatinCounts& counts = std::get<RawLatinCounts>(parsed);
  EXPECT_GT(counts.nounCases.size(), 1000u);
  EXPECT_GT(counts.nearbyCases.size(), 1000u);
  const NounJudge judge = NounJudge::load((kBuiltData / "juge.dat").string());
  ASSERT_EQ(judge.status(), NounJudge::Status::Loaded);
  EXPECT_TRUE(judge.model().rawCounts == counts);
}

}  // namespace
}  // namespace varnelio
