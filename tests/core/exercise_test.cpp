// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise/exercise.h"

#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "core/analysis/recovery_copy.h"
#include "core/exercise/correction.h"
#include "core/exercise/exercise_file.h"
#include "core/files/little_endian.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

// Two labels that differ in their leading number and their bracketed code; kA1 is compared against
// the key throughout.
const std::string kA1 = "1 d\xE9" "cl. acc. sg. [AA00C]";
const std::string kB2 = "2 d\xE9" "cl. acc. sg. [AB00C]";
// Candidates for the accusative singular: rosam, aquam, Illum, Templum, donum.
const std::string kText = "Puella rosam amat. Nautae aquam dant. Illum video. Templum et donum.";

// Builds an exercise from the text's sentence table, for the accusative singular unless another
// kind is given.
Exercise exerciseOf(const std::string& text, KindId kind = KindId::AccSg) { return Exercise(SentenceTable(text), kind); }

// A grid of the exercise's scan, deletions given as rows (ascending) made after
// the analyses.
CandidateGrid scanned(const Exercise& exercise, const std::vector<std::pair<std::size_t, std::string>>& analyses,
                      const std::vector<std::size_t>& deleted = {}) {
  CandidateGrid grid;
  exercise.scanInto(grid);
  // Analyses are written before any deletion, so their row numbers are those of the full scan.
  for (const auto& [row, text] : analyses) grid.validate(row, text);
  // Deletion happens after the analyses are written; an empty list deletes nothing.
  grid.deleteRows(deleted);
  return grid;
}

// The same grid as its analysis file reads back: rows given as texts.
CandidateGrid asFile(const CandidateGrid& grid) { return decodeAnalysisFile(encodeAnalysisFile(grid)); }

// One key entry flattened into a struct, so whole keys can be compared with the defaulted ==,
// which checks all three fields.
struct KeyEntry {
  Expected expected;
  int declension;
  std::string text;
  bool operator==(const KeyEntry&) const = default;
};
// Reads candidates 0 to size() - 1 of the key in order.
std::vector<KeyEntry> entries(const ExerciseKey& key) {
  std::vector<KeyEntry> out;
  for (std::size_t c = 0; c < key.size(); ++c)
    out.push_back({key.expected(c), key.declension(c), std::string(key.teacherText(c))});
  return out;
}

// The teacher's grid: labels, another text, a deletion and an empty row.
CandidateGrid teachersGrid(const Exercise& exercise) {
  // Row 1 gets kA1, row 2 the same label with other spacing and letter case, row 3 free text, row
  // 4 is deleted, and row 5 is left empty.
  return scanned(exercise, {{1, kA1}, {2, " 1 d\xE9" "cl. acc. sg. [aa00c]  "}, {3, "pronom, pas un nom"}}, {4});
}

TEST(ExerciseKey, FromTheTeachersGridScannedOrReadFromItsFile) {
  Exercise exercise = exerciseOf(kText);
  // Five candidates: rosam, aquam, Illum, Templum, donum.
  ASSERT_EQ(exercise.candidateCount(), 5u);
  // A label equal to kA1 keeps no teacher text; the second row's differs, so its text is kept with
  // its trailing spaces cut and its leading space left.
  const std::vector<KeyEntry> expected = {
      {Expected::Noun, 1, ""},  // the kind's own label
      {Expected::Noun, 1, " 1 d\xE9" "cl. acc. sg. [aa00c]"},
      {Expected::NotOne, 0, "pronom, pas un nom"},
      {Expected::NotOne, 0, ""},     // deleted
      {Expected::NotGraded, 0, ""},  // left empty
  };
  // The grid as scanned and as read back from its analysis file must yield the same key.
  const CandidateGrid grid = teachersGrid(exercise), file = asFile(grid);
  for (const CandidateGrid* g : {&grid, &file}) {
    // Starts at 9 so the test sees keyFromGrid write zero rather than keep the initial value.
    std::size_t unmatched = 9;
    const ExerciseKey key = keyFromGrid(exercise, *g, &unmatched);
    EXPECT_EQ(entries(key), expected);
    // Only the empty row is left ungraded; the deleted row counts as a candidate that is not one.
    EXPECT_EQ(key.notGradedCount(), 1u);
    EXPECT_EQ(unmatched, 0u);
  }
  // Counts of 12 and 1 select the plural and the singular wording.
  EXPECT_EQ(notGradedQuestion(12), "12 candidats n'ont pas de r\xC3\xA9ponse et ne seront pas corrig\xC3\xA9s. Continuer ?");
  EXPECT_EQ(notGradedQuestion(1), "1 candidat n'a pas de r\xC3\xA9ponse et ne sera pas corrig\xC3\xA9. Continuer ?");
}

