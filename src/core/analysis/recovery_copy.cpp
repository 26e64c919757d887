// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/recovery_copy.h"

#include <iterator>

#include <optional>

#include "core/files/fnv1a.h"
#include "core/files/little_endian.h"

namespace varnelio {
namespace {

// A proposal's level as copies store it, frozen: by byte, the level.
constexpr JudgementLevel kProposalLevels[] = {JudgementLevel::Sure, JudgementLevel::Probable, JudgementLevel::Doubtful};

// Finds the level's index in the frozen table by a linear search, so Sure gives 0, Probable 1 and
// Doubtful 2 whatever the enum's own numbering (where Sure is 3).
std::uint8_t proposalLevelByte(JudgementLevel level) {
  for (std::uint8_t b = 0; b < std::size(kProposalLevels); ++b)
    if (kProposalLevels[b] == level) return b;
  return 2;  // never stored: a proposal is never "faux"
}

constexpr std::string_view kMagic = "Varnelio recovery copy\n";
// Version 1 named the window a copy came from; version 2 names its kind and family.
// A copy of another version is left for the program that wrote it.
constexpr std::uint32_t kFormatVersion = 2;

}  // namespace

// One hash serves twice: for the source text recorded in the header, and for the check value that
// ends every copy.
std::uint64_t textFingerprint(std::string_view text) { return fnv1a(text); }

// Writes the magic text, the version, the header, then five sections (deleted places, text rows,
// analyses, aligned rows, proposals), each a u32 count followed by its entries. decodeRecoveryCopy
// reads them back in exactly this order, so a field added here must be added there at the same
// place.
std::string encodeRecoveryCopy(const RecoveryHeader& header, const CandidateGrid::Edits& edits) {
  std::string out(kMagic);
  LittleEndianWriter w(out);
  w.u32(kFormatVersion);
  w.u8(kindByte(header.kind));
  w.u8(static_cast<std::uint8_t>(header.family));
  w.bytes(header.sourcePath);
  w.u64(header.sourceFingerprint);
  w.u64(header.sourceSize);
  w.bytes(header.analysisPath);
  w.i64(header.copiedAt);
  w.u8(edits.scanned ? 1 : 0);
  w.u32(edits.sourceCount);
  w.u32(static_cast<std::uint32_t>(edits.deleted.size()));
  for (const std::uint32_t d : edits.deleted) w.u32(d);
  w.u32(static_cast<std::uint32_t>(edits.textRows.size()));
  for (const CandidateGrid::TextRow& row : edits.textRows) {
    w.i32(row.number);
    w.bytes(row.sentence);
    w.bytes(row.form);
  }
  w.u32(static_cast<std::uint32_t>(edits.analyses.size()));
  for (const auto& [index, text] : edits.analyses) {
    w.u32(index);
    w.bytes(text);
  }
  w.u32(static_cast<std::uint32_t>(edits.aligned.size()));
  for (const std::uint32_t a : edits.aligned) w.u32(a);
  w.u32(static_cast<std::uint32_t>(edits.proposals.size()));
  for (const auto& [index, p] : edits.proposals) {
    w.u32(index);
    w.u8(p.declension);
    w.u8(proposalLevelByte(p.level));
    w.u8(p.confidence);
  }
  // The fingerprint of all that precedes: a copy cut short or changed is refused.
  w.u64(textFingerprint(out));
  return out;
}

// The version is read before the fingerprint is checked, so that a copy of another version is
// reported as OtherVersion rather than Damaged even when its bytes follow another layout.
std::variant<RecoveryCopy, RecoveryCopyError> decodeRecoveryCopy(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return RecoveryCopyError::Damaged;
  LittleEndianReader r(bytes.substr(kMagic.size()));
  const std::uint32_t version = r.u32();
  if (!r.ok()) return RecoveryCopyError::Damaged;
  if (version != kFormatVersion) return RecoveryCopyError::OtherVersion;
  // The last 8 bytes hold the fingerprint of everything before them, magic included; a copy cut
  // short or with one byte changed no longer matches and is refused as Damaged.
  if (bytes.size() < kMagic.size() + 8 ||
      textFingerprint(bytes.substr(0, bytes.size() - 8)) !=
          LittleEndianReader(bytes.substr(bytes.size() - 8)).u64())
    return RecoveryCopyError::Damaged;
  RecoveryCopy copy;
  RecoveryHeader& h = copy.header;
  const std::uint8_t kind = r.u8();
  const std::uint8_t family = r.u8();
  // The kind byte must name a known kind, and the family byte may not go past Family::Existing;
  // anything else is treated as damage.
  if (!kindOfByte(kind) || family > static_cast<std::uint8_t>(Family::Existing)) return RecoveryCopyError::Damaged;
  h.kind = *kindOfByte(kind);
  h.family = static_cast<Family>(family);
  h.sourcePath = r.bytes();
  h.sourceFingerprint = r.u64();
  h.sourceSize = r.u64();
  h.analysisPath = r.bytes();
  h.copiedAt = r.i64();
  CandidateGrid::Edits& e = copy.edits;
  e.scanned = r.u8() != 0;
  e.sourceCount = r.u32();
  // Counts are checked against the bytes left before anything is reserved, so that
  // a damaged count cannot ask for gigabytes.
  const auto count = [&r](std::size_t leastBytesEach) -> std::optional<std::uint32_t> {
    const std::uint32_t n = r.u32();
    if (!r.ok() || n > r.remaining() / leastBytesEach) return std::nullopt;
    return n;
  };
  std::optional<std::uint32_t> n = count(4);
  if (!n) return RecoveryCopyError::Damaged;
  e.deleted.reserve(*n);
  // Single reads are not checked one by one; a read past the end shows up in r.ok() at the end.
  for (std::uint32_t i = 0; i < *n; ++i) e.deleted.push_back(r.u32());
  if (!(n = count(12))) return RecoveryCopyError::Damaged;
  e.textRows.reserve(*n);
  for (std::uint32_t i = 0; i < *n; ++i) {
    CandidateGrid::TextRow row;
    row.number = r.i32();
    row.sentence = r.bytes();
    row.form = r.bytes();
    e.textRows.push_back(std::move(row));
  }
  if (!(n = count(8))) return RecoveryCopyError::Damaged;
  e.analyses.reserve(*n);
  for (std::uint32_t i = 0; i < *n; ++i) {
    const std::uint32_t index = r.u32();
    e.analyses.emplace_back(index, std::string(r.bytes()));
  }
  if (!(n = count(4))) return RecoveryCopyError::Damaged;
  e.aligned.reserve(*n);
  for (std::uint32_t i = 0; i < *n; ++i) e.aligned.push_back(r.u32());
  // A proposal entry takes 7 bytes: a 4-byte index and three single bytes.
  if (!(n = count(7))) return RecoveryCopyError::Damaged;
  e.proposals.reserve(*n);
  for (std::uint32_t i = 0; i < *n; ++i) {
    const std::uint32_t index = r.u32();
    Proposal p;
    p.declension = r.u8();
    const std::uint8_t level = r.u8();
    p.confidence = r.u8();
    // The level byte must index the frozen table (0 to 2), and the confidence may not exceed 100.
    if (level >= std::size(kProposalLevels) || p.confidence > 100) return RecoveryCopyError::Damaged;
    p.level = kProposalLevels[level];
    e.proposals.emplace_back(index, p);
  }
  // Skips the fingerprint, which was checked above. The reader must then be exactly at the end, so
  // counts that do not match the bytes that follow are refused.
  r.u64();
  if (!r.ok() || !r.atEnd()) return RecoveryCopyError::Damaged;
  return copy;
}

}  // namespace varnelio
