// SPDX-License-Identifier: GPL-3.0-or-later
// A session opened from each of its sources with no window at all: it shows what
// the file holds, saves, opens again as it was saved, and names its steps; and what
// each source says when it cannot be opened.
#include "core/document/session_opening.h"

#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "core/document/exercise_making.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::TempDir;
using testing::writeBytes;

// Candidates for the accusative singular: rosam, aquam, Illum, Templum, donum.
constexpr const char* kText = "Puella rosam amat. Nautae aquam dant. Illum video. Templum et donum.";
const std::string kA1 = "1 d\xE9" "cl. acc. sg. [AA00C]";

std::unique_ptr<AnalysisSession> opened(OpenOutcome outcome) {
  if (auto* problem = std::get_if<SessionMessage>(&outcome)) {
    ADD_FAILURE() << problem->lines();
    return nullptr;
  }
  return std::move(std::get<OpenedSession>(outcome).session);
}

std::string messageOf(const OpenOutcome& outcome) {
  const auto* problem = std::get_if<SessionMessage>(&outcome);
  return problem ? problem->lines() : "<opened>";
}

std::vector<std::string> rowsOf(const AnalysisSession& s) {
  std::vector<std::string> rows;
  for (std::size_t r = 1; r <= s.grid().candidateCount(); ++r)
    rows.push_back(std::to_string(s.grid().number(r)) + "|" + std::string(s.grid().form(r)) + "|" +
                   std::string(s.grid().analysis(r)));
  return rows;
}

class SessionOpening : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(dir.file("texte.txt"), kText);
    // The teacher: rosam and aquam nouns, Illum deleted, the rest not answered.
    auto teacher = opened(openSession(NewAnalysis{KindId::AccSg, dir.file("texte.txt")}));
    ASSERT_NE(teacher, nullptr);
    teacher->validate(1, kA1);
    teacher->validate(2, kA1);
    teacher->deleteRow(3);
    ASSERT_FALSE(saveExercise(std::get<ExerciseDraft>(draftExercise(*teacher)).exercise, exo).has_value());
  }
  TempDir dir;
  const std::string exo = dir.file("texte.exo");
};

// Each source opens, takes a named edit, saves, and opens again from the file it saved.
TEST_F(SessionOpening, EverySourceOpensSavesAndOpensAgainAsSaved) {
  const std::string copy = dir.file("copie.DAT");
  {
    auto student = opened(openSession(ExerciseToAnswer{exo}));
    ASSERT_NE(student, nullptr);
    student->validate(1, kA1);
    ASSERT_FALSE(student->saveAs(copy).has_value());
  }
  auto recoveryBytes = [&] {
    auto s = opened(openSession(NewAnalysis{KindId::AccSg, dir.file("texte.txt")}));
    s->deleteRow(5);
    return s->encodeRecoveryCopy(0);
  }();
  const auto recovered = std::get<RecoveryCopy>(decodeRecoveryCopy(recoveryBytes));

  struct Case {
    const char* name;
    SessionSource source;
    std::size_t rows;
    bool exerciseMode;
  };
  for (const Case& c : {Case{"new scan", NewAnalysis{KindId::AccSg, dir.file("texte.txt")}, 5, false},
                        Case{"recovery copy", RecoveredAnalysis{recovered, dir.file("absent.source")}, 4, false},
                        Case{"exercise", ExerciseToAnswer{exo}, 5, true},
                        Case{"student's copy", StudentCopy{exo, copy}, 5, true}}) {
    SCOPED_TRACE(c.name);
    auto session = opened(openSession(c.source));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->grid().candidateCount(), c.rows);
    EXPECT_EQ(session->exercise() != nullptr, c.exerciseMode);
    const std::string form(session->grid().form(2));
    session->deleteRow(2);
    EXPECT_EQ(session->undoCaption(), "la suppression de \xE2\x80\x9C" + form + "\xE2\x80\x9D");
    EXPECT_TRUE(session->modified());
    const std::string saved = dir.file(std::string(c.name) + ".DAT");
    ASSERT_FALSE(session->saveAs(saved).has_value());
    EXPECT_FALSE(session->modified());
    EXPECT_EQ(session->analysisPath(), saved);

    // The saved file opens as an analysis of the text, with the same rows.
    auto again = opened(openSession(SavedAnalysis{KindId::AccSg, dir.file("texte.txt"), saved}));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(rowsOf(*again), rowsOf(*session));
    session->undo();
    EXPECT_EQ(session->redoCaption(), "la suppression de \xE2\x80\x9C" + form + "\xE2\x80\x9D");
    EXPECT_TRUE(session->modified());
  }
}

