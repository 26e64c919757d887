// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "core/analysis/analysis_file.h"
#include "core/analysis/candidate_scan.h"
#include "core/exercise/exercise_file.h"
#include "core/text/cp1252.h"
#include "run_program.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const std::string kA1 = "1 d\xE9" "cl. acc. sg. [AA00C]";
// Candidates: rosam, aquam, Illum, Templum.
const std::string kText = "Puella rosam amat. Nautae aquam dant. Illum video. Templum.";

testing::CliRun runExerciseCli(const std::vector<std::string>& args) { return testing::runProgram(VARNELIO_CLI, args); }

// An analysis file of the text's scan with these analyses, then these rows deleted.
std::string analysisFile(const std::vector<std::pair<std::size_t, std::string>>& analyses,
                         const std::vector<std::size_t>& deleted) {
  CandidateGrid grid;
  cutAndScan(kText, analysisKind(KindId::AccSg), grid);
  for (const auto& [row, text] : analyses) grid.validate(row, text);
  grid.deleteRows(deleted);
  return encodeAnalysisFile(grid);
}

class CliExercise : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(dir.file("texte.txt"), kText);
    // rosam and aquam nouns, Illum not one, Templum left without an answer.
    writeBytes(dir.file("prof.DAT"), analysisFile({{1, kA1}, {2, kA1}, {3, "pronom"}}, {}));
    const auto made = runExerciseCli({"exercise", "acc-sg", dir.file("texte.txt"), dir.file("prof.DAT"), exo});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err.find("attention"), std::string::npos) << made.err;  // its kind, its text
    EXPECT_EQ(made.out, "4 candidats : 2 noms, 1 faux candidat, 1 sans r\xC3\xA9ponse (non corrig\xC3\xA9)\n");
    writeBytes(dir.file("juste.DAT"), analysisFile({{1, kA1}, {2, "1 DECL ACC SG [AA00C]"}}, {3}));
    // rosam with another declension, aquam deleted, Illum kept with a label.
    writeBytes(dir.file("fausse.DAT"), analysisFile({{1, "2 d\xE9" "cl. acc. sg. [AB00C]"}, {3, kA1}}, {2}));
    writeBytes(dir.file("abimee.DAT"), std::string(400, 'x'));
  }
  TempDir dir;
  const std::string exo = dir.file("texte.exo");
};

// The class's lines that end the table: its average mark, then the rows it missed.
const std::string kClassLines =
    "\nMoyenne de la classe : 10,0 / 20 (min 0, max 20, 2 copies)\n"
    "\nPhrase\tForme\tManqu\xC3\xA9" "e par\tR\xC3\xA9ponse fausse la plus fr\xC3\xA9quente\tR\xC3\xA9ponse attendue\n"
    "1\trosam\t1\t2 d\xC3\xA9" "cl. acc. sg. [AB00C]\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\n"
    "2\taquam\t1\tsupprim\xC3\xA9\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\n"
    "3\tIllum\t1\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\tpas un accusatif singulier\n";

