// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_annex.h"

#include "core/analysis/analysis_record.h"
#include "core/files/fnv1a.h"
#include "core/files/little_endian.h"

namespace varnelio {
namespace {

constexpr std::string_view kSignature = "\x01VARNELIO ANNEXE\n";
constexpr std::string_view kEnd = "ANNEXEND";
constexpr std::uint32_t kVersion = 1;
// The tail is 20 bytes: the u32 length, the u64 hash and the 8-byte end marker.
constexpr std::size_t kTail = 4 + 8 + 8;  // length, hash, end

// The tag must be 4 bytes long, because readSections takes exactly 4 bytes as a tag; the payload
// follows its own u32 length.
void section(std::string& out, std::string_view tag, std::string_view payload) {
  out.append(tag);
  LittleEndianWriter w(out);
  w.u32(static_cast<std::uint32_t>(payload.size()));
  out.append(payload);
}

std::optional<std::vector<CandidateComment>> readComments(std::string_view payload) {
  LittleEndianReader r(payload);
  const std::uint32_t count = r.u32();
  // Each comment takes at least 20 bytes (an i64, two u32 lengths and a u32 occurrence), so a
  // count larger than the payload could hold is refused before any memory is reserved.
  if (!r.holds(count, 8 + 4 + 4 + 4)) return std::nullopt;
  std::vector<CandidateComment> comments;
  comments.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    CandidateComment c;
    c.sentence = r.i64();
    c.form = std::string(r.bytes());
    c.occurrence = r.u32();
    c.text = std::string(r.bytes());
    comments.push_back(std::move(c));
  }
  // Bytes left over after the last comment make the whole section invalid, just as a short read
  // does.
  if (!r.ok() || !r.atEnd()) return std::nullopt;
  return comments;
}

std::optional<AnalysisAnnex> readSections(std::string_view body) {
  LittleEndianReader r(body);
  // Version 0 is refused; every other version is read with these rules.
  if (r.u32() == 0 || !r.ok()) return std::nullopt;  // any later version only adds sections
  AnalysisAnnex annex;
  while (!r.atEnd()) {
    const std::string_view tag = r.raw(4);
    const std::string_view payload = r.bytes();
    if (!r.ok()) return std::nullopt;
    if (tag == "NAME") {
      annex.studentName = std::string(payload);
    } else if (tag == "EXID") {
      LittleEndianReader id(payload);
      annex.exerciseId = id.u64();
      if (!id.ok() || !id.atEnd()) return std::nullopt;
    } else if (tag == "EXTI") {
      annex.exerciseTitle = std::string(payload);
    } else if (tag == "NOTE") {
      auto comments = readComments(payload);
      if (!comments) return std::nullopt;
      // If a tag appears a second time, its section replaces the value the first one gave.
      annex.comments = std::move(*comments);
    }  // padding, or a section of a later version
  }
  return annex;
}

}  // namespace

// Empty fields are left out; an empty annex encodes as nothing at all, so such a file is records
// only, byte for byte.
std::string encodeAnalysisAnnex(const AnalysisAnnex& annex, std::uint64_t recordBytes) {
  if (annex.empty()) return {};
  std::string out(kSignature);
  LittleEndianWriter(out).u32(kVersion);
  if (!annex.studentName.empty()) section(out, "NAME", annex.studentName);
  if (annex.exerciseId) {
    std::string id;
    LittleEndianWriter(id).u64(*annex.exerciseId);
    section(out, "EXID", id);
  }
  if (!annex.exerciseTitle.empty()) section(out, "EXTI", annex.exerciseTitle);
  if (!annex.comments.empty()) {
    std::string payload;
    LittleEndianWriter w(payload);
    w.u32(static_cast<std::uint32_t>(annex.comments.size()));
    for (const CandidateComment& c : annex.comments) {
      w.i64(c.sentence);
      w.bytes(c.form);
      w.u32(c.occurrence);
      w.bytes(c.text);
    }
    section(out, "NOTE", payload);
  }
  // An empty padding section is 8 bytes; one more byte changes the remainder.
  if ((recordBytes + out.size() + kTail) % AnalysisRecord::kSize == 0) section(out, "PAD ", {});
  LittleEndianWriter w(out);
  // The length counts the tail too, so the reader finds the signature at the file's size minus
  // this length.
  w.u32(static_cast<std::uint32_t>(out.size() + kTail));
  // The hash covers everything written so far, the length field included, which is the same span
  // splitAnalysisAnnex hashes: from the start up to tailAt plus 4.
  w.u64(fnv1a(out));
  out.append(kEnd);
  return out;
}

AnnexedBytes splitAnalysisAnnex(std::string_view bytes) {
  AnnexedBytes split{bytes, std::nullopt};
  // If the bytes are too short to hold a signature, a version and a tail, or do not end with the
  // marker, they are all records.
  if (bytes.size() < kSignature.size() + 4 + kTail || !bytes.ends_with(kEnd)) return split;
  const std::size_t tailAt = bytes.size() - kTail;
  LittleEndianReader tail(bytes.substr(tailAt));
  const std::uint64_t length = tail.u32();
  const std::uint64_t hash = tail.u64();
  // The stored length is checked against the size before the subtraction, so start cannot wrap
  // below zero.
  if (length > bytes.size() || length < kSignature.size() + 4 + kTail) return split;
  const std::size_t start = bytes.size() - static_cast<std::size_t>(length);
  const std::string_view annexBytes = bytes.substr(start, tailAt - start);
  if (!annexBytes.starts_with(kSignature) || fnv1a(bytes.substr(start, tailAt + 4 - start)) != hash) return split;
  auto annex = readSections(annexBytes.substr(kSignature.size()));
  if (!annex) return split;
  // The records are narrowed only once the annex has fully parsed; after any failure above, all
  // the bytes stay records.
  split.records = bytes.substr(0, start);
  split.annex = std::move(annex);
  return split;
}

}  // namespace varnelio
