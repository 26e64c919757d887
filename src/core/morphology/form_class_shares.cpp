// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/form_class_shares.h"

#include <algorithm>

namespace varnelio {

namespace {

// The row of the case and number table.
int caseRow(PartOfSpeech partOfSpeech) {
  // Pronouns, numerals and any other part share row 2. The Verb row only ever gets participles,
  // because the constructor skips a verb's other forms.
  switch (partOfSpeech) {
    case PartOfSpeech::Noun: return 0;
    case PartOfSpeech::Adjective: return 1;
    case PartOfSpeech::Verb: return 3;
    default: return 2;
  }
}

// Only Plural takes column 1. A missing number never reaches the table, since both callers set it
// aside first.
int numberColumn(GrammaticalNumber n) { return n == GrammaticalNumber::Plural ? 1 : 0; }

}  // namespace

FormClassShares::FormClassShares(FormClassCounts counts) : counts_(std::move(counts)) {
  for (const auto& c : counts_.classes) tokensByClass_[{c.partOfSpeech, featureBytes(c.features)}] = c.tokens;
  // Each row's counts by case and number, as a share of the row's mean.
  std::array<double, 4> sums{};
  for (const auto& c : counts_.classes) {
    const MorphologyFeatures& m = c.features;
    if (m.grammaticalCase == GrammaticalCase::None || m.number == GrammaticalNumber::None) continue;
    if (c.partOfSpeech == PartOfSpeech::Verb && m.kind != FormKind::Participle) continue;
    const int row = caseRow(c.partOfSpeech);
    // Case is stored minus 1 because classes without a case were skipped above, leaving the seven
    // cases at indices 0 to 6.
    caseTable_[row][static_cast<int>(m.grammaticalCase) - 1][numberColumn(m.number)] += c.tokens;
    sums[row] += c.tokens;
  }
  for (int row = 0; row < 4; ++row)
    for (auto& byCase : caseTable_[row])
      for (double& cell : byCase)
        cell = sums[row] > 0 ? std::max(cell, form_class_tuning::kUnseenTokens) * 14 / sums[row] : 1.0;
}

std::uint32_t FormClassShares::totalOf(PartOfSpeech partOfSpeech) const {
  for (const auto& t : counts_.totals)
    if (t.partOfSpeech == partOfSpeech) return t.tokens;
  return 0;
}

double FormClassShares::formClassShare(PartOfSpeech partOfSpeech, const MorphologyFeatures& m) const {
  using namespace form_class_tuning;
  if (m.kind == FormKind::Adverb) return m.degree == Degree::Positive ? kPositiveAdverb : kComparedAdverb;
  const std::uint32_t total = totalOf(partOfSpeech);
  // A part with no total, for instance when no counts were given, makes every form as common as
  // any other.
  if (total == 0 || m.kind == FormKind::Invariable || m.kind == FormKind::None) return 1.0;
  const auto found = tokensByClass_.find({partOfSpeech, featureBytes(m)});
  // For example, "Noun … Ablative Plural … 1078" against the total "Noun 25058" gives about 0.043.
  const double tokens = found == tokensByClass_.end() ? kUnseenTokens : std::max<double>(found->second, kUnseenTokens);
  return tokens / total;
}

double FormClassShares::caseNumberShare(PartOfSpeech partOfSpeech, GrammaticalCase c, GrammaticalNumber n) const {
  if (c == GrammaticalCase::None || n == GrammaticalNumber::None) return 1.0;
  return caseTable_[caseRow(partOfSpeech)][static_cast<int>(c) - 1][numberColumn(n)];
}

}  // namespace varnelio
