// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/exercise/exercise_file.h"
#include "core/files/source_file.h"
#include "core/text/cp1252.h"
#include "run_program.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::readBytes;
using testing::TempDir;

constexpr std::int64_t kFirst = 11;
constexpr std::int64_t kLast = 30;

// Sentences 11 to 30 of Cicero's De amicitia, for the accusative singular: the
// key makes every third candidate a noun of the first declension, the next not
// one, the next not graded; the first graded form has a comment.
Exercise ciceroExercise() {
  std::string text = readBytes(std::string(VARNELIO_CORPUS_DIR) + "/cicero-de-amicitia.txt");
  Exercise exercise(SentenceTable(std::move(text)), KindId::AccSg, Passage{kFirst, kLast});
  ExerciseKey key;
  for (std::size_t c = 0; c < exercise.candidateCount(); ++c) {
    if (c % 3 == 0) key.addNoun(1, "");
    else if (c % 3 == 1) key.addNotOne("");
    else key.addNotGraded();
  }
  EXPECT_TRUE(exercise.setKey(key));
  exercise.setTitle("Lael\xC3\xADus, de l'amiti\xC3\xA9");
  EXPECT_TRUE(exercise.setComments({{0, "attention : ablatif absolu"}}));
  return exercise;
}

// What pdftotext reads of the file: its pages, split at form feeds.
std::vector<std::string> pdfPages(const std::string& pdf) {
  const auto r = testing::runProgram("/usr/bin/pdftotext", {"-enc", "UTF-8", pdf, "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> pages;
  std::stringstream in(r.out);
  for (std::string page; std::getline(in, page, '\f');)
    if (page.find_first_not_of(" \n") != std::string::npos) pages.push_back(page);
  return pages;
}

// Whether each word of the sentence (UTF-8) is found in the page text after the one
// before it: the passage is there, in order, however its lines were wrapped and
// whatever number follows a form. Words are runs of letters and digits here.
bool holdsInOrder(const std::string& pageText, const std::string& sentence) {
  std::size_t at = 0;
  std::string word;
  for (std::size_t i = 0; i <= sentence.size(); ++i) {
    const auto c = i < sentence.size() ? static_cast<unsigned char>(sentence[i]) : ' ';
    if (std::isalnum(c) || c >= 0x80) {
      word += static_cast<char>(c);
      continue;
    }
    if (word.empty()) continue;
    at = pageText.find(word, at);
    if (at == std::string::npos) return false;
    at += word.size();
    word.clear();
  }
  return true;
}

class CliWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    ASSERT_FALSE(writeExerciseFile(exo, exercise).has_value());
  }
  TempDir dir;
  const Exercise exercise = ciceroExercise();
  const std::string exo = dir.file("amicitia.exo");
};

TEST_F(CliWorksheet, TwentySentencesOnOneToThreePagesWithTitleAndPassage) {
  const std::string pdf = dir.file("fiche.pdf");
  const auto r = testing::runProgram(VARNELIO_CLI, {"worksheet", exo, pdf});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> pages = pdfPages(pdf);
  ASSERT_GE(pages.size(), 1u);
  EXPECT_LE(pages.size(), 3u);
  EXPECT_EQ(r.out, pdf + " : " + std::to_string(pages.size()) + (pages.size() >= 2 ? " pages, " : " page, ") +
                       std::to_string(exercise.key().gradedCount()) + " formes num\xC3\xA9rot\xC3\xA9" "es\n");
  std::string all;
  for (const std::string& page : pages) all += page;
  EXPECT_NE(pages.front().find("Lael\xC3\xADus, de l'amiti\xC3\xA9"), std::string::npos) << pages.front();
  EXPECT_NE(pages.front().find("amicitia.exo \xE2\x80\x93 Accusatif singulier \xE2\x80\x93 phrases 11 \xC3\xA0 30"),
            std::string::npos);
  for (std::int64_t n = kFirst; n <= kLast; ++n)
    EXPECT_TRUE(holdsInOrder(all, "(" + std::to_string(n) + ") " + cp1252::toUtf8(*exercise.sentences().sentence(n))))
        << "sentence " << n;
  EXPECT_EQ(all.find("TVLLI CICERONIS"), std::string::npos);  // sentence 2, outside the passage
  // An answer line for each graded form, the last one too.
  const std::string last = std::to_string(exercise.key().gradedCount()) + ". ";
  EXPECT_NE(pages.back().find(last), std::string::npos) << pages.back();
  EXPECT_NE(pages.back().find("........"), std::string::npos);
}

TEST_F(CliWorksheet, TheKeyGivesTheExpectedAnswersAndTheComments) {
  const std::string pdf = dir.file("corrige.pdf");
  const auto r = testing::runProgram(VARNELIO_CLI, {"worksheet", "--key", exo, pdf});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string all;
  for (const std::string& page : pdfPages(pdf)) all += page;
  EXPECT_NE(all.find("de l'amiti\xC3\xA9 \xE2\x80\x93 corrig\xC3\xA9"), std::string::npos);
  EXPECT_NE(all.find("1 d\xC3\xA9" "cl. acc. sg. [AA00C]"), std::string::npos);
  EXPECT_NE(all.find("pas un accusatif singulier"), std::string::npos);
  EXPECT_NE(all.find("Commentaire : attention : ablatif absolu"), std::string::npos);
  EXPECT_EQ(all.find("........"), std::string::npos);  // no room left to write
}

TEST_F(CliWorksheet, RefusesWhatItCannotReadOrWrite) {
  const auto missing = testing::runProgram(VARNELIO_CLI, {"worksheet", dir.file("absent.exo"), dir.file("f.pdf")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("absent.exo"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir.file("f.pdf")));
  const auto unwritable = testing::runProgram(VARNELIO_CLI, {"worksheet", exo, dir.file("nowhere/f.pdf")});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("nowhere/f.pdf"), std::string::npos) << unwritable.err;
  const auto over = testing::runProgram(VARNELIO_CLI, {"worksheet", exo, exo});
  EXPECT_EQ(over.exitCode, 2);
  EXPECT_EQ(readExerciseFile(exo).index(), 0u);  // the exercise is still whole
}

}  // namespace
}  // namespace varnelio
