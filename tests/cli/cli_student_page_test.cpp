// SPDX-License-Identifier: GPL-3.0-or-later
// varnelio-cli student-page: its arguments and its refusals. The page itself is
// tried in a browser (tests/web).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::TempDir;
using testing::writeBytes;

// Runs the command-line program built as VARNELIO_CLI with these arguments; each test then checks
// the exit code and standard error that come back.
testing::CliRun runPageCli(const std::vector<std::string>& args) { return testing::runProgram(VARNELIO_CLI, args); }

// Every case must exit with code 2 and name its fault on standard error; the last case gives the
// exercise as its own output file.
TEST(CliStudentPage, RefusesWrongArgumentsAsUsageErrors) {
  TempDir dir;
  const std::string exo = dir.file("a.exo");
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"student-page", exo}, "nombre d'arguments incorrect pour student-page (attendu : EXERCICE PAGE.html)"},
      {{"student-page", exo, dir.file("p.html"), "--corrige"}, "option inconnue : --corrige"},
      {{"student-page", exo, dir.file("p.html"), "--with-correction", "--with-correction"},
       "option donn\xC3\xA9" "e deux fois : --with-correction"},
      {{"student-page", exo, exo}, "le fichier de sortie est le fichier lu : " + exo},
  };
  for (const auto& c : cases) {
    const auto r = runPageCli(c.args);
    // The expected message is streamed on failure, so the failing case is named.
    EXPECT_EQ(r.exitCode, 2) << c.error;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

// A readable file that is not an exercise gives exit code 1 and a message naming that file.
TEST(CliStudentPage, RefusesWhatIsNoExercise) {
  TempDir dir;
  writeBytes(dir.file("texte.exo"), "Gallia est omnis divisa in partes tres.");
  const auto r = runPageCli({"student-page", dir.file("texte.exo"), dir.file("p.html")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "varnelio-cli: impossible de lire le fichier " + dir.file("texte.exo") +
                       " : Ce n'est pas un exercice de Varnelio\n");
  // The page file must not be created when the input is refused.
  EXPECT_FALSE(std::filesystem::exists(dir.file("p.html")));
}

}  // namespace
}  // namespace varnelio
