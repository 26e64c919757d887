// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/analysis_file_identity.h"

#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "core/files/source_file.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

// Accusative singulars: Rosam, Aquam, Romam, Viam; in sentences 1, 2, 2, 3.
const std::string kAnalysedText = "Rosam vidi. Aquam et Romam amo. Viam facit.";
// A text with none of the forms the rows below name, so rows checked against it find no candidate.
const std::string kUnrelatedText = "Dominus venit. Servus currit. Puer ludit.";

// One row of a test analysis file: sentence number and form as text, and the label, where an empty
// label stands for a row with no analysis.
struct FileRow {
  const char* sentence;
  const char* form;
  const char* analysis;
};

// Rows are numbered 1, 2, 3… in the order given, and a row counts as analysed only when its
// label's first character is not the terminator, so the label must never be null.
CandidateGrid analysisFileOf(std::initializer_list<FileRow> rows) {
  CandidateGrid grid;
  std::uint32_t n = 0;
  for (const FileRow& r : rows) grid.appendRow(CandidateRow(++n, r.sentence, r.form, r.analysis, r.analysis[0] != '\0'));
  return grid;
}

// Windows-1252 labels of the first declension, in the form analysisLabel writes them; they differ
// in their case and number and in the code's last letter.
const char* const kAccSgLabel = "1 d\xE9" "cl. acc. sg. [AA00C]";
const char* const kDatPlLabel = "1 d\xE9" "cl. dat. pl. [AA00N]";

// The kind is the one most labels name, with a tie going to the kind asked, and is empty when no
// row is labelled. A row matches only when its form is a candidate in the sentence it names: in
// the last case Aquam is in sentence 2, not 3, so 1 of 2 rows match. Judging from these cases,
// half the rows is still taken for the same text, while 0 of 3 raises the question about another
// text.
TEST(AnalysisFileIdentity, KindFromTheLabelsTextFromTheMatchingRows) {
  // Each case gives the file, the text and kind asked, and the kind, matching count and question
  // texts expected back.
  const struct {
    const char* what;
    CandidateGrid file;
    const std::string* text;
    KindId asked;
    std::optional<KindId> kind;
    std::size_t matching;
    std::vector<std::string> questions;
  } cases[] = {
      {"right kind and text", analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", ""}, {"3", "Viam", kAccSgLabel}}), &kAnalysedText,
       KindId::AccSg, KindId::AccSg, 3, {}},
      {"another kind", analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", kAccSgLabel}, {"3", "Viam", ""}}), &kAnalysedText, KindId::DatPl,
       KindId::AccSg, 3, {"Ce fichier contient des analyses de l'accusatif singulier."}},
      {"another text", analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", kAccSgLabel}, {"3", "Viam", ""}}), &kUnrelatedText, KindId::AccSg,
       KindId::AccSg, 0,
       {"Sur les 3 lignes de ce fichier, 0 seulement (0 %) correspond \xC3\xA0 un candidat du texte \xC2\xAB t.txt "
        "\xC2\xBB : a-t-il \xC3\xA9t\xC3\xA9 fait sur un autre texte ?"}},
      {"no labels, only deletions made", analysisFileOf({{"1", "Rosam", ""}, {"2", "Romam", ""}}), &kAnalysedText, KindId::DatPl,
       std::nullopt, 2, {}},
      {"mixed: most labels decide, rows matched for that kind",
       analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", kAccSgLabel}, {"2", "Romam", kDatPlLabel}, {"3", "Viam", ""}}), &kAnalysedText,
       KindId::DatPl, KindId::AccSg, 4, {"Ce fichier contient des analyses de l'accusatif singulier."}},
      {"a tie goes to the kind asked", analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", kDatPlLabel}}), &kAnalysedText, KindId::DatPl,
       KindId::DatPl, 0,
       {"Sur les 2 lignes de ce fichier, 0 seulement (0 %) correspond \xC3\xA0 un candidat du texte \xC2\xAB t.txt "
        "\xC2\xBB : a-t-il \xC3\xA9t\xC3\xA9 fait sur un autre texte ?"}},
      {"half the rows match: the same text", analysisFileOf({{"1", "Rosam", ""}, {"3", "Aquam", ""}}), &kAnalysedText, KindId::AccSg,
       std::nullopt, 1, {}},
  };
  // SCOPED_TRACE adds the case's name to any failure it reports.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AnalysisFileIdentity identity = identifyAnalysisFile(c.file, SentenceTable(*c.text), c.asked);
    EXPECT_EQ(identity.rows, c.file.candidateCount());
    EXPECT_EQ(identity.kind, c.kind);
    EXPECT_EQ(identity.matchingRows, c.matching);
    std::vector<std::string> asked;
    // "t.txt" is only the name the question quotes for the text.
    for (const IdentityQuestion& q : identityQuestions(identity, c.asked, "t.txt")) asked.push_back(q.text);
    EXPECT_EQ(asked, c.questions);
  }
}

// identifySavedAnalysis reads both files from disk; the kind asked, NomPl, is overruled by the
// file's own accusative singular labels.
TEST(AnalysisFileIdentity, ReadsTheFileAndTheTextAndLeavesTheFileAsItWas) {
  testing::TempDir dir;
  const CandidateGrid file = analysisFileOf({{"1", "Rosam", kAccSgLabel}, {"2", "Aquam", ""}});
  // writeAnalysisFile gives a false value when it succeeds, so ASSERT_FALSE checks that the write
  // worked.
  ASSERT_FALSE(writeAnalysisFile(dir.file("a.DAT"), file));
  testing::writeBytes(dir.file("t.txt"), kAnalysedText);
  // The file's bytes before it is identified, compared afterwards to show the file is only read.
  const auto before = readWholeFile(dir.file("a.DAT"));
  const auto identity = identifySavedAnalysis({KindId::NomPl, dir.file("t.txt"), dir.file("a.DAT")});
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->kind, KindId::AccSg);
  EXPECT_EQ(identity->matchingRows, 2u);
  ASSERT_TRUE(std::holds_alternative<std::string>(before));
  EXPECT_EQ(std::get<std::string>(readWholeFile(dir.file("a.DAT"))), std::get<std::string>(before));  // read only
  // Two records of 369 bytes each and nothing after them, since no annex was written.
  EXPECT_EQ(std::get<std::string>(before).size(), 2u * 369u);
  // A missing analysis file or a missing text gives an empty result.
  EXPECT_FALSE(identifySavedAnalysis({KindId::NomPl, dir.file("t.txt"), dir.file("absent.DAT")}));
  EXPECT_FALSE(identifySavedAnalysis({KindId::NomPl, dir.file("absent.txt"), dir.file("a.DAT")}));
}

}  // namespace
}  // namespace varnelio
