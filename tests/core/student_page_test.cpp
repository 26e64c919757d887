// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/student_page.h"

#include <gtest/gtest.h>

#include "core/exercise/exercise_file.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

// Candidates for the accusative singular: rosam, aquam, Illum, Templum.
Exercise keyedExercise() {
  // The key's entries follow the candidates in order: rosam a noun of declension 1 with no teacher
  // text, aquam a noun of declension 1 with a teacher note, Illum "not one" with the reason
  // "pronom", and Templum not graded.
  Exercise exercise(SentenceTable(std::string("Puella rosam amat. Nautae aquam dant. Illum video. Templum.")),
                    KindId::AccSg);
  ExerciseKey key;
  key.addNoun(1, {});
  key.addNoun(1, "1 d\xE9" "cl. acc. sg. [AA00C] (rosa)");
  key.addNotOne("pronom");
  key.addNotGraded();
  // setKey reports failure through its result; EXPECT_TRUE records it in the calling test without
  // stopping the helper.
  EXPECT_TRUE(exercise.setKey(key));
  return exercise;
}

// Each place sits alone inside its own paragraph, which embedded() relies on: place 0 is filled
// with the graded flags, place 1 with the exercise.
constexpr std::string_view kTemplate = "<p>@VARNELIO_GRADED@</p><p>@VARNELIO_EXERCISE@</p>";

// What a page embeds at a place, decoded.
std::string embedded(const std::string& page, std::size_t place) {
  std::size_t begin = 0;
  // Each pass moves begin just past the next "<p>" (three characters), so place 0 lands after the
  // first tag and place 1 after the second.
  for (std::size_t p = 0; p <= place; ++p) begin = page.find("<p>", begin) + 3;
  // The base64 the page was filled with runs from there to the following "</p>".
  const auto decoded = fromBase64(page.substr(begin, page.find("</p>", begin) - begin));
  EXPECT_TRUE(decoded);
  // On a failed decode the expectation above records it, and the empty string lets the caller go
  // on checking.
  return decoded.value_or("");
}

TEST(Base64, RoundTripsEveryLengthAndByte) {
  std::string all;
  // All 256 byte values, so the round trip covers every byte.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"\r\n\xFF", "DQr/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(toBase64(c.bytes), c.text);
    EXPECT_EQ(fromBase64(c.text), c.bytes);
  }
  EXPECT_EQ(fromBase64(toBase64(all)), all);
  EXPECT_EQ(fromBase64("TW\nFu"), "Man");  // blanks passed over
  EXPECT_EQ(fromBase64("TWE"), "Ma");      // and the padding may be left out
  // A lone character, a leftover character after a full group, padding before data and a sign
  // outside the alphabet are each refused.
  for (const char* wrong : {"T", "TWFuT", "TW=u", "TW<u"}) EXPECT_EQ(fromBase64(wrong), std::nullopt) << wrong;
}

// Without the correction the page holds the exercise's text and kind and which
// candidates are graded, and nothing of the key; with it, the whole exercise.
TEST(StudentPage, HoldsTheKeyOnlyWithTheCorrection) {
  const Exercise exercise = keyedExercise();
  for (const bool withCorrection : {false, true}) {
    const auto page = fillStudentPage(kTemplate, exercise, withCorrection);
    ASSERT_TRUE(page);
    // One byte per candidate, 1 where graded: rosam, aquam and Illum are graded, Templum is not.
    EXPECT_EQ(embedded(*page, 0), std::string("\1\1\1\0", 4));
    auto decoded = decodeExercise(embedded(*page, 1));
    ASSERT_TRUE(std::holds_alternative<Exercise>(decoded));
    const Exercise& held = std::get<Exercise>(decoded);
    EXPECT_EQ(held.text(), exercise.text());
    EXPECT_EQ(held.kindId(), KindId::AccSg);
    if (withCorrection) {
      EXPECT_EQ(held.key(), exercise.key());
    } else {
      // The graded flags travel apart in place 0, so the embedded key can be emptied without the
      // page losing which forms to ask for.
      EXPECT_EQ(held.key().gradedCount(), 0u);
      for (std::size_t c = 0; c < held.candidateCount(); ++c) EXPECT_TRUE(held.key().teacherText(c).empty());
    }
  }
}

TEST(StudentPage, RefusesATemplateWithoutItsPlacesEachOnce) {
  // The first lacks the graded place, the second has it twice, and the empty one has neither.
  for (const char* wrong : {"<p>@VARNELIO_EXERCISE@</p>", "@VARNELIO_GRADED@ @VARNELIO_GRADED@ @VARNELIO_EXERCISE@", ""})
    EXPECT_EQ(fillStudentPage(wrong, keyedExercise(), false), std::nullopt) << wrong;
}

TEST(StudentPage, WritesThePageOrSaysWhyNot) {
  TempDir dir;
  const std::string page = dir.file("page.html");
  // No template: the program was built without emscripten.
  auto problem = writeStudentPage(dir.path().string(), keyedExercise(), false, page);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->why, StudentPageProblem::Why::TemplateMissing);
  EXPECT_NE(problem->message().find("construit sans emscripten"), std::string::npos) << problem->message();
  // The refusal comes before anything is written.
  EXPECT_FALSE(std::filesystem::exists(page));

  // A template is present but has none of the places.
  writeBytes(studentPageTemplatePath(dir.path().string()), "<html>no place</html>");
  problem = writeStudentPage(dir.path().string(), keyedExercise(), false, page);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->why, StudentPageProblem::Why::TemplateDamaged);

  writeBytes(studentPageTemplatePath(dir.path().string()), std::string(kTemplate));
  EXPECT_EQ(writeStudentPage(dir.path().string(), keyedExercise(), true, page), std::nullopt);
  // The written file is byte for byte the page filled in memory.
  EXPECT_EQ(readBytes(page), *fillStudentPage(kTemplate, keyedExercise(), true));
  // The directory "absent" was never made, so the write itself fails.
  problem = writeStudentPage(dir.path().string(), keyedExercise(), true, dir.file("absent/page.html"));
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->why, StudentPageProblem::Why::WriteFailed);
}

}  // namespace
}  // namespace varnelio