TEST(ExerciseKey, RowsOfAFileAreMatchedBySentenceAndFormInOrder) {
  // "rosam rosam": the second kept; a row of no candidate and one out of order
  // match nothing; a candidate the file lacks counts as deleted.
  Exercise exercise = exerciseOf("Rosam rosam vident. Aquam dant. Donum.");
  CandidateGrid file;
  // The only rosam row goes to the second rosam of sentence 1; the first, absent from the file,
  // counts as deleted.
  file.appendRow(CandidateRow(1, "1", "rosam", kA1, true));
  file.appendRow(CandidateRow(2, "1", "puellam", kA1, true));
  file.appendRow(CandidateRow(3, "3", "Donum", "2 d\xE9" "cl. acc. sg. [AB00C]", true));
  file.appendRow(CandidateRow(4, "2", "Aquam", kA1, true));
  std::size_t unmatched = 0;
  const ExerciseKey key = keyFromGrid(exercise, file, &unmatched);
  // Two rows match nothing: puellam, which is no candidate, and Aquam of sentence 2, which comes
  // after Donum of sentence 3.
  EXPECT_EQ(unmatched, 2u);
  EXPECT_EQ(entries(key), (std::vector<KeyEntry>{{Expected::NotOne, 0, ""},
                                                 {Expected::Noun, 1, ""},
                                                 {Expected::NotOne, 0, ""},
                                                 {Expected::Noun, 2, ""}}));
}

TEST(ExerciseAnswer, LabelsAreReadByTheirCodeAndLeadingNumber) {
  using S = AnswerReading::Shape;
  const struct {
    std::string text;
    AnswerReading reading;
  } cases[] = {
      {"3 d\xE9" "cl. acc. sg. [AC00C]", {S::Label, 3, true}},
      {"[ac00c]", {S::Label, 3, true}},
      {"  3   DECL   ACC SG [AC00C] (rex)", {S::Label, 3, true}},
      {"1 d\xE9" "cl. acc. sg. [AC00C]", {S::Label, 3, false}},  // the number says another declension
      {"[AC00C] ou [AB00C]", {S::Label, 3, false}},
      {"3 d\xE9" "cl. g\xE9n. sg. [AC00D]", {S::OtherText, 0, false}},  // another kind's code
      {"[AF00C]", {S::OtherText, 0, false}},
      {"pronom, pas un nom", {S::OtherText, 0, false}},
      {" \t ", {S::Empty, 0, false}},
  };
  // Each text is read against the accusative singular. The bracketed code decides the shape
  // whatever its letter case, and [AC00C] gives declension 3. The last field is false when a
  // leading number names another declension or a second code follows; another kind's code, or no
  // code at all, gives OtherText, and blanks give Empty.
  for (const auto& c : cases) EXPECT_EQ(readAnswer(c.text, analysisKind(KindId::AccSg)), c.reading) << c.text;
}

