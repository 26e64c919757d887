// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an analysis file is an analysis of. The file records neither its kind nor
// its text (its 369-byte records stay as peers and old files have them), so both
// are inferred: the kind from the analysis codes of its labels ("[AC00C]" is an
// accusative singular), the text from how many of its rows name, at their sentence
// number, a form that is a candidate of that kind in the text. The windows ask
// before showing a file of another kind or text; the command line warns.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/analysis/analysis_kind.h"
#include "core/analysis/candidate_grid.h"
#include "core/document/session_message.h"
#include "core/document/session_opening.h"
#include "core/text/sentence_table.h"

namespace varnelio {

struct AnalysisFileIdentity {
  std::size_t rows = 0;
  // The kind most of its labels are of (the kind asked wins a tie); none when no
  // row holds a label of any kind.
  std::optional<KindId> kind;
  std::size_t labelledRows = 0;  // rows holding a label of that kind
  // Rows whose form is a candidate, of the file's kind (without labels, of the
  // kind that gives most), of the sentence they name.
  std::size_t matchingRows = 0;
};

AnalysisFileIdentity identifyAnalysisFile(const CandidateGrid& rows, const SentenceTable& text, KindId asked);

// What to ask before a file is shown as an analysis of `asked` against its text.
struct IdentityQuestion {
  enum class About { Kind, Text };
  About about;
  std::string text;             // UTF-8: "Ce fichier contient des analyses de l'accusatif singulier."
  std::optional<KindId> kind;   // About::Kind: the file's own kind
};
// What to ask, in order: about the kind when its labels are of another kind than
// the one asked, about the text when fewer than half its rows match it. Nothing
// for a file of the right kind (or without labels) made on this text.
std::vector<IdentityQuestion> identityQuestions(const AnalysisFileIdentity& identity, KindId asked,
                                               const std::string& textName);

// Reads the analysis file and the text of a SavedAnalysis and identifies the file;
// none when either cannot be read (opening it says why).
std::optional<AnalysisFileIdentity> identifySavedAnalysis(const SavedAnalysis& source);

}  // namespace varnelio
