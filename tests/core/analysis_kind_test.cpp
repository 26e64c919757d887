// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_kind.h"

#include <gtest/gtest.h>

#include <set>

namespace varnelio {
namespace {

// In menu order: the command-line name and the label of the third declension.
struct KindRow {
  KindId id;
  const char* cli;
  const char* label3;  // Windows-1252
};

// The rows are in the order analysisKinds() must give. Each label's code is "[AC00" plus the
// kind's own letter, C being the third declension's letter.
const KindRow kRows[] = {
    {KindId::NomSg, "nom-sg", "3 d\xE9" "cl. nom. sg. [AC00A]"}, {KindId::NomPl, "nom-pl", "3 d\xE9" "cl. nom. pl. [AC00J]"},
    {KindId::AccSg, "acc-sg", "3 d\xE9" "cl. acc. sg. [AC00C]"}, {KindId::AccPl, "acc-pl", "3 d\xE9" "cl. acc. pl. [AC00L]"},
    {KindId::GenSg, "gen-sg", "3 d\xE9" "cl. g\xE9n. sg. [AC00D]"},
    {KindId::GenPl, "gen-pl", "3 d\xE9" "cl. g\xE9n. pl. [AC00M]"},
    {KindId::DatSg, "dat-sg", "3 d\xE9" "cl. dat. sg. [AC00E]"}, {KindId::DatPl, "dat-pl", "3 d\xE9" "cl. dat. pl. [AC00N]"},
    {KindId::AblSg, "abl-sg", "3 d\xE9" "cl. abl. sg. [AC00F]"}, {KindId::AblPl, "abl-pl", "3 d\xE9" "cl. abl. pl. [AC00O]"},
};

// Each kind is found again by its command-line name, and labels its analyses with
// its own case and number; no two kinds share a name or a letter.
TEST(AnalysisKind, TheTenKindsInMenuOrderEachFoundByItsNameWithItsOwnLabels) {
  // The kinds are compared row by row by index, so a change in their order fails here as well as a
  // change in their content.
  ASSERT_EQ(analysisKinds().size(), std::size(kRows));
  std::set<std::string_view> names;
  std::set<char> letters;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const KindRow& e = kRows[i];
    const AnalysisKind& k = analysisKinds()[i];
    SCOPED_TRACE(e.cli);
    EXPECT_EQ(k.id, e.id);
    // analysisKind must return the very element of analysisKinds(), checked by address, not an
    // equal copy.
    EXPECT_EQ(&analysisKind(e.id), &k);
    EXPECT_EQ(kindFromCliName(e.cli), e.id);
    EXPECT_EQ(analysisLabel(k, 3), e.label3);
    names.insert(k.cliName);
    letters.insert(k.caseNumberLetter);
  }
  // Because sets drop duplicates, a size equal to the row count shows every name and every letter
  // is distinct.
  EXPECT_EQ(names.size(), std::size(kRows));
  EXPECT_EQ(letters.size(), std::size(kRows));
  // Names are matched exactly: an unknown name gives nothing, and so does a known name with a
  // capital letter.
  EXPECT_FALSE(kindFromCliName("acc-du").has_value());
  EXPECT_FALSE(kindFromCliName("Acc-sg").has_value());
}

// Each of the ten kinds is checked in all five declensions, 50 labels in all. Every label is 24
// bytes, with each accented letter one byte in Windows-1252, and ends with its code.
TEST(AnalysisKind, LabelsAreTwentyFourCharactersWithTheDeclensionLetter) {
  std::set<std::string> all;
  for (const AnalysisKind& k : analysisKinds())
    for (int d = 1; d <= 5; ++d) {
      const std::string label = analysisLabel(k, d);
      EXPECT_EQ(label.size(), 24u) << label;
      // The declension becomes a letter: 'A' + d - 1 gives A for 1 and D for 4, as in "[AD00J]".
      EXPECT_EQ(analysisCode(k, d), std::string("[A") + char('A' + d - 1) + "00" + k.caseNumberLetter + "]");
      EXPECT_TRUE(label.ends_with(analysisCode(k, d)));
      all.insert(label);
    }
  // Fifty distinct labels show that no two pairs of kind and declension share a label.
  EXPECT_EQ(all.size(), 50u);
  EXPECT_EQ(analysisLabel(analysisKind(KindId::AccSg), 1), "1 d\xE9" "cl. acc. sg. [AA00C]");
  EXPECT_EQ(analysisLabel(analysisKind(KindId::AccSg), 5), "5 d\xE9" "cl. acc. sg. [AE00C]");
  EXPECT_EQ(analysisLabel(analysisKind(KindId::NomPl), 4), "4 d\xE9" "cl. nom. pl. [AD00J]");
  EXPECT_EQ(analysisLabel(analysisKind(KindId::AblSg), 1), "1 d\xE9" "cl. abl. sg. [AA00F]");
}

// One word and whether isCandidate must take it for the kind.
struct EndingCase {
  KindId kind;
  const char* word;
  bool candidate;
};

class EndingTest : public ::testing::TestWithParam<EndingCase> {};

// From the cases: endings are matched with their case, so ROSAM and rosA are not candidates. A
// word may be the ending alone (am, is), but m and bus are not candidates. -que is accepted after
// rosam and regem for the accusative singular, yet rosaeque is refused for the genitive singular.
TEST_P(EndingTest, MatchesExactlyTheEndingsOfEitherStage) {
  EXPECT_EQ(isCandidate(GetParam().word, analysisKind(GetParam().kind)), GetParam().candidate) << GetParam().word;
}

INSTANTIATE_TEST_SUITE_P(
    Words, EndingTest,
    ::testing::Values(
        EndingCase{KindId::AccSg, "rosam", true}, EndingCase{KindId::AccSg, "Romam", true},
        EndingCase{KindId::AccSg, "nomen", true}, EndingCase{KindId::AccSg, "rosamque", true},
        EndingCase{KindId::AccSg, "regemque", true}, EndingCase{KindId::AccSg, "ROSAM", false},
        EndingCase{KindId::AccSg, "rosasque", false}, EndingCase{KindId::AccSg, "am", true},
        EndingCase{KindId::AccSg, "m", false}, EndingCase{KindId::GenSg, "rosaeque", false},
        EndingCase{KindId::GenSg, "rosae", true}, EndingCase{KindId::GenSg, "is", true},
        EndingCase{KindId::GenPl, "templum", true}, EndingCase{KindId::GenPl, "rosarum", true},
        EndingCase{KindId::GenPl, "manuum", true}, EndingCase{KindId::GenPl, "rosa", false},
        EndingCase{KindId::AblSg, "rosa", true}, EndingCase{KindId::AblSg, "manu", true},
        EndingCase{KindId::AblSg, "rege", true}, EndingCase{KindId::AblSg, "domino", true},
        EndingCase{KindId::AblSg, "civi", true}, EndingCase{KindId::AblSg, "rosA", false},
        EndingCase{KindId::AblSg, "rosam", false}, EndingCase{KindId::AblSg, "pot\xE9", false},
        EndingCase{KindId::DatPl, "rebus", true}, EndingCase{KindId::DatPl, "rosis", true},
        EndingCase{KindId::DatPl, "bus", false}, EndingCase{KindId::AblPl, "regibus", true},
        EndingCase{KindId::NomSg, "rosa", true}, EndingCase{KindId::NomSg, "rosae", true},
        EndingCase{KindId::NomSg, "rosam", false}, EndingCase{KindId::NomPl, "domini", true},
        EndingCase{KindId::NomPl, "rosas", false}, EndingCase{KindId::AccPl, "dominos", true},
        EndingCase{KindId::AccPl, "Puella", true}, EndingCase{KindId::DatSg, "domino", true},
        EndingCase{KindId::DatSg, "fructui", true}, EndingCase{KindId::DatSg, "rosa", false}));

// The two kinds must agree on every word, on non-candidates such as bus and ibu as much as on
// candidates.
TEST(AnalysisKind, DativeAndAblativePluralFindTheSameWords) {
  for (const char* w : {"is", "rosis", "rebus", "regibus", "bus", "rosa", "ibu"})
    EXPECT_EQ(isCandidate(w, analysisKind(KindId::DatPl)), isCandidate(w, analysisKind(KindId::AblPl))) << w;
}

TEST(AnalysisKind, EachKindsCaseHasItsLabelAndItsPlaceAmongTheFiveCases) {
  // The kinds come two by two, singular then plural, in the order of caseIndex;
  // each kind's label begins with its case's label.
  for (std::size_t k = 0; k < analysisKinds().size(); ++k) {
    const AnalysisKind& kind = analysisKinds()[k];
    // k / 2 gives 0, 0, 1, 1 and so on: both nominatives have index 0 and the ablative plural, k =
    // 9, has index 4.
    EXPECT_EQ(caseIndex(kind.grammaticalCase), static_cast<int>(k / 2)) << kind.cliName;
    EXPECT_TRUE(kind.labelPart.starts_with(std::string(caseLabel(kind.grammaticalCase)) + " ")) << kind.cliName;
  }
  // Cases outside the five have index -1, though the vocative and locative still have labels.
  for (const GrammaticalCase c : {GrammaticalCase::None, GrammaticalCase::Vocative, GrammaticalCase::Locative})
    EXPECT_EQ(caseIndex(c), -1);
  EXPECT_EQ(caseLabel(GrammaticalCase::Vocative), "voc.");
  EXPECT_EQ(caseLabel(GrammaticalCase::Locative), "loc.");
  EXPECT_EQ(caseLabel(GrammaticalCase::None), "");
  // A value outside the enumeration gives an empty label rather than failing.
  EXPECT_EQ(caseLabel(static_cast<GrammaticalCase>(99)), "");
}

}  // namespace
}  // namespace varnelio
