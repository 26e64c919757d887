// SPDX-License-Identifier: GPL-3.0-or-later
// varnelio-cli student-page: an exercise as one HTML page for the students, the
// same page the teacher's window writes.
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "cli/file_identity.h"
#include "core/exercise/exercise_file.h"
#include "core/page/student_page.h"

namespace varnelio::cli {
namespace {

// The folder of the installed data, where the page's template lies beside the
// dictionaries: <folder of the executable>/../share/varnelio.
std::string dataDirOfProgram(const char* argv0) {
  // readlink writes no terminating zero and returns how many bytes it put in the buffer, so the
  // string is cut to exactly n bytes; the 4096 bytes only bound the path's length.
  std::string exe(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size());
  // When readlink fails (it returns -1) or reports nothing, the path the program was started by,
  // argv0, is used instead.
  if (n > 0) exe.resize(static_cast<std::size_t>(n));
  else exe = argv0;
  const auto slash = exe.find_last_of('/');
  // For example, /usr/bin/varnelio-cli gives /usr/bin/../share/varnelio, and a bare name with no
  // slash gives ./../share/varnelio, which is relative to the working directory.
  return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/../share/varnelio";
}

}  // namespace

int studentPageCommand(const std::string& command, int argc, char** argv) {
  std::vector<std::string> positional;
  bool withCorrection = false, optionsEnded = false;
  // After "--" every argument is an operand, even one starting with '-'; a lone "-" is always an
  // operand, because only arguments longer than one byte that start with '-' count as options.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--") optionsEnded = true;
    else if (!optionsEnded && arg == "--with-correction") {
      // Giving the option twice is refused, not ignored.
      if (withCorrection) return usageError("option donn\xC3\xA9" "e deux fois : --with-correction");
      withCorrection = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return usageError("option inconnue : " + std::string(arg));
    } else {
      positional.emplace_back(arg);
    }
  }
  // Exactly two operands are required: the exercise to read, then the HTML page to write.
  if (positional.size() != 2)
    return usageError("nombre d'arguments incorrect pour " + command + " (attendu : EXERCICE PAGE.html)");
  // This is checked before anything is read, so writing the page can never replace the exercise it
  // is made from.
  if (nameTheSameFile(positional[1], positional[0]))
    return usageError("le fichier de sortie est le fichier lu : " + positional[1]);
  auto read = readExerciseFile(positional[0]);
  if (auto* err = std::get_if<FileError>(&read)) return readFailure(*err);
  // The template is found from where the executable lies, not from the working directory; any
  // problem writing the page is printed and ends the command with kFileFailure.
  if (auto problem = writeStudentPage(dataDirOfProgram(argv[0]), std::get<Exercise>(read), withCorrection,
                                      positional[1])) {
    printError(problem->message());
    return kFileFailure;
  }
  return kOk;
}

}  // namespace varnelio::cli
