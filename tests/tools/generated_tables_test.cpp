// SPDX-License-Identifier: GPL-3.0-or-later
// The tables computed from data (data/raw-latin-cases.txt, data/form-class-counts.txt):
// read as varnelio-mkdict reads them, compiled into the built files, and counted
// with the analyser the build made or from the treebanks the source tree holds; a
// table counted with another analyser or from other treebanks is stale and fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>

#include "../support/required_data.h"
#include "core/files/data_file.h"
#include "core/files/source_file.h"
#include "core/morphology/form_class_counts.h"
#include "core/morphology/latin_analyser.h"
#include "core/morphology/noun_judge.h"
#include "core/morphology/raw_latin_counts.h"

namespace varnelio {
namespace {

namespace fs = std::filesystem;

// The source tree's root, fixed at compile time; the committed tables and the treebanks are read
// from it, while kBuiltData below holds what this build produced.
const fs::path kSourceTree = VARNELIO_SOURCE_DIR;
const fs::path kBuiltData = VARNELIO_DATA_DIR;

// Returns the whole file, or an empty string when readWholeFile gives its other alternative, so a
// missing file and an empty file look the same to callers, which reject both with
// ASSERT_FALSE(text.empty()) or through a failed parse.
std::string fileText(const fs::path& path) {
  auto read = readWholeFile(path.string());
  const auto* text = std::get_if<std::string>(&read);
  return text ? *text : std::string();
}

// The sample mixes header comments, a CRLF line ending and a blank line between sections, all of
// which the parser must accept.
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
  // Lemmas in [nouns] and [nearby] land in two separate lookups: persuadeo appears only under
  // [nearby], so nounCasesOf gives null for it. The fourth number of "5 6 7 8 9" is 8, which is
  // why mater's cases[3] is 8.
  const auto parsed = parseRawLatinCounts(text);
  ASSERT_TRUE(std::holds_alternative<RawLatinCounts>(parsed)) << std::get<std::string>(parsed);
  const RawLatinCounts& counts = std::get<RawLatinCounts>(parsed);
  ASSERT_NE(counts.nounCasesOf("mater"), nullptr);
  EXPECT_EQ(counts.nounCasesOf("mater")->cases[3], 8u);
  EXPECT_EQ(counts.nounCasesOf("persuadeo"), nullptr);
  ASSERT_NE(counts.nearbyCasesOf("persuadeo"), nullptr);
  EXPECT_EQ(counts.nearbyCasesOf("persuadeo")->cases[3], 138u);
  // The header comes from a separate reader over the same text. The sixteen hex digits after the
  // analyser's file name become the 64-bit fingerprint.
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_EQ(header.generator, "scripts/count-raw-cases");
  EXPECT_EQ(header.analyserFingerprint, 0x00ff00ff00ff00ffull);
}

// Each malformed text must give exactly its message, with the 1-based number of the line at fault.
TEST(RawLatinCounts, AWrongLineIsNamed) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // The last case puts mater before homo, so lemmas must be in ascending order within a section.
  // The second and third cases share one message: four numbers and a non-number both fail the
  // five-number rule.
  for (const Case& c : {Case{"homo 1 2 3 4 5\n", "ligne 1 : un lemme avant [nouns] ou [nearby]"},
                        Case{"[nouns]\nhomo 1 2 3 4\n", "ligne 2 : cinq nombres attendus apr\xC3\xA8s le lemme"},
                        Case{"[nouns]\nhomo 1 2 x 4 5\n", "ligne 2 : cinq nombres attendus apr\xC3\xA8s le lemme"},
                        Case{"[nouns]\nhomo 1 2 3 4 5 6\n", "ligne 2 : plus de cinq nombres"},
                        Case{"[nouns]\nmater 1 2 3 4 5\nhomo 1 2 3 4 5\n", "ligne 3 : lemmes hors de l'ordre"}}) {
    const auto parsed = parseRawLatinCounts(c.text);
    // ASSERT stops at the first text that wrongly parses, and the streamed text names it.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

// Skipped rather than failed when no analyser was built. The generator path in the header is
// relative to the source root, so the script it names must exist there.
TEST(GeneratedTables, TheRawLatinCountsWereCountedWithTheBuiltAnalyser) {
  VARNELIO_REQUIRE_DATA(fs::exists(kBuiltData / "analyseur.dat"), "the analyser built in " + kBuiltData.string());
  const std::string text = fileText(kSourceTree / "data" / "raw-latin-cases.txt");
  ASSERT_FALSE(text.empty());
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_TRUE(fs::exists(kSourceTree / header.generator)) << header.generator;
  EXPECT_EQ(header.analyserFingerprint, fingerprintOf(fileText(kBuiltData / "analyseur.dat")))
      << "data/raw-latin-cases.txt is stale: run " << header.generator << " with this build";
}

// The two size floors keep an almost empty table from passing just because the judge carries the
// same near-empty counts.
TEST(GeneratedTables, TheJudgeCarriesTheRawLatinCountsOfTheDataFolder) {
  VARNELIO_REQUIRE_DATA(fs::exists(kBuiltData / "juge.dat"), "the judge built in " + kBuiltData.string());
  const auto parsed = parseRawLatinCounts(fileText(kSourceTree / "data" / "raw-latin-cases.txt"));
  ASSERT_TRUE(std::holds_alternative<RawLatinCounts>(parsed));
  const RawLatinCounts& counts = std::get<RawLatinCounts>(parsed);
  EXPECT_GT(counts.nounCases.size(), 1000u);
  EXPECT_GT(counts.nearbyCases.size(), 1000u);
  const NounJudge judge = NounJudge::load((kBuiltData / "juge.dat").string());
  ASSERT_EQ(judge.status(), NounJudge::Status::Loaded);
  // Whole-table equality: the judge built into juge.dat must hold exactly what
  // data/raw-latin-cases.txt holds now.
  EXPECT_TRUE(judge.model().rawCounts == counts);
}

// A class line holds a part of speech, nine feature names with None for an unused feature, and a
// token count.
TEST(FormClassCounts, ReadsBothTablesAndTheHeader) {
  const std::string text =
      "# generator: scripts/count-form-shares\n"
      "# sources: data/treebanks/a.conllu data/treebanks/b.conllu\n"
      "# sources fingerprint: 00000000000000ff\n"
      "[totals]\n"
      "Noun 25058\r\n"
      "Verb 18162\n"
      "[classes]\n"
      "Noun NounCase Ablative Plural None None None None None None 1078\n"
      "Verb Participle Nominative Plural Masculine None Participle Perfect Passive None 310\n";
  const auto parsed = parseFormClassCounts(text);
  ASSERT_TRUE(std::holds_alternative<FormClassCounts>(parsed)) << std::get<std::string>(parsed);
  const FormClassCounts& counts = std::get<FormClassCounts>(parsed);
  ASSERT_EQ(counts.totals.size(), 2u);
  // Totals keep their file order, so index 1 is the Verb line.
  EXPECT_EQ(counts.totals[1].partOfSpeech, PartOfSpeech::Verb);
  EXPECT_EQ(counts.totals[1].tokens, 18162u);
  ASSERT_EQ(counts.classes.size(), 2u);
  const MorphologyFeatures participle{.kind = FormKind::Participle, .grammaticalCase = GrammaticalCase::Nominative,
                                      .number = GrammaticalNumber::Plural, .gender = GrammaticalGender::Masculine,
                                      .mood = Mood::Participle, .tense = Tense::Perfect, .voice = Voice::Passive};
  EXPECT_EQ(counts.classes[1].features, participle);
  EXPECT_EQ(counts.classes[1].tokens, 310u);
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_EQ(header.generator, "scripts/count-form-shares");
  EXPECT_EQ(header.sources, (std::vector<std::string>{"data/treebanks/a.conllu", "data/treebanks/b.conllu"}));
  // "00000000000000ff" in the header reads as 0xff.
  EXPECT_EQ(header.sourcesFingerprint, 0xffu);
  // Written into the analyser's file and read back, the same counts.
  std::string bytes;
  LittleEndianWriter w(bytes);
  writeFormClassCounts(w, counts);
  LittleEndianReader r(bytes);
  FormClassCounts back;
  // atEnd ensures the reader consumed every written byte, not just a prefix that happened to
  // decode.
  EXPECT_TRUE(readFormClassCounts(r, back) && r.atEnd());
  EXPECT_TRUE(back == counts);
  // Cut short or with a field out of its values, refused.
  LittleEndianReader cut(std::string_view(bytes).substr(0, bytes.size() - 1));
  EXPECT_FALSE(readFormClassCounts(cut, back));
  // A copy, so the valid bytes stay intact while one byte of the copy is corrupted.
  std::string wrong = bytes;
  wrong[4 + 2 * 5 + 4 + 1 + 1] = 9;  // the first class's case: no case has the value 9
  LittleEndianReader outOfValues(wrong);
  EXPECT_FALSE(readFormClassCounts(outOfValues, back));
}

// Each case is one fault: a line before any section, an unknown part of speech, a non-number, two
// numbers, a part of speech counted twice, an unknown case name, and a class line with only eight
// feature fields. The last two give the same message.
TEST(FormClassCounts, AWrongLineIsNamed) {
  struct Case {
    const char* text;
    const char* problem;
  };
  for (const Case& c : {Case{"Noun 3\n", "ligne 1 : une ligne avant [totals] ou [classes]"},
                        Case{"[totals]\nAdverb 3\n", "ligne 2 : nature inconnue"},
                        Case{"[totals]\nNoun x\n", "ligne 2 : nombre attendu"},
                        Case{"[totals]\nNoun 3 4\n", "ligne 2 : plus d'un nombre"},
                        Case{"[totals]\nNoun 3\nNoun 4\n", "ligne 3 : d\xC3\xA9j\xC3\xA0 compt\xC3\xA9" "e plus haut"},
                        Case{"[classes]\nNoun NounCase Ablatif Plural None None None None None None 1\n",
                             "ligne 2 : forme inconnue"},
                        Case{"[classes]\nNoun NounCase Ablative Plural None None None None None 1\n",
                             "ligne 2 : forme inconnue"}}) {
    const auto parsed = parseFormClassCounts(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.problem);
  }
}

// Needs no built file. It checks that the table's header lists exactly the treebanks present and
// fingerprints their current bytes.
TEST(GeneratedTables, TheFormClassCountsWereCountedFromTheTreebanksOfTheSourceTree) {
  const std::string text = fileText(kSourceTree / "data" / "form-class-counts.txt");
  ASSERT_FALSE(text.empty());
  const GeneratedTableHeader header = readGeneratedTableHeader(text);
  EXPECT_TRUE(fs::exists(kSourceTree / header.generator)) << header.generator;
  // The treebanks the build learns from, every one of them, and their bytes as counted.
  std::vector<std::string> treebanks;
  // Only .conllu files count. Paths are written relative to the root with forward slashes so they
  // compare with the header's entries.
  for (const auto& entry : fs::directory_iterator(kSourceTree / "data" / "treebanks"))
    if (entry.path().extension() == ".conllu") treebanks.push_back("data/treebanks/" + entry.path().filename().string());
  // directory_iterator yields entries in no set order, so the list is sorted to match the header.
  std::sort(treebanks.begin(), treebanks.end());
  EXPECT_EQ(header.sources, treebanks) << "data/form-class-counts.txt is stale: run " << header.generator;
  std::string bytes;
  // Concatenated in header order, which is the sorted order whenever the list check above passes.
  // A listed file that is gone contributes no bytes, because fileText returns an empty string.
  for (const std::string& source : header.sources) bytes += fileText(kSourceTree / source);
  EXPECT_EQ(header.sourcesFingerprint, fingerprintOf(bytes))
      << "data/form-class-counts.txt is stale: run " << header.generator;
}

// Exactly five parts of speech are totalled, and more than 400 classes guard against a near-empty
// table matching a near-empty analyser.
TEST(GeneratedTables, TheAnalyserCarriesTheFormClassCountsOfTheDataFolder) {
  VARNELIO_REQUIRE_DATA(fs::exists(kBuiltData / "analyseur.dat"), "the analyser built in " + kBuiltData.string());
  const auto parsed = parseFormClassCounts(fileText(kSourceTree / "data" / "form-class-counts.txt"));
  ASSERT_TRUE(std::holds_alternative<FormClassCounts>(parsed));
  const FormClassCounts& counts = std::get<FormClassCounts>(parsed);
  EXPECT_EQ(counts.totals.size(), 5u);
  EXPECT_GT(counts.classes.size(), 400u);
  const LatinAnalyser analyser = LatinAnalyser::load((kBuiltData / "analyseur.dat").string());
  ASSERT_EQ(analyser.status(), LatinAnalyser::Status::Loaded);
  // The shares the built analyser loads must hold the same counts as the committed text table.
  EXPECT_TRUE(analyser.formClassShares().counts() == counts);
}

}  // namespace
}  // namespace varnelio
