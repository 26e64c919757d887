// SPDX-License-Identifier: GPL-3.0-or-later
// teacher_rejudging_timing [megabytes | text file] [kind] [answers]
// What the teacher's answers cost once a whole book is pre-analysed, in the core
// as the window runs it: the pre-analysis's judgements kept and grouped by form
// (once, with the pre-analysis), then answers spread over the grid, each a
// validation or a deletion that judges the open rows of its form again in its own
// step, each taken back after. Prints the time of the keeping and of an answer
// (mean and slowest), and how many proposals the answers moved.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_corpus.h"
#include "core/document/analysis_session.h"
#include "core/files/source_file.h"
#include "core/morphology/latin_data.h"
#include "core/morphology/pre_analysis.h"

namespace {

using namespace varnelio;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string given = argc > 1 ? argv[1] : "10";
  const std::string kindName = argc > 2 ? argv[2] : "acc-sg";
  const std::size_t answers = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 200;
  const auto id = kindFromCliName(kindName);
  if (!id) {
    std::fprintf(stderr, "unknown kind %s\n", kindName.c_str());
    return 1;
  }
  const AnalysisKind& kind = analysisKind(*id);

  std::string text;
  if (auto read = readSourceText(given); std::holds_alternative<std::string>(read)) {
    text = std::move(std::get<std::string>(read));
  } else {
    const std::size_t bytes = std::strtoul(given.c_str(), nullptr, 10) * 1000 * 1000;
    const std::string& corpus = bench::wholeCorpus();
    if (corpus.empty()) {
      std::fprintf(stderr, "no corpus\n");
      return 1;
    }
    while (text.size() < bytes) text.append(corpus, 0, std::min(corpus.size(), bytes - text.size()));
  }
  const double textMegabytes = static_cast<double>(text.size()) / 1e6;

  LatinData data(VARNELIO_DATA_DIR);
  const auto* analyser = std::get_if<std::shared_ptr<const LatinAnalyser>>(&data.analyser());
  const auto* tagger = std::get_if<std::shared_ptr<const ContextualTagger>>(&data.tagger());
  const auto* nounJudge = std::get_if<std::shared_ptr<const NounJudge>>(&data.judge());
  if (!analyser || !tagger || !nounJudge) {
    std::fprintf(stderr, "the data of %s do not load\n", VARNELIO_DATA_DIR);
    return 1;
  }
  PreAnalyser judge(**analyser, **tagger, **nounJudge);
  AnalysisSession session(*id, Family::New);
  session.openScan(std::move(text), "bench.txt");

  RowJudgements judged;
  auto start = Clock::now();
  judgeRows(judge, session.sentences(), session.grid(), kind, judged, {});
  const double judging = secondsSince(start);
  start = Clock::now();
  session.startRejudging(*nounJudge, judged);
  const double keeping = secondsSince(start);
  PreAnalysisOutcome outcome;
  for (std::size_t r = 1; r <= judged.size(); ++r) {
    if (const auto p = proposalOf(judged, r)) outcome.proposals.emplace_back(r, p);
    else if (judged.found(r) && session.grid().analysis(r).empty()) outcome.falseRows.push_back(r);
  }
  session.applyPreAnalysis(outcome, 1, [] { return true; });
  const std::size_t rows = session.grid().candidateCount();
  struct : SessionListener {
    std::size_t changed = 0;
    void analysisChanged(std::size_t) override { ++changed; }
  } counter;
  session.addListener(&counter);

  // Answers spread evenly over the grid: every other one a validation with the
  // proposal's label (or "autre" when none), the others deletions.
  double total = 0, slowest = 0;
  std::size_t moved = 0;
  for (std::size_t i = 0; i < answers && rows > 0; ++i) {
    const std::size_t r = 1 + (i * 7919 % rows);
    const Proposal* p = session.grid().proposal(r);
    const std::string label = p && p->declension != 0 ? analysisLabel(kind, p->declension) : std::string("autre");
    counter.changed = 0;
    start = Clock::now();
    if (i % 2 == 0) session.validate(r, label);
    else session.deleteRow(r);
    const double t = secondsSince(start);
    total += t;
    slowest = std::max(slowest, t);
    moved += counter.changed - (i % 2 == 0 ? 1 : 0);  // a validation tells of its own row too
    session.undo();
  }
  std::printf("%s, %.1f MB text, %zu rows after the pre-analysis (judged in %.2f s)\n", kindName.c_str(), textMegabytes,
              rows, judging);
  std::printf("judgements kept and grouped by form: %.3f s\n", keeping);
  std::printf("%zu answers: %.3f ms each on average, %.3f ms the slowest; %zu proposals moved\n", answers,
              answers ? total * 1000 / static_cast<double>(answers) : 0.0, slowest * 1000, moved);
  return 0;
}
