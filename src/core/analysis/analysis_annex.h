// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an analysis file may carry after its records: a student's name and the
// exercise a copy answers, and the teacher's comments on candidates. The records
// stay exactly as they were, so an old copy still opens and grades; the annex
// follows them:
//
//   "\x01VARNELIO ANNEXE\n"  17 bytes: read as a record's start, its sentence
//                            number "ARNELIO" is no number, so a reader that knows
//                            no annex refuses the file rather than misread it
//   u32 version 1
//   sections, each: a 4-byte ASCII tag, a u32 length, that many bytes
//     "NAME"  the student's name, UTF-8
//     "EXID"  u64: the identity of the exercise the copy answers
//     "EXTI"  the exercise's title, UTF-8 (to name it in a refusal)
//     "NOTE"  u32 N, then N comments: i64 sentence, form (u32 length, bytes,
//             Windows-1252), u32 occurrence, text (u32 length, bytes, UTF-8)
//     "PAD "  padding, so that the file's length is never a whole number of
//             records (an older reader of copies then refuses it too)
//   u32 the annex's length, from its signature to its end
//   u64 the FNV-1a hash of the annex's bytes before it
//   "ANNEXEND"
// Integers are little-endian. A reader skips sections it does not know. An annex
// whose end, length or hash does not hold is no annex: the bytes are then read as
// records, as an older reader would, and refused for what they are.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnelio {

// A comment on a candidate, found again by its sentence, its form and how many
// candidates of that form come before it in the sentence: it survives deletions,
// reopenings and the making of an exercise, which count rows differently.
struct CandidateComment {
  std::int64_t sentence = 0;
  std::string form;              // Windows-1252
  std::uint32_t occurrence = 0;  // from 0
  std::string text;              // UTF-8
  bool operator==(const CandidateComment&) const = default;
};

struct AnalysisAnnex {
  std::string studentName;                  // UTF-8; empty: none
  std::optional<std::uint64_t> exerciseId;  // a copy of an exercise
  std::string exerciseTitle;                // UTF-8
  std::vector<CandidateComment> comments;
  bool empty() const { return studentName.empty() && !exerciseId && exerciseTitle.empty() && comments.empty(); }
  bool operator==(const AnalysisAnnex&) const = default;
};

// The annex's bytes, to follow records whose total length is recordBytes; none for
// an empty annex.
std::string encodeAnalysisAnnex(const AnalysisAnnex& annex, std::uint64_t recordBytes);

// The bytes of an analysis file parted into its records and its annex.
struct AnnexedBytes {
  std::string_view records;
  std::optional<AnalysisAnnex> annex;
};
// Any bytes: an annex is taken off the end when one is there and whole.
AnnexedBytes splitAnalysisAnnex(std::string_view bytes);

}  // namespace varnelio
