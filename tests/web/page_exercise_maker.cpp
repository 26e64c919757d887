// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the exercises the student's page is tried on, as a teacher's window would:
// a text, a teacher's analysis file, then the exercise through varnelio-cli.
//
//   page_exercise_maker small DIR
//       texte.txt and prof.DAT: six accusative singular candidates, rosam, aquam,
//       hominem and dominum nouns, Illum not one, Templum left without an
//       answer; dominum's sentence, the sixth, is left out of the passage.
//   page_exercise_maker label-all SOURCE ANALYSE
//       ANALYSE: every accusative singular candidate of SOURCE labelled as a noun
//       of the first declension (what the key says does not change the page's
//       size or speed).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "core/analysis/analysis_file.h"
#include "core/analysis/candidate_scan.h"
#include "core/files/atomic_file.h"
#include "core/files/source_file.h"

using namespace varnelio;

namespace {

int write(const std::string& dir, const std::string& text, CandidateGrid& grid) {
  if (writeFileAtomically(dir + "/texte.txt", text) || writeAnalysisFile(dir + "/prof.DAT", grid)) {
    std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const AnalysisKind& kind = analysisKind(KindId::AccSg);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "small" && argc == 3) {
    const std::string text =
        "Puella rosam amat. Nautae aquam dant <b>ecce</b>. Illum video. Templum. Caesar hominem laudat. "
        "Dominum video.";
    CandidateGrid grid;
    cutAndScan(text, kind, grid);
    grid.validate(1, analysisLabel(kind, 1));
    grid.validate(2, analysisLabel(kind, 1));
    grid.validate(3, "pronom");
    grid.validate(5, analysisLabel(kind, 3));
    grid.validate(6, analysisLabel(kind, 2));
    return write(argv[2], text, grid);
  }
  if (mode == "label-all" && argc == 4) {
    auto read = readSourceText(argv[2]);
    if (auto* error = std::get_if<FileError>(&read)) {
      std::fprintf(stderr, "%s: %s\n", error->path.c_str(), error->reason.c_str());
      return 1;
    }
    CandidateGrid grid;
    cutAndScan(std::move(std::get<std::string>(read)), kind, grid);
    for (std::size_t r = 1; r <= grid.candidateCount(); ++r) grid.validate(r, analysisLabel(kind, 1));
    if (writeAnalysisFile(argv[3], grid)) return 1;
    return 0;
  }
  std::fprintf(stderr, "usage: page_exercise_maker small DIR | label-all SOURCE ANALYSE\n");
  return 2;
}