TEST_F(CliExercise, GradesEachCopyAndGoesOnPastADamagedOne) {
  const auto r = runExerciseCli({"grade", exo, dir.file("juste.DAT"), dir.file("abimee.DAT"), dir.file("fausse.DAT")});
  EXPECT_EQ(r.exitCode, 1);
  // Marks 20 and 0: an average of 10,0; the damaged copy is left out of it.
  EXPECT_EQ(r.out,
            "Copie\tJustes\tCorrig\xC3\xA9s\tNoms supprim\xC3\xA9s \xC3\xA0 tort\tFaux candidats gard\xC3\xA9s\tNote\n" +
                dir.file("juste.DAT") + "\t3\t3\t0\t0\t20\n" + dir.file("abimee.DAT") + "\tle fichier " +
                dir.file("abimee.DAT") +
                " n'est pas un fichier d'analyse (sa longueur n'est pas un multiple de 369 octets)\n" +
                dir.file("fausse.DAT") + "\t0\t3\t1\t1\t0\n" + kClassLines);

  // Every copy graded: status 0; the detail lists each copy's wrong rows after the
  // class's lines, never among the copies' marks.
  const auto detail = runExerciseCli({"grade", "--detail", exo, dir.file("fausse.DAT"), dir.file("juste.DAT")});
  EXPECT_EQ(detail.exitCode, 0) << detail.err;
  const std::string expected =
      dir.file("fausse.DAT") + "\t0\t3\t1\t1\t0\n" + dir.file("juste.DAT") + "\t3\t3\t0\t0\t20\n" + kClassLines +
      "\n" + dir.file("fausse.DAT") + "\n"
      "\t1\trosam\t2 d\xC3\xA9" "cl. acc. sg. [AB00C]\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\n"
      "\t2\taquam\tsupprim\xC3\xA9\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\n"
      "\t3\tIllum\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\tpas un accusatif singulier\n";
  EXPECT_EQ(detail.out.substr(detail.out.find('\n') + 1), expected);

  // The same table for a spreadsheet: Windows-1252, CR LF, nothing on stdout.
  const auto tsv = runExerciseCli({"grade", exo, dir.file("fausse.DAT"), dir.file("juste.DAT"), "--tsv", dir.file("notes.XLS")});
  EXPECT_EQ(tsv.exitCode, 0) << tsv.err;
  EXPECT_TRUE(tsv.out.empty());
  const auto plain = runExerciseCli({"grade", exo, dir.file("fausse.DAT"), dir.file("juste.DAT")});
  std::string crlf;
  for (const char c : cp1252::fromUtf8(plain.out)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(readBytes(dir.file("notes.XLS")), crlf);
  EXPECT_NE(crlf.find("Corrig\xE9s"), std::string::npos);
}

// The spreadsheet's cells, read back from its parts: the marks are numbers, the
// average a formula, the missed rows most missed first.
TEST_F(CliExercise, TheClassSpreadsheetHoldsTheMarksAsNumbers) {
  const std::string sheet = dir.file("notes.xlsx");
  const auto r = runExerciseCli({"grade", exo, dir.file("juste.DAT"), dir.file("fausse.DAT"), "--xlsx", sheet});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto part = [&](const std::string& name) { return testing::runProgram("/usr/bin/unzip", {"-p", sheet, name}).out; };
  const std::string book = part("xl/workbook.xml");
  EXPECT_NE(book.find("name=\"Notes\""), std::string::npos) << book;
  EXPECT_NE(book.find("name=\"Erreurs\""), std::string::npos) << book;
  const std::string notes = part("xl/worksheets/sheet1.xml");
  // juste: 3 right of 3, mark 20; fausse: 0 of 3, mark 0; then the average.
  EXPECT_NE(notes.find("<c r=\"B2\"><v>3</v></c><c r=\"C2\"><v>3</v></c>"), std::string::npos) << notes;
  EXPECT_NE(notes.find("<c r=\"F2\"><v>20</v></c>"), std::string::npos) << notes;
  EXPECT_NE(notes.find("<c r=\"F3\"><v>0</v></c>"), std::string::npos) << notes;
  EXPECT_NE(notes.find("<f>AVERAGE(F2:F3)</f>"), std::string::npos) << notes;
  const std::string errors = part("xl/worksheets/sheet2.xml");
  EXPECT_NE(errors.find("<c r=\"A2\"><v>1</v></c>"), std::string::npos) << errors;  // rosam's sentence
  EXPECT_NE(errors.find("<c r=\"D4\"><v>1</v></c>"), std::string::npos) << errors;  // Illum, missed once
  const std::string strings = part("xl/sharedStrings.xml");
  EXPECT_NE(strings.find("\xC3\x89l\xC3\xA8ve"), std::string::npos);
  EXPECT_NE(strings.find("supprim\xC3\xA9"), std::string::npos);
}

// A class's copies of an exercise on a passage: each named by its student, two under
// one name both graded and said so, an older copy without a name named by its file,
// and a copy of another exercise refused by its student's name.
TEST_F(CliExercise, AClassOfNamedCopiesOfAPassageIsGradedByName) {
  const std::string passage = dir.file("marins.exo");
  const auto made = runExerciseCli({"exercise", "acc-sg", dir.file("texte.txt"), dir.file("prof.DAT"), passage,
                                    "--phrases", "2-3", "--title", "Les marins"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  EXPECT_EQ(made.out, "2 candidats : 1 nom, 1 faux candidat, 0 sans r\xC3\xA9ponse (non corrig\xC3\xA9)\n");
  auto read = readExerciseFile(passage);
  ASSERT_TRUE(std::holds_alternative<Exercise>(read));
  const Exercise& exercise = std::get<Exercise>(read);
  ASSERT_EQ(exercise.candidateCount(), 2u);  // aquam and Illum, sentences 2 and 3
  // A copy as the student's window saves it: the passage's rows, then the annex.
  const auto copy = [&](const std::string& file, const std::string& name, const std::string& aquam, bool keepIllum,
                        const Exercise& of) {
    CandidateGrid grid;
    of.scanInto(grid);
    grid.validate(1, aquam);
    if (!keepIllum) grid.deleteRow(2);
    else grid.validate(2, kA1);
    AnalysisAnnex annex;
    annex.studentName = name;
    if (!name.empty()) {
      annex.exerciseId = of.identity();
      annex.exerciseTitle = of.title();
    }
    writeBytes(dir.file(file), encodeAnalysisFile(grid, annex));
  };
  copy("julie.DAT", "Julie Martin", kA1, false, exercise);
  copy("paul.DAT", "Paul", kA1, true, exercise);
  copy("julie2.DAT", "Julie Martin", "", true, exercise);
  copy("ancienne.DAT", "", kA1, false, exercise);
  auto whole = readExerciseFile(exo);
  ASSERT_TRUE(std::holds_alternative<Exercise>(whole));
  copy("autre.DAT", "Zo\xC3\xA9", kA1, false, std::get<Exercise>(whole));

  const auto r = runExerciseCli({"grade", passage, dir.file("julie.DAT"), dir.file("paul.DAT"), dir.file("julie2.DAT"),
                                 dir.file("ancienne.DAT"), dir.file("autre.DAT")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out,
            "Copie\tJustes\tCorrig\xC3\xA9s\tNoms supprim\xC3\xA9s \xC3\xA0 tort\tFaux candidats gard\xC3\xA9s\tNote\n"
            "Julie Martin\t2\t2\t0\t0\t20\n"
            "Paul\t1\t2\t0\t1\t10\n"
            "Julie Martin (m\xC3\xAAme nom que julie.DAT, copie julie2.DAT)\t0\t2\t0\t1\t0\n" +
                dir.file("ancienne.DAT") + "\t2\t2\t0\t0\t20\n" + dir.file("autre.DAT") +
                "\tLa copie de Zo\xC3\xA9 (\xC2\xAB autre.DAT \xC2\xBB) r\xC3\xA9pond \xC3\xA0 un autre exercice ; elle ne peut "
                "pas \xC3\xAAtre corrig\xC3\xA9" "e avec \xC2\xAB marins.exo \xC2\xBB.\n"
                "\nMoyenne de la classe : 12,5 / 20 (min 0, max 20, 4 copies)\n"
                "\nPhrase\tForme\tManqu\xC3\xA9" "e par\tR\xC3\xA9ponse fausse la plus fr\xC3\xA9quente\tR\xC3\xA9ponse attendue\n"
                "3\tIllum\t2\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\tpas un accusatif singulier\n"
                "2\taquam\t1\t(vide)\t1 d\xC3\xA9" "cl. acc. sg. [AA00C]\n");
}

TEST_F(CliExercise, ADamagedExerciseOrACopyOfAnotherTextIsRefused) {
  std::string bytes = readBytes(exo);
  bytes[bytes.size() / 2] ^= 1;
  writeBytes(dir.file("abime.exo"), bytes);
  const auto damaged = runExerciseCli({"grade", dir.file("abime.exo"), dir.file("juste.DAT")});
  EXPECT_EQ(damaged.exitCode, 1);
  EXPECT_TRUE(damaged.out.empty());
  EXPECT_EQ(damaged.err, "varnelio-cli: impossible de lire le fichier " + dir.file("abime.exo") + " : " +
                             describe(ExerciseFileProblem::Damaged) + "\n");

  CandidateGrid other;
  cutAndScan("Dominum video. Servum audio.", analysisKind(KindId::AccSg), other);
  writeBytes(dir.file("autre.DAT"), encodeAnalysisFile(other));
  const auto r = runExerciseCli({"grade", exo, dir.file("autre.DAT")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(dir.file("autre.DAT") + "\taucune ligne du fichier"), std::string::npos) << r.out;
  EXPECT_EQ(runExerciseCli({"grade", exo}).exitCode, 2);
  EXPECT_EQ(runExerciseCli({"exercise", "acc-sg", dir.file("texte.txt"), dir.file("prof.DAT"), dir.file("prof.DAT")}).exitCode, 2);
}

// An analysis of accusatives made into an exercise of dative plurals: the same
// words as the window's question on stderr, and the exercise made all the same;
// strict, nothing is written.
TEST_F(CliExercise, AFileOfAnotherKindIsSaidOnStderrOrRefusedWhenStrict) {
  const std::string datives = dir.file("datifs.exo");
  const auto warned = runExerciseCli({"exercise", "dat-pl", dir.file("texte.txt"), dir.file("prof.DAT"), datives});
  EXPECT_EQ(warned.exitCode, 0) << warned.err;
  EXPECT_NE(warned.err.find("attention : " + dir.file("prof.DAT") +
                            " : Ce fichier contient des analyses de l'accusatif singulier."),
            std::string::npos)
      << warned.err;
  EXPECT_TRUE(std::filesystem::exists(datives));
  std::filesystem::remove(datives);
  const auto strict = runExerciseCli(
      {"exercise", "dat-pl", dir.file("texte.txt"), dir.file("prof.DAT"), datives, "--kind-check=strict"});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_NE(strict.err.find("Ce fichier contient des analyses de l'accusatif singulier."), std::string::npos);
  EXPECT_NE(strict.err.find("--kind-check=strict"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(datives));
}

}  // namespace
}  // namespace varnelio
