// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the parts a whole book goes through: cutting and scanning the text,
// the record codec of the analysis file, and the spreadsheet export.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/analysis/candidate_scan.h"
#include "core/analysis/analysis_file.h"
#include "core/analysis/analysis_record.h"
#include "core/document/session_opening.h"
#include "core/reports/spreadsheet_export.h"
#include "core/text/sentence_table.h"
#include "core/files/source_file.h"
#include "bench_corpus.h"

namespace {

using namespace varnelio;

// Every benchmark reads the text through this accessor. When bench::wholeCorpus() returns an empty
// string, the benchmarks that need the corpus skip instead of timing empty input.
const std::string& corpus() { return bench::wholeCorpus(); }

// Reports a missing corpus to the benchmark library as an error skip. It also tells the caller to
// return before its timing loop, so no iteration runs on empty text.
bool haveCorpus(benchmark::State& state) {
  if (corpus().empty()) state.SkipWithError("corpus not found");
  return !corpus().empty();
}

void BM_CutSentences(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  // forEachSentence gets an empty callback, so only the cutting is timed. DoNotOptimize keeps its
  // result from being discarded.
  for (auto _ : state) benchmark::DoNotOptimize(SentenceTable::forEachSentence(corpus(), {}));
  // Throughput is iterations times corpus bytes. For example, 50 iterations over a 2,000,000-byte
  // corpus report 100,000,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_CutSentences);

void BM_ScanText(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  // range(0) indexes analysisKinds(). The DenseRange registration covers 0 through kKindCount - 1,
  // giving one run per kind.
  const AnalysisKind& kind = analysisKinds()[static_cast<std::size_t>(state.range(0))];
  std::size_t found = 0;
  for (auto _ : state) {
    // Reset on each iteration so that the label after the loop reports the count of one pass, not
    // a sum over all iterations.
    found = 0;
    // Each sentence and its number go to scanCandidates, so cutting and scanning are timed
    // together as two nested steps.
    SentenceTable::forEachSentence(corpus(), [&](std::string_view s, std::int64_t n) {
      scanCandidates(s, n, kind, [&](std::string_view, std::int64_t) { ++found; });
    });
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
  // found holds the count from the last iteration.
  state.SetLabel(std::string(kind.cliName) + ", " + std::to_string(found) + " candidates");
}
BENCHMARK(BM_ScanText)->DenseRange(0, kKindCount - 1);

// The same candidates, the sentences cut and scanned in one pass, as a window and
// the command line scan a library.
void BM_ScanSentences(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  const AnalysisKind& kind = analysisKinds()[static_cast<std::size_t>(state.range(0))];
  // The view ends just after the last full stop, so scanSentences gets only complete sentences.
  // With no '.', rfind returns npos, npos + 1 wraps to 0, and the view is empty.
  const std::string_view sentences = std::string_view(corpus()).substr(0, corpus().rfind('.') + 1);
  std::size_t found = 0, stops = 0;
  for (auto _ : state) {
    found = stops = 0;
    // The first callback counts candidates and the second counts sentence boundaries, giving the
    // two numbers in the label.
    scanSentences(sentences, kind, [&](std::string_view) { ++found; }, [&](std::size_t) { ++stops; });
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
  state.SetLabel(std::string(kind.cliName) + ", " + std::to_string(found) + " candidates, " + std::to_string(stops) +
                 " sentences");
}
BENCHMARK(BM_ScanSentences)->DenseRange(0, kKindCount - 1);

void BM_CountSentenceCandidates(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  const AnalysisKind& kind = analysisKinds()[static_cast<std::size_t>(state.range(0))];
  const std::string_view sentences = std::string_view(corpus()).substr(0, corpus().rfind('.') + 1);
  std::size_t found = 0, stops = 0;
  for (auto _ : state) {
    stops = 0;
    // The candidate count comes back as the return value, so only stops needs resetting by hand.
    found = countSentenceCandidates(sentences, kind, [&](std::size_t, std::uint64_t) { ++stops; });
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
  state.SetLabel(std::string(kind.cliName) + ", " + std::to_string(found) + " candidates, " + std::to_string(stops) +
                 " sentences");
}
BENCHMARK(BM_CountSentenceCandidates)->DenseRange(0, kKindCount - 1);

void BM_ScanIntoGrid(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  for (auto _ : state) {
    // A fresh grid on each iteration keeps candidates from piling up across passes.
    CandidateGrid grid;
    scanIntoGrid(corpus(), analysisKind(KindId::AccSg), grid);
    benchmark::DoNotOptimize(grid.candidateCount());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus().size()));
}
BENCHMARK(BM_ScanIntoGrid);

CandidateGrid sampleGrid() {
  CandidateGrid grid;
  scanIntoGrid(corpus(), analysisKind(KindId::AccSg), grid);
  // Every third candidate from row 1 (rows 1, 4, 7, …) gets an analysis label. The grids timed
  // below therefore hold a mix of labelled and untouched rows.
  for (std::size_t r = 1; r <= grid.candidateCount(); r += 3) grid.validate(r, "1 d\xE9" "cl. acc. sg. [AA00C]");
  return grid;
}

void BM_RecordEncode(benchmark::State& state) {
  // A fixed row makes the encoding cost independent of the corpus, so this benchmark needs no
  // corpus check.
  const CandidateRow row{1234, "567", "aquam", "1 d\xE9" "cl. acc. sg. [AA00C]", true};
  for (auto _ : state) benchmark::DoNotOptimize(recordFromRow(row).encode());
  // Each encode counts as one record of AnalysisRecord::kSize bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AnalysisRecord::kSize));
}
BENCHMARK(BM_RecordEncode);

void BM_RecordDecode(benchmark::State& state) {
  const auto bytes = recordFromRow({1234, "567", "aquam", "1 d\xE9" "cl. acc. sg. [AA00C]", true}).encode();
  // The bytes are encoded once outside the loop, so only decoding and the conversion back to a row
  // are timed.
  for (auto _ : state) benchmark::DoNotOptimize(rowFromRecord(AnalysisRecord::decode({bytes.data(), bytes.size()}), 1234));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * AnalysisRecord::kSize));
}
BENCHMARK(BM_RecordDecode);

void BM_AnalysisFileRoundTrip(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  // The grid is built once before timing, so the scan stays out of the round-trip cost.
  const CandidateGrid grid = sampleGrid();
  for (auto _ : state) {
    const std::string bytes = encodeAnalysisFile(grid);
    benchmark::DoNotOptimize(decodeAnalysisFile(bytes).candidateCount());
  }
  // Items are candidates, so the rate reads as candidates per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * grid.candidateCount()));
}
BENCHMARK(BM_AnalysisFileRoundTrip);

void BM_SpreadsheetExport(benchmark::State& state) {
  if (!haveCorpus(state)) return;
  const CandidateGrid grid = sampleGrid();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string bytes = encodeSpreadsheet(grid);
    // The last output length is kept for bytes processed, since the spreadsheet's size is known
    // only after encoding.
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * grid.candidateCount()));
}
BENCHMARK(BM_SpreadsheetExport);

}  // namespace

// A new analysis of Caesar's Bellum Gallicum opened as a window opens it: the text
// read, cut and scanned into the session's grid.
void BM_SessionOpenedOnCaesar(benchmark::State& state) {
  const std::string path = std::string(VARNELIO_CORPUS_DIR) + "/caesar-bellum-gallicum.txt";
  // The argument was registered as a KindId cast to int and is cast back here.
  const auto kind = static_cast<varnelio::KindId>(state.range(0));
  for (auto _ : state) {
    varnelio::OpenOutcome outcome = varnelio::openSession(varnelio::NewAnalysis{kind, path});
    auto* opened = std::get_if<varnelio::OpenedSession>(&outcome);
    // When openSession yields no OpenedSession, the benchmark skips with an error and returns from
    // inside the loop.
    if (!opened) return state.SkipWithError("corpus not found");
    benchmark::DoNotOptimize(opened->session->grid().candidateCount());
  }
}
// Two runs, one per kind, reported in milliseconds because each iteration opens a whole book.
BENCHMARK(BM_SessionOpenedOnCaesar)->Arg(static_cast<int>(varnelio::KindId::AccSg))->Arg(static_cast<int>(varnelio::KindId::NomSg))->Unit(benchmark::kMillisecond);
