// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/analysis/analysis_file.h"

#include "core/analysis/analysis_record.h"
#include "core/files/source_file.h"

#include <fstream>

namespace varnelio {

// 256 records a chunk: large writes, and a buffer that stays small.
AnalysisFileWriter::AnalysisFileWriter(ChunkWriter& out) : chunks_(out, 256 * AnalysisRecord::kSize) {}

bool AnalysisFileWriter::row(std::int64_t number, std::string_view sentence, std::string_view form,
                             std::string_view analysis) {
  std::string& buffer = chunks_.text();
  const std::size_t at = buffer.size();
  // The record's kSize bytes are zero-filled first, so any byte encodeRecord leaves alone reads as
  // zero.
  buffer.resize(at + AnalysisRecord::kSize, '\0');  // the reserve of each record is zero
  AnalysisRecord::encodeRecord(buffer.data() + at, number, sentence, form, analysis);
  return chunks_.pieceAdded();
}

namespace {

bool writeRows(const CandidateGrid& grid, ChunkWriter& out) {
  AnalysisFileWriter records(out);
  grid.forEachRow([&](std::int64_t number, std::string_view sentence, std::string_view form,
                      std::string_view analysis) { records.row(number, sentence, form, analysis); });
  return records.finish();
}

bool writeRowsAndAnnex(const CandidateGrid& grid, const AnalysisAnnex& annex, ChunkWriter& out) {
  if (!writeRows(grid, out)) return false;
  // The annex needs the records' total length to decide on padding; the product is taken in 64
  // bits.
  const std::string tail = encodeAnalysisAnnex(annex, std::uint64_t{grid.candidateCount()} * AnalysisRecord::kSize);
  // An empty annex adds no bytes.
  return tail.empty() || out.write(tail);
}

CandidateGrid decodeRecords(std::string_view bytes) {
  CandidateGrid grid;
  const std::uint64_t count = analysisRecordCount(bytes.size());
  grid.reserve(count);
  // Rows are numbered 1 to count by their position; the last substr is clipped, so a short final
  // record decodes from the bytes it has.
  for (std::uint64_t n = 1; n <= count; ++n) {
    const std::size_t offset = (n - 1) * AnalysisRecord::kSize;
    grid.appendRow(rowFromRecord(AnalysisRecord::decode(bytes.substr(offset, AnalysisRecord::kSize)), n));
  }
  return grid;
}

}  // namespace

std::string encodeAnalysisFile(const CandidateGrid& grid, const AnalysisAnnex& annex) {
  StringChunkWriter out;
  out.text.reserve(grid.candidateCount() * AnalysisRecord::kSize);
  writeRowsAndAnnex(grid, annex, out);
  return std::move(out.text);
}

// The annex is split off first, so its bytes are never decoded as rows.
CandidateGrid decodeAnalysisFile(std::string_view bytes) { return decodeRecords(splitAnalysisAnnex(bytes).records); }

std::optional<FileError> writeAnalysisFile(const std::string& path, const CandidateGrid& grid,
                                           const AnalysisAnnex& annex) {
  return writeFileAtomically(path, [&](ChunkWriter& w) { return writeRowsAndAnnex(grid, annex, w); });
}

std::variant<CandidateGrid, FileError> readAnalysisFile(const std::string& path) {
  auto read = readWholeFile(path);
  if (auto* err = std::get_if<FileError>(&read)) return *err;
  return decodeAnalysisFile(std::get<std::string>(read));
}

namespace {

// Fields are padded with blanks or zero bytes.
bool isPadding(char c) { return c == ' ' || c == '\0'; }

std::string_view withoutPadding(std::string_view field) {
  while (!field.empty() && isPadding(field.back())) field.remove_suffix(1);
  return field;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

// For example, "  42 " followed by zero bytes becomes "42" once trailing padding and leading
// blanks are removed, and it passes; an empty or all-blank field also passes, since the loop then
// finds no byte.
bool sentenceNumberField(std::string_view field) {
  field = withoutPadding(field);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  for (const char c : field)
    if (c < '0' || c > '9') return false;
  return true;
}

bool formField(std::string_view field) {
  // Casting to unsigned char keeps Windows-1252 letters such as 0xE9 (é) from reading as negative,
  // which would make them look like control bytes.
  for (const char c : withoutPadding(field))
    if (isControl(c)) return false;
  return true;
}

bool analysisField(std::string_view field) {
  for (const char c : withoutPadding(field))
    if (isControl(c) && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// The bytes of a field of a record that are present: all of them, or the part a
// short record holds.
std::string_view fieldOf(std::string_view record, std::size_t offset, std::size_t width) {
  // A short last record may end before a field starts; the field is then empty, and every field
  // check accepts an empty field.
  if (offset >= record.size()) return {};
  return record.substr(offset, width);
}

}  // namespace

bool readsAsAnalysisRecords(std::string_view bytes) {
  using R = AnalysisRecord;
  bytes = splitAnalysisAnnex(bytes).records;
  // The check steps through whole records; the final slice may be shorter than kSize.
  for (std::size_t at = 0; at < bytes.size(); at += R::kSize) {
    const std::string_view record = bytes.substr(at, R::kSize);
    if (!sentenceNumberField(fieldOf(record, R::kNumphraseOffset, R::kNumphraseWidth)) ||
        !formField(fieldOf(record, R::kFormeOffset, R::kFormeWidth)) ||
        !analysisField(fieldOf(record, R::kAnalyseOffset, R::kAnalyseWidth)))
      return false;
  }
  return true;
}

bool holdsAnalysisRecords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string head(1000 * AnalysisRecord::kSize, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  // A record cut by the end of what was read counts only when the file ends there
  // (and an annex is only seen when the whole file was read).
  if (head.size() == 1000 * AnalysisRecord::kSize) head.resize(999 * AnalysisRecord::kSize);
  // An empty file holds nothing a write could lose.
  return !head.empty() && readsAsAnalysisRecords(head);
}

std::optional<AnalysisFileContents> decodeAnalysisContents(std::string_view bytes) {
  AnnexedBytes split = splitAnalysisAnnex(bytes);
  // Only the part before the annex is checked, so a valid annex never makes a file fail this test.
  if (!readsAsAnalysisRecords(split.records)) return std::nullopt;
  // Without an annex, the annex is empty, just as it is for a file that has none.
  return AnalysisFileContents{decodeRecords(split.records), split.annex ? std::move(*split.annex) : AnalysisAnnex{}};
}

std::variant<AnalysisFileContents, FileError, NotAnalysisRecords> openAnalysisFile(const std::string& path) {
  auto read = readWholeFile(path);
  if (auto* err = std::get_if<FileError>(&read)) return *err;
  auto contents = decodeAnalysisContents(std::get<std::string>(read));
  // Bytes that read but are not records are reported apart from a failure to read the file.
  if (!contents) return NotAnalysisRecords{};
  return std::move(*contents);
}

}  // namespace varnelio