TEST(ExerciseCorrection, EachAnswerAgainstTheKey) {
  enum Action { Delete, Validate, Leave };
  const struct {
    const char* name;
    Expected expected;
    Action action;
    std::string text;
    std::optional<Verdict> verdict;  // none: not graded
  } cases[] = {
      {"right label", Expected::Noun, Validate, kA1, Verdict::Right},
      {"spacing and case of the rest", Expected::Noun, Validate, "  1 DECL acc.sg.[AA00C] ", Verdict::Right},
      {"wrong declension", Expected::Noun, Validate, "2 d\xE9" "cl. acc. sg. [AA00C]", Verdict::WrongAnalysis},
      {"wrong code", Expected::Noun, Validate, "1 d\xE9" "cl. acc. sg. [AB00C]", Verdict::WrongAnalysis},
      {"noun called no noun", Expected::Noun, Validate, "adverbe", Verdict::WrongAnalysis},
      {"noun left empty", Expected::Noun, Leave, "", Verdict::WrongAnalysis},
      {"noun deleted", Expected::Noun, Delete, "", Verdict::NounDeleted},
      {"false candidate deleted", Expected::NotOne, Delete, "", Verdict::Right},
      {"false candidate named", Expected::NotOne, Validate, "pronom", Verdict::Right},
      {"false candidate kept with a label", Expected::NotOne, Validate, kA1, Verdict::FalseCandidateKept},
      {"false candidate kept empty", Expected::NotOne, Leave, "", Verdict::FalseCandidateKept},
      {"ungraded row", Expected::NotGraded, Validate, kA1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Exercise exercise = exerciseOf("Puella rosam amat.");
    ExerciseKey key;
    // The key holds one entry, for the single candidate rosam, of the kind each case names.
    if (c.expected == Expected::Noun) key.addNoun(1, kA1);
    if (c.expected == Expected::NotOne) key.addNotOne({});
    if (c.expected == Expected::NotGraded) key.addNotGraded();
    ASSERT_TRUE(exercise.setKey(key));
    // Validate writes the case's text to row 1, Delete removes row 1, and Leave does neither.
    const CandidateGrid student = scanned(exercise, c.action == Validate ? std::vector<std::pair<std::size_t, std::string>>{{1, c.text}}
                                                                          : std::vector<std::pair<std::size_t, std::string>>{},
                                          c.action == Delete ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
    // Each case is also checked through the analysis file, so both ways of reading a grid must
    // grade alike.
    const CandidateGrid file = asFile(student);
    for (const CandidateGrid* g : {&student, &file}) {
      const Correction correction = correct(exercise, *g);
      // An ungraded candidate gets no entry and counts in no total.
      ASSERT_EQ(correction.candidates.size(), c.verdict ? 1u : 0u);
      EXPECT_EQ(correction.graded, correction.candidates.size());
      if (!c.verdict) continue;
      // The first field is the candidate index and the third tells whether its row was kept.
      EXPECT_EQ(correction.candidates[0], (GradedCandidate{0, 1, c.action != Delete, *c.verdict}));
      // right counts only Right verdicts.
      EXPECT_EQ(correction.right, *c.verdict == Verdict::Right ? 1u : 0u);
    }
  }
}

TEST(ExerciseCorrection, CountsRowsAndSummary) {
  Exercise exercise = exerciseOf(kText);
  // From the teacher's grid, rosam and aquam are nouns, Illum and Templum are not, and donum is
  // not graded.
  ASSERT_TRUE(exercise.setKey(keyFromGrid(exercise, teachersGrid(exercise))));
  // rosam wrong, aquam deleted, Illum kept with a label, Templum deleted, donum ungraded.
  const CandidateGrid student = scanned(exercise, {{1, kB2}, {3, kA1}, {5, kA1}}, {2, 4});
  // Four graded candidates, and only the deleted Templum, which is not a noun, is right.
  const Correction c = correct(exercise, student);
  EXPECT_EQ(c.candidates, (std::vector<GradedCandidate>{{0, 1, true, Verdict::WrongAnalysis},
                                                        {1, 2, false, Verdict::NounDeleted},
                                                        {2, 2, true, Verdict::FalseCandidateKept},
                                                        {3, 3, false, Verdict::Right}}));
  // One right out of four graded is a quarter of 20, giving 5.
  EXPECT_EQ(summaryLine(c), "1 analyse juste sur 4 ; 1 nom supprim\xC3\xA9 \xC3\xA0 tort ; 1 faux candidat gard\xC3\xA9. "
                            "Note : 5 / 20");
  // The tooltip shows the kind's own label when the key kept no teacher text, and the teacher's
  // text when it did.
  EXPECT_EQ(expectedAnswerTooltip(exercise, 0), "Attendu : 1 d\xC3\xA9" "cl. acc. sg. [AA00C]");
  EXPECT_EQ(expectedAnswerTooltip(exercise, 1), "Attendu : 1 d\xC3\xA9" "cl. acc. sg. [aa00c]");  // the teacher's own
  EXPECT_EQ(expectedAnswerTooltip(exercise, 2), "Attendu : pas un accusatif singulier");
  // In an exercise whose key was never set, the candidate counts as not graded.
  EXPECT_EQ(expectedAnswer(exerciseOf("Templum.", KindId::GenSg), 0), "non corrig\xC3\xA9");

  // Totals set by hand check the plural wording without running a correction.
  Correction many;
  many.graded = 20;
  many.right = 17;
  many.nounsDeleted = 2;
  many.falseCandidatesKept = 3;
  EXPECT_EQ(summaryLine(many), "17 analyses justes sur 20 ; 2 noms supprim\xC3\xA9s \xC3\xA0 tort ; 3 faux candidats "
                               "gard\xC3\xA9s. Note : 17 / 20");
  // With nothing graded, the summary says there is nothing to correct and gives no mark.
  EXPECT_EQ(summaryLine(Correction{}), "Aucun candidat n'a de r\xC3\xA9ponse attendue : rien \xC3\xA0 corriger.");
}

TEST(ExerciseCorrection, MarkIsRoundedToTheNearestHalfPoint) {
  const struct {
    std::size_t right, graded;
    const char* mark;
  } cases[] = {
      {17, 20, "17"}, {29, 40, "14,5"}, {1, 3, "6,5"},  {2, 3, "13,5"}, {1, 8, "2,5"},
      {1, 16, "1,5"},  // 1.25: a quarter goes up
      {3, 16, "4"},    // 3.75
      {0, 5, "0"},     {5, 5, "20"},  {199, 200, "20"},  // 19.9
  };
  // markInHalves counts the mark out of 20 in half points, 40 for full marks, and formatMark
  // prints it with a decimal comma. For example, 1 of 3 is 6.67 out of 20, nearest half 6.5; 1 of
  // 16 is 1.25, an exact quarter, rounded up to 1.5.
  for (const auto& c : cases) {
    Correction correction;
    correction.right = c.right;
    correction.graded = c.graded;
    ASSERT_TRUE(correction.markInHalves());
    EXPECT_EQ(formatMark(*correction.markInHalves()), c.mark) << c.right << " / " << c.graded;
  }
  // With nothing graded there is no mark at all.
  EXPECT_FALSE(Correction{}.markInHalves());
}

// ---- The file ----

Exercise keyedExercise() {
  // The text gets one more sentence, and setKey must still accept the key taken from the teacher's
  // grid.
  Exercise exercise = exerciseOf(kText + " Caes\xE4rem.");
  EXPECT_TRUE(exercise.setKey(keyFromGrid(exercise, teachersGrid(exercise))));
  return exercise;
}

// Bytes re-sealed with their hash, as a later program would write them.
std::string sealed(std::string bodyWithoutHash) {
  // Appends the 64-bit fingerprint of all the preceding bytes, so the file ends with a hash that
  // matches its body.
  LittleEndianWriter(bodyWithoutHash).u64(textFingerprint(bodyWithoutHash));
  return bodyWithoutHash;
}

TEST(ExerciseFile, ReadsBackTextKindAndKey) {
  for (const KindId kind : {KindId::AccSg, KindId::AblPl, KindId::NomSg}) {
    Exercise exercise = exerciseOf(kText + " Caes\xE4rem.", kind);
    ASSERT_TRUE(exercise.setKey(keyFromGrid(exercise, teachersGrid(exercise))));
    // Each kind is encoded and decoded in memory; decodeExercise returns either the Exercise or a
    // problem.
    auto back = decodeExercise(encodeExercise(exercise));
    ASSERT_TRUE(std::holds_alternative<Exercise>(back));
    const Exercise& read = std::get<Exercise>(back);
    EXPECT_EQ(read.text(), exercise.text());
    EXPECT_EQ(read.kindId(), kind);
    EXPECT_EQ(read.key(), exercise.key());
    // The last candidate's form is compared, so the candidate list read back matches the one
    // written.
    EXPECT_EQ(read.formOf(read.candidateCount() - 1), exercise.formOf(exercise.candidateCount() - 1));
  }
  testing::TempDir dir;
  const Exercise exercise = keyedExercise();
  // A false result means the write reported no error.
  ASSERT_FALSE(writeExerciseFile(dir.file("caesar.exo"), exercise));
  auto read = readExerciseFile(dir.file("caesar.exo"));
  ASSERT_TRUE(std::holds_alternative<Exercise>(read));
  EXPECT_EQ(std::get<Exercise>(read).key(), exercise.key());

  // A section a later version adds is skipped.
  const std::string bytes = encodeExercise(exercise);
  // The hash is replaced by a new section, a four-byte tag, its 64-bit length 3, and three bytes
  // of payload, and the whole is then sealed again.
  std::string later = bytes.substr(0, bytes.size() - 8) + "XTRA";
  LittleEndianWriter(later).u64(3);
  later += "abc";
  auto withNote = decodeExercise(sealed(later));
  ASSERT_TRUE(std::holds_alternative<Exercise>(withNote));
  EXPECT_EQ(std::get<Exercise>(withNote).key(), exercise.key());
}

TEST(ExerciseFile, RefusesDamagedAndForeignFilesNamingThem) {
  const std::string bytes = encodeExercise(keyedExercise());
  // Returns the problem a decode reports, or nullopt when it reads an Exercise.
  const auto problem = [](std::string b) -> std::optional<ExerciseFileProblem> {
    auto read = decodeExercise(std::move(b));
    if (auto* p = std::get_if<ExerciseFileProblem>(&read)) return *p;
    return std::nullopt;
  };
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    // Every truncation is refused: no bytes at all is not an exercise, and any other cut is
    // damage.
    EXPECT_EQ(problem(bytes.substr(0, n)), n == 0 ? ExerciseFileProblem::NotAnExercise : ExerciseFileProblem::Damaged)
        << n;
    // Any changed byte past the signature is damage, the version's included.
    std::string changed = bytes;
    changed[n] = static_cast<char>(changed[n] ^ 0x01);
    // Flipping the low bit of any of the first 18 bytes breaks the signature, so the file is not
    // an exercise; from byte 18 on, the version and everything after it, the change is damage.
    EXPECT_EQ(problem(changed), n < 18 ? ExerciseFileProblem::NotAnExercise : ExerciseFileProblem::Damaged) << n;
  }
  // An analysis file, another format, is rejected as not an exercise.
  EXPECT_EQ(problem(encodeAnalysisFile(teachersGrid(keyedExercise()))), ExerciseFileProblem::NotAnExercise);

  // The version field: only a whole file, its hash in order, is of a later version.
  const std::size_t version = std::string_view("Varnelio exercise\n").size();
  // The file without its final 8-byte hash.
  const std::string body = bytes.substr(0, bytes.size() - 8);
  // Overwrites the four version bytes with v, little-endian.
  const auto withVersion = [&](std::uint32_t v) {
    std::string b = body.substr(0, version);
    LittleEndianWriter(b).u32(v);
    return b + body.substr(version + 4);
  };
  const std::string later = sealed(withVersion(3));
  // A sealed file of version 1 or 2 reads; 3 and 0x100 are later versions; 0 is damage. A changed
  // version under the old hash fails the hash and counts as damage whatever its value, and a later
  // version whose file is cut short is damage too.
  const struct {
    const char* what;
    std::string bytes;
    std::optional<ExerciseFileProblem> problem;
  } versions[] = {
      {"version 1, sealed", sealed(withVersion(1)), std::nullopt},
      {"version 2, sealed", sealed(withVersion(2)), std::nullopt},
      {"version 3, sealed", later, ExerciseFileProblem::LaterVersion},
      {"version 0x100, sealed", sealed(withVersion(0x100)), ExerciseFileProblem::LaterVersion},
      {"version 0, sealed", sealed(withVersion(0)), ExerciseFileProblem::Damaged},
      {"version 3 in a file sealed as 1", withVersion(3) + bytes.substr(bytes.size() - 8), ExerciseFileProblem::Damaged},
      {"version 0x80 flipped in", withVersion(0x81) + bytes.substr(bytes.size() - 8), ExerciseFileProblem::Damaged},
      {"version 0x01000001 flipped in", withVersion(0x01000001) + bytes.substr(bytes.size() - 8),
       ExerciseFileProblem::Damaged},
      {"version 3, cut short", later.substr(0, later.size() - 1), ExerciseFileProblem::Damaged},
      {"version 3, only its head", later.substr(0, version + 4), ExerciseFileProblem::Damaged},
  };
  for (const auto& c : versions) EXPECT_EQ(problem(c.bytes), c.problem) << c.what;
  // A key of one candidate less than the text gives, hash and all in order.
  Exercise shorter = exerciseOf(kText);
  ExerciseKey four;
  for (int i = 0; i < 4; ++i) four.addNotGraded();
  std::string shortKey = encodeExercise(shorter);
  // Cuts the file at its KEY tag so a key section can be written again by hand.
  const std::size_t keyAt = shortKey.find("KEY ");
  shortKey = shortKey.substr(0, keyAt) + "KEY ";
  // The hand-made payload is a u32 of 4, four zero bytes, and a u32 of 0.
  std::string payload;
  LittleEndianWriter w(payload);
  w.u32(4);
  w.raw(std::string(4, '\0'));
  w.u32(0);
  // The section's length, here 12 bytes (4 + 4 + 4), goes before the payload as a u64.
  LittleEndianWriter(shortKey).u64(payload.size());
  // With hash and section well formed, a key of four entries against five candidates is reported
  // as disagreement, not damage.
  EXPECT_EQ(problem(sealed(shortKey + payload)), ExerciseFileProblem::TextAndKeyDisagree);

  testing::TempDir dir;
  // Half a file written to disk reads back as a FileError naming the path and giving the text for
  // Damaged.
  testing::writeBytes(dir.file("copie.exo"), bytes.substr(0, bytes.size() / 2));
  auto read = readExerciseFile(dir.file("copie.exo"));
  ASSERT_TRUE(std::holds_alternative<FileError>(read));
  EXPECT_EQ(std::get<FileError>(read).path, dir.file("copie.exo"));
  EXPECT_EQ(std::get<FileError>(read).reason, describe(ExerciseFileProblem::Damaged));
}

// ---- A passage, a title, comments ----

TEST(ExercisePassage, KeepsTheCandidatesOfItsSentencesNumberedAsInTheWholeText) {
  const Exercise whole = exerciseOf(kText);
  // Passage{2, 3} limits the exercise to sentences 2 and 3 of the whole text, which hold aquam and
  // Illum.
  Exercise passage(SentenceTable(kText), KindId::AccSg, Passage{2, 3});
  ASSERT_EQ(passage.candidateCount(), 2u);
  EXPECT_TRUE(passage.hasPassage());
  // sentenceOf gives the sentence's number in the whole text, not in the passage.
  EXPECT_EQ(passage.sentenceOf(0), 2);
  EXPECT_EQ(passage.formOf(0), "aquam");
  EXPECT_EQ(passage.formOf(1), "Illum");
  CandidateGrid studentGrid;
  passage.scanInto(studentGrid);
  ASSERT_EQ(studentGrid.candidateCount(), 2u);
  // The scanned grid keeps the whole text's sentence numbers as its sentence texts.
  EXPECT_EQ(studentGrid.sentenceText(1), "2");
  EXPECT_EQ(studentGrid.sentenceText(2), "3");

  // The teacher's grid of the whole text gives the passage's key: rows of other
  // sentences are neither candidates nor unmatched.
  std::size_t unmatched = 9;
  ASSERT_TRUE(passage.setKey(keyFromGrid(passage, teachersGrid(whole), &unmatched)));
  EXPECT_EQ(unmatched, 0u);
  // Only the teacher's entries for aquam and Illum land in the key, in passage order.
  EXPECT_EQ(entries(passage.key()), (std::vector<KeyEntry>{{Expected::Noun, 1, " 1 d\xE9" "cl. acc. sg. [aa00c]"},
                                                           {Expected::NotOne, 0, "pronom, pas un nom"}}));
  // Answered as the key, scanned or from its file, with a row of another sentence
  // added by hand: 20 / 20, two graded.
  const CandidateGrid answered = scanned(passage, {{1, kA1}}, {2});
  CandidateGrid withOther = asFile(answered);
  // A row for sentence 4, outside the passage, is ignored by correct.
  withOther.appendRow(CandidateRow(2, "4", "donum", kB2, true));
  for (const CandidateGrid* g : {&answered, static_cast<const CandidateGrid*>(&withOther)}) {
    const Correction c = correct(passage, *g);
    EXPECT_EQ(c.graded, 2u);
    EXPECT_EQ(c.right, 2u);
    // 40 half points is 20 out of 20.
    EXPECT_EQ(c.markInHalves(), 40);
  }
  // What binds a copy to its exercise: text, kind and passage.
  EXPECT_NE(passage.identity(), whole.identity());
  EXPECT_NE(passage.identity(), Exercise(SentenceTable(kText), KindId::AccSg, Passage{2, 4}).identity());
  EXPECT_NE(whole.identity(), exerciseOf(kText, KindId::AblSg).identity());
  EXPECT_EQ(passage.identity(), Exercise(SentenceTable(kText), KindId::AccSg, Passage{2, 3}).identity());
  // Sentences 1 to 4 cover the whole text, so this exercise has no passage.
  EXPECT_FALSE(Exercise(SentenceTable(kText), KindId::AccSg, Passage{1, 4}).hasPassage());
}

TEST(ExercisePassage, TheFileKeepsPassageTitleAndCommentsAndStaysVersionOneWithoutAPassage) {
  Exercise passage(SentenceTable(kText), KindId::AccSg, Passage{2, 4});
  // The passage spans sentences 2 to 4: aquam, Illum, Templum, donum.
  ASSERT_TRUE(passage.setKey(keyFromGrid(passage, teachersGrid(exerciseOf(kText)))));
  passage.setTitle("Les marins \xC3\xA0 l'accusatif");
  // Comments are keyed by candidate index within the passage, in ascending order; 0 and 3 both lie
  // among its four candidates.
  ASSERT_TRUE(passage.setComments({{0, "attention : ablatif absolu"}, {3, "neutre"}}));
  EXPECT_FALSE(passage.setComments({{3, "a"}, {1, "b"}}));  // not ascending
  // Index 4 is past the passage's last candidate.
  EXPECT_FALSE(passage.setComments({{4, "hors du passage"}}));
  const std::string bytes = encodeExercise(passage);
  const std::size_t versionAt = std::string_view("Varnelio exercise\n").size();
  // With a passage the encoder writes version 2; the first byte of the little-endian version is
  // its low byte.
  EXPECT_EQ(bytes[versionAt], 2);
  auto back = decodeExercise(bytes);
  ASSERT_TRUE(std::holds_alternative<Exercise>(back));
  const Exercise& read = std::get<Exercise>(back);
  EXPECT_EQ(read.passage(), (Passage{2, 4}));
  EXPECT_EQ(read.candidateCount(), 4u);
  EXPECT_EQ(read.key(), passage.key());
  EXPECT_EQ(read.title(), passage.title());
  EXPECT_EQ(read.comment(0), "attention : ablatif absolu");
  // A candidate without a comment reads back as an empty string.
  EXPECT_EQ(read.comment(1), "");
  EXPECT_EQ(read.identity(), passage.identity());
  // The tooltip puts the comment on a new line after the expected answer.
  EXPECT_EQ(expectedAnswerTooltip(read, 0),
            "Attendu : 1 d\xC3\xA9" "cl. acc. sg. [aa00c]\nCommentaire : attention : ablatif absolu");

  // A title and comments alone keep the file readable by the first version.
  Exercise titled = keyedExercise();
  titled.setTitle("Titre");
  // Without a passage the version stays 1, even with a title.
  EXPECT_EQ(encodeExercise(titled)[versionAt], 1);
}

}  // namespace
}  // namespace varnelio
