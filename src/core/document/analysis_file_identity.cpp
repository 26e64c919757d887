// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/analysis_file_identity.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "core/analysis/analysis_file.h"
#include "core/exercise/exercise.h"
#include "core/files/source_file.h"
#include "core/text/french_count.h"

namespace varnelio {

// Rows are numbered from 1. A row is counted once for each kind under which its analysis reads as
// a label.
AnalysisFileIdentity identifyAnalysisFile(const CandidateGrid& rows, const SentenceTable& text, KindId asked) {
  AnalysisFileIdentity identity;
  identity.rows = rows.candidateCount();
  std::array<std::size_t, kKindCount> labels{};
  for (std::size_t r = 1; r <= rows.candidateCount(); ++r)
    for (const AnalysisKind& kind : analysisKinds())
      if (readAnswer(rows.analysis(r), kind).shape == AnswerReading::Shape::Label)
        ++labels[static_cast<std::size_t>(kindByte(kind.id))];
  // The asked kind's count is the starting best, and only a strictly larger count replaces it, so
  // the asked kind wins a tie. With 5 labels asked and 5 of another kind, the asked kind stays;
  // with 6 of another kind, that kind is taken. With no labels at all, kind stays empty.
  std::size_t best = labels[static_cast<std::size_t>(kindByte(asked))];
  if (best > 0) identity.kind = asked;
  for (const AnalysisKind& kind : analysisKinds()) {
    const std::size_t n = labels[static_cast<std::size_t>(kindByte(kind.id))];
    if (n > best) {
      best = n;
      identity.kind = kind.id;
    }
  }
  identity.labelledRows = best;
  // The rows that match a candidate, by sentence and form, as a key is made: of
  // the file's kind, or, for a file without labels, of the kind it fits best.
  const auto matching = [&](KindId kind) {
    std::size_t unmatched = 0;
    keyFromGrid(Exercise(text, kind), rows, &unmatched);
    return identity.rows - std::min(unmatched, identity.rows);
  };
  if (identity.kind) {
    identity.matchingRows = matching(*identity.kind);
  } else {
    // Without labels, every kind is tried and the best match is kept; once every row matches, the
    // remaining kinds are not tried.
    for (const AnalysisKind& kind : analysisKinds())
      if (identity.matchingRows < identity.rows) identity.matchingRows = std::max(identity.matchingRows, matching(kind.id));
  }
  return identity;
}

std::vector<IdentityQuestion> identityQuestions(const AnalysisFileIdentity& identity, KindId asked,
                                               const std::string& textName) {
  std::vector<IdentityQuestion> questions;
  if (identity.kind && *identity.kind != asked) {
    const AnalysisKind& kind = analysisKind(*identity.kind);
    // "de l'accusatif singulier", "du nominatif pluriel".
    const bool vowel = kind.grammaticalCase == GrammaticalCase::Accusative ||
                       kind.grammaticalCase == GrammaticalCase::Ablative;
    questions.push_back({IdentityQuestion::About::Kind,
                         "Ce fichier contient des analyses " + std::string(vowel ? "de l'" : "du ") +
                             kindInWords(kind) + ".",
                         identity.kind});
  }
  // Asks only when fewer than half the rows match. With 3 of 7 rows matching, 6 < 7, so the
  // question is asked and the percentage rounds to (300 + 3) / 7 = 43.
  if (identity.rows > 0 && identity.matchingRows * 2 < identity.rows) {
    const std::size_t n = identity.matchingRows;
    const std::size_t percent = (n * 100 + identity.rows / 2) / identity.rows;
    questions.push_back({IdentityQuestion::About::Text,
                         "Sur les " + frenchCount(identity.rows) + " lignes de ce fichier, " + frenchCount(n) +
                             " seulement (" + std::to_string(percent) + " %) correspond" + (n >= 2 ? "ent" : "") +
                             " \xC3\xA0 un candidat du texte \xC2\xAB " + textName +
                             " \xC2\xBB : a-t-il \xC3\xA9t\xC3\xA9 fait sur un autre texte ?",
                         std::nullopt});
  }
  return questions;
}

// Returns none when either read gives an error instead of contents; no identification is attempted
// then.
std::optional<AnalysisFileIdentity> identifySavedAnalysis(const SavedAnalysis& source) {
  auto read = openAnalysisFile(source.analysisPath);
  auto* contents = std::get_if<AnalysisFileContents>(&read);
  if (!contents) return std::nullopt;
  const CandidateGrid* rows = &contents->grid;
  auto text = readSourceText(source.textPath);
  auto* bytes = std::get_if<std::string>(&text);
  if (!bytes) return std::nullopt;
  return identifyAnalysisFile(*rows, SentenceTable(std::move(*bytes)), source.kind);
}

}  // namespace varnelio
