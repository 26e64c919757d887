// SPDX-License-Identifier: GPL-3.0-or-later
// The annex after an analysis file's records: read back whole, never read as
// records, and refused by a reader that knows no annex.
#include "core/analysis/analysis_annex.h"

#include <gtest/gtest.h>

#include "core/analysis/analysis_file.h"
#include "core/analysis/analysis_record.h"

namespace varnelio {
namespace {

CandidateGrid annexTestGrid(std::size_t rows) {
  CandidateGrid grid;
  for (std::size_t r = 1; r <= rows; ++r)
    grid.appendRow(CandidateRow(static_cast<std::int32_t>(r), "3", "rosam", "1 d\xE9" "cl.", true));
  return grid;
}

AnalysisAnnex namedCopy(std::string name) {
  AnalysisAnnex annex;
  annex.studentName = std::move(name);
  annex.exerciseId = 0x0123456789ABCDEFull;
  annex.exerciseTitle = "Les Helv\xC3\xA8tes";
  annex.comments = {{12, "Romam", 1, "attention : lieu"}};
  return annex;
}

TEST(AnalysisAnnex, FollowsTheRecordsAndComesBackWhateverTheirNumberAndItsLength) {
  for (std::size_t rows : {0u, 1u, 3u}) {
    const CandidateGrid grid = annexTestGrid(rows);
    const std::string records = encodeAnalysisFile(grid);
    // Names of every length: some would make the file a whole number of records
    // without the padding.
    for (std::size_t length = 0; length <= 400; ++length) {
      const AnalysisAnnex annex = namedCopy(std::string(length, 'a'));
      const std::string bytes = encodeAnalysisFile(grid, annex);
      ASSERT_EQ(bytes.substr(0, records.size()), records);
      ASSERT_NE(bytes.size() % AnalysisRecord::kSize, 0u) << rows << " " << length;
      const std::optional<AnalysisFileContents> read = decodeAnalysisContents(bytes);
      ASSERT_TRUE(read.has_value());
      ASSERT_EQ(read->annex, annex);
      ASSERT_EQ(read->grid.candidateCount(), rows);
    }
  }
  // Nothing to keep: the records alone, as every earlier file.
  EXPECT_EQ(encodeAnalysisFile(annexTestGrid(2), AnalysisAnnex{}), encodeAnalysisFile(annexTestGrid(2)));
}

TEST(AnalysisAnnex, ADamagedAnnexIsNoAnnexAndTheFileIsRefused) {
  const std::string records = encodeAnalysisFile(annexTestGrid(2));
  const std::string bytes = encodeAnalysisFile(annexTestGrid(2), namedCopy("Julie Martin"));
  // Any changed byte or a cut leaves no annex to take off, and the annex's
  // signature, read as a record, refuses the file, as a reader that knows no annex
  // refuses it.
  for (std::size_t at = records.size(); at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    const AnnexedBytes split = splitAnalysisAnnex(changed);
    ASSERT_FALSE(split.annex.has_value()) << at;
    ASSERT_FALSE(decodeAnalysisContents(changed).has_value()) << at;
  }
  // Cut after its first two bytes, which fall in a record's number, the rest of
  // the signature falls in its sentence number.
  for (std::size_t cut = records.size() + 3; cut < bytes.size(); ++cut)
    ASSERT_FALSE(decodeAnalysisContents(bytes.substr(0, cut)).has_value()) << cut;
}

}  // namespace
}  // namespace varnelio