// The student's copy is the exercise's scan with the copy's answers and deletions;
// its text is the exercise's own, held once.
TEST_F(SessionOpening, AStudentsCopyIsTheExercisesScanWithItsAnswers) {
  auto student = opened(openSession(ExerciseToAnswer{exo}));
  student->validate(2, kA1);
  student->deleteRow(4);
  ASSERT_FALSE(student->saveAs(dir.file("copie.DAT")).has_value());
  auto copy = opened(openSession(StudentCopy{exo, dir.file("copie.DAT")}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(rowsOf(*copy), rowsOf(*student));
  EXPECT_EQ(copy->sentences().text().data(), copy->exercise()->text().data());
  const Correction& c = copy->correctExercise(1);
  EXPECT_EQ(c.graded, 3u);
  // aquam right; rosam left empty, and Illum kept, are wrong; Templum is not graded.
  EXPECT_EQ(c.right, 1u);
  EXPECT_EQ(copy->undoCaption(), "");  // nothing deleted that was a noun: no step
}

TEST_F(SessionOpening, ANamedCopyKeepsItsNameAndIsRefusedByAnotherExercise) {
  auto student = opened(openSession(ExerciseToAnswer{exo}));
  EXPECT_EQ(student->proposedCopyName(), "texte.DAT");
  student->setStudentName("Julie Martin");
  EXPECT_EQ(student->proposedCopyName(), "Julie Martin - texte.DAT");
  student->validate(2, kA1);
  ASSERT_FALSE(student->saveAs(dir.file("copie.DAT")).has_value());
  EXPECT_FALSE(student->modified());
  auto copy = opened(openSession(StudentCopy{exo, dir.file("copie.DAT")}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->studentName(), "Julie Martin");
  EXPECT_EQ(copy->correctExercise(1).right, 1u);

  // The same text on another passage is another exercise: the copy is refused by name.
  auto teacher = opened(openSession(NewAnalysis{KindId::AccSg, dir.file("texte.txt")}));
  teacher->validate(2, kA1);
  auto draft = draftExercise(*teacher, ExerciseChoice{"Les marins", Passage{2, 3}});
  ASSERT_TRUE(std::holds_alternative<ExerciseDraft>(draft));
  const std::string other = dir.file("autre.exo");
  ASSERT_FALSE(saveExercise(std::get<ExerciseDraft>(draft).exercise, other).has_value());
  EXPECT_EQ(messageOf(openSession(StudentCopy{other, dir.file("copie.DAT")})),
            "La copie de Julie Martin (\xC2\xAB copie.DAT \xC2\xBB) r\xC3\xA9pond \xC3\xA0 un autre exercice ; elle ne "
            "peut pas \xC3\xAAtre corrig\xC3\xA9" "e avec \xC2\xAB autre.exo \xC2\xBB.");
  // A copy of that exercise names it by its title.
  auto onPassage = opened(openSession(ExerciseToAnswer{other}));
  ASSERT_EQ(onPassage->grid().candidateCount(), 2u);
  EXPECT_EQ(onPassage->proposedCopyName(), "autre.DAT");
  onPassage->setStudentName("Paul");
  EXPECT_EQ(onPassage->proposedCopyName(), "Paul - Les marins.DAT");
  ASSERT_FALSE(onPassage->saveAs(dir.file("paul.DAT")).has_value());
  EXPECT_NE(messageOf(openSession(StudentCopy{exo, dir.file("paul.DAT")})).find("autre exercice (\xC2\xAB Les marins \xC2\xBB)"),
            std::string::npos);
}

TEST_F(SessionOpening, TheTeachersCommentsFollowTheirCandidatesIntoTheFileAndTheExercise) {
  auto teacher = opened(openSession(NewAnalysis{KindId::AccSg, dir.file("texte.txt")}));
  teacher->setComment(2, "attention : datif ?");
  teacher->setComment(5, "neutre");
  EXPECT_TRUE(teacher->modified());
  teacher->deleteRow(1);  // rosam goes: the comments stay with aquam and donum
  EXPECT_EQ(teacher->commentAt(1), "attention : datif ?");
  EXPECT_EQ(teacher->commentAt(4), "neutre");
  EXPECT_EQ(teacher->commentAt(2), "");
  teacher->validate(1, kA1);
  ASSERT_FALSE(teacher->saveAs(dir.file("prof.DAT")).has_value());
  auto reopened = opened(openSession(SavedAnalysis{KindId::AccSg, dir.file("texte.txt"), dir.file("prof.DAT")}));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->commentAt(1), "attention : datif ?");
  EXPECT_EQ(reopened->commentAt(4), "neutre");
  // Made into an exercise on sentences 2 to 4, each comment goes to its candidate.
  auto draft = draftExercise(*reopened, ExerciseChoice{"", Passage{2, 4}});
  ASSERT_TRUE(std::holds_alternative<ExerciseDraft>(draft));
  const Exercise& exercise = std::get<ExerciseDraft>(draft).exercise;
  ASSERT_EQ(exercise.candidateCount(), 4u);  // aquam, Illum, Templum, donum
  EXPECT_EQ(exercise.comments(), (ExerciseComments{{0, "attention : datif ?"}, {3, "neutre"}}));
  reopened->setComment(1, "");
  EXPECT_EQ(reopened->commentAt(1), "");
  EXPECT_TRUE(reopened->modified());
  // A candidate commented, then deleted as no noun, keeps its comment in the exercise.
  reopened->setComment(2, "pronom : pas un nom");  // Illum
  reopened->deleteRow(2);
  auto withDeleted = draftExercise(*reopened, ExerciseChoice{"", Passage{2, 4}});
  ASSERT_TRUE(std::holds_alternative<ExerciseDraft>(withDeleted));
  EXPECT_EQ(std::get<ExerciseDraft>(withDeleted).exercise.comments(),
            (ExerciseComments{{1, "pronom : pas un nom"}, {3, "neutre"}}));
  // A passage the text does not have, or with no candidate, makes no exercise.
  EXPECT_EQ(std::get<SessionMessage>(draftExercise(*reopened, ExerciseChoice{"", Passage{3, 9}})).text,
            "Le passage 3-9 sort du texte, qui compte 4 phrases.");
}

TEST_F(SessionOpening, WhatEachSourceSaysWhenItCannotOpen) {
  writeBytes(dir.file("vide.txt"), "");
  writeBytes(dir.file("sans.txt"), "Nulla hic sententia");
  writeBytes(dir.file("bruit.DAT"), std::string(400, 'x'));
  CandidateGrid other;
  other.appendCandidate("Dominum", 1);
  writeBytes(dir.file("autre.DAT"), encodeAnalysisFile(other));
  struct Case {
    const char* name;
    SessionSource source;
    std::string message;
  };
  for (const Case& c : {
           Case{"no text", NewAnalysis{KindId::AccSg, dir.file("absent.txt")},
                "Le fichier source ne peut pas \xC3\xAAtre lu.\n" + describeErrno(ENOENT)},
           Case{"empty text", NewAnalysis{KindId::AccSg, dir.file("vide.txt")},
                "Le fichier source ne peut pas \xC3\xAAtre lu.\nLe fichier est vide."},
           Case{"no candidate", NewAnalysis{KindId::AccSg, dir.file("sans.txt")},
                "Aucune forme candidate n'a \xC3\xA9t\xC3\xA9 trouv\xC3\xA9" "e dans ce texte.\nLe texte ne contient aucun "
                "point : seules les phrases termin\xC3\xA9" "es par un point sont analys\xC3\xA9" "es."},
           Case{"no analyses", SavedAnalysis{KindId::AccSg, dir.file("texte.txt"), dir.file("bruit.DAT")},
                "\xC2\xAB bruit.DAT \xC2\xBB n'est pas un fichier d'analyses."},
           Case{"no exercise", ExerciseToAnswer{dir.file("texte.txt")},
                "L'exercice ne peut pas \xC3\xAAtre ouvert.\n" + dir.file("texte.txt") + "\nCe n'est pas un exercice de Varnelio"},
           Case{"a copy of another text", StudentCopy{exo, dir.file("autre.DAT")},
                "\xC2\xAB autre.DAT \xC2\xBB n'est pas une copie de cet exercice : 1 ligne ne correspond \xC3\xA0 aucun "
                "candidat de son texte."},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(messageOf(openSession(c.source)), c.message);
  }
}

}  // namespace
}  // namespace varnelio
