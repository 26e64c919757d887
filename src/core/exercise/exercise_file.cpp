// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exercise/exercise_file.h"

#include <array>

#include "core/files/little_endian.h"
#include "core/files/fnv1a.h"
#include "core/files/source_file.h"

namespace varnelio {
namespace {

// decodeExercise compares these bytes first. A file that holds only the start of the signature
// counts as cut short, not as another kind of file.
constexpr std::string_view kSignature = "Varnelio exercise\n";
// Version 1 is written for an exercise without a passage and 2 for one with a passage. The reader
// refuses 0 and anything above kVersion.
constexpr std::uint32_t kWholeTextVersion = 1, kVersion = 2;
// Each tag is exactly 4 bytes, and the key's tag is padded with a space to get there. The reader
// takes the tag as the first 4 bytes of a section header.
constexpr std::string_view kKindTag = "KIND", kTextTag = "TEXT", kKeyTag = "KEY ", kPassageTag = "PASS",
                           kTitleTag = "TITL", kCommentsTag = "NOTE";
// A section header is the 4-byte tag followed by the u64 length of the payload.
constexpr std::size_t kSectionHeader = 4 + 8;

// Hands every piece to the file and to the hash.
class HashingWriter {
 public:
  // Only a reference is kept, so the ChunkWriter must outlive this writer.
  explicit HashingWriter(ChunkWriter& out) : out_(out) {}
  // Every piece is hashed even after a write has failed. Once ok_ is false, the && skips any
  // further writes to out_, and it stays false.
  bool write(std::string_view bytes) {
    hash_.add(bytes);
    ok_ = ok_ && out_.write(bytes);
    return ok_;
  }
  // The tag and length are built into one string and written as one piece. For example, a 1-byte
  // KIND payload gives "KIND" followed by the length 1 as eight little-endian bytes.
  bool section(std::string_view tag, std::string_view payload) {
    std::string header(tag);
    LittleEndianWriter(header).u64(payload.size());
    return write(header) && write(payload);
  }
  // This is the hash of every byte passed to write so far. writeExercise appends it as the file's
  // last 8 bytes.
  std::uint64_t hash() const { return hash_.value(); }

 private:
  ChunkWriter& out_;
  Fnv1a hash_;
  bool ok_ = true;
};

// Writes one code byte per candidate: 0 for not graded, 1 for not one, and 1 + declension for a
// noun, so a noun of declension 3 gives 4. Next comes the number of non-empty teacher's texts,
// then each one as its candidate index and bytes. They come out ascending because the loop walks
// the candidates in order.
std::string keyPayload(const ExerciseKey& key) {
  std::string out;
  LittleEndianWriter w(out);
  w.u32(static_cast<std::uint32_t>(key.size()));
  // The texts are counted in a first pass because their count is written before them.
  std::uint32_t texts = 0;
  for (std::size_t c = 0; c < key.size(); ++c) {
    const Expected e = key.expected(c);
    w.u8(e == Expected::NotGraded ? 0 : e == Expected::NotOne ? 1 : static_cast<std::uint8_t>(1 + key.declension(c)));
    if (!key.teacherText(c).empty()) ++texts;
  }
  w.u32(texts);
  for (std::size_t c = 0; c < key.size(); ++c) {
    const std::string_view text = key.teacherText(c);
    if (text.empty()) continue;
    w.u32(static_cast<std::uint32_t>(c));
    w.bytes(text);
  }
  return out;
}

std::optional<ExerciseKey> readKey(std::string_view payload) {
  LittleEndianReader r(payload);
  const std::uint32_t count = r.u32();
  if (!r.holds(count, 1)) return std::nullopt;
  const std::string_view codes = r.raw(count);
  const std::uint32_t textCount = r.u32();
  // A text takes at least 8 bytes, its u32 candidate and u32 length, so that is the least each of
  // textCount texts needs.
  if (!r.holds(textCount, 8)) return std::nullopt;
  ExerciseKey key;
  key.reserve(count);
  // c is the next candidate to append. It is shared by every call to addUpTo, so each call carries
  // on where the last one stopped.
  std::size_t c = 0;
  // Each text joins its candidate's entry: the entries are appended in order.
  const auto addUpTo = [&](std::size_t end, std::string_view text) {
    // Appends the candidates from c up to end - 1, and only the last of them gets the text. For
    // example, with texts at candidates 2 and 5, the first call appends 0 and 1 with no text and 2
    // with its text. The second call appends 3 and 4, then 5 with its text. The final call, with
    // count as end, fills in the rest with empty texts.
    for (; c < end; ++c) {
      const auto code = static_cast<std::uint8_t>(codes[c]);
      const std::string_view own = c + 1 == end ? text : std::string_view{};
      if (code == 0) {
        if (!own.empty()) return false;  // an ungraded candidate has no text
        key.addNotGraded();
      } else if (code == 1) {
        key.addNotOne(own);
      } else if (code <= 6) {
        key.addNoun(code - 1, own);
      } else {
        return false;
      }
    }
    return true;
  };
  // Holds the previous text's candidate. It starts at -1 so that candidate 0 passes, and it is
  // 64-bit so that -1 is below every u32.
  std::int64_t last = -1;
  for (std::uint32_t i = 0; i < textCount; ++i) {
    const std::uint32_t candidate = r.u32();
    const std::string_view text = r.bytes();
    // A text is refused for a failed read, a candidate beyond the key, a candidate not above the
    // previous one (a repeat included), or an empty text, which keyPayload never writes.
    if (!r.ok() || candidate >= count || static_cast<std::int64_t>(candidate) <= last || text.empty())
      return std::nullopt;
    last = candidate;
    if (!addUpTo(std::size_t{candidate} + 1, text)) return std::nullopt;
  }
  // Candidates after the last text get no text. The payload must end exactly after the last text.
  if (!addUpTo(count, {}) || !r.ok() || !r.atEnd()) return std::nullopt;
  return key;
}

std::string passagePayload(const Passage& passage) {
  std::string out;
  LittleEndianWriter w(out);
  w.u32(static_cast<std::uint32_t>(passage.first));
  w.u32(static_cast<std::uint32_t>(passage.last));
  return out;
}

std::optional<Passage> readPassage(std::string_view payload) {
  LittleEndianReader r(payload);
  // Braced initialisation is evaluated left to right, so first is read before last.
  const Passage passage{r.u32(), r.u32()};
  // Sentences count from 1, and a one-sentence passage has first == last. Any bytes left over
  // refuse the passage.
  if (!r.ok() || !r.atEnd() || passage.first < 1 || passage.last < passage.first) return std::nullopt;
  return passage;
}

std::string commentsPayload(const ExerciseComments& comments) {
  std::string out;
  LittleEndianWriter w(out);
  w.u32(static_cast<std::uint32_t>(comments.size()));
  // The comments are written in the order they are held; nothing here sorts them.
  for (const auto& [candidate, text] : comments) {
    w.u32(candidate);
    w.bytes(text);
  }
  return out;
}

std::optional<ExerciseComments> readComments(std::string_view payload) {
  LittleEndianReader r(payload);
  const std::uint32_t count = r.u32();
  if (!r.holds(count, 8)) return std::nullopt;
  ExerciseComments comments;
  comments.reserve(count);
  // Candidates are not checked here. setComments in decodeExercise decides whether the comments
  // fit the exercise.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t candidate = r.u32();
    comments.emplace_back(candidate, std::string(r.bytes()));
  }
  // A read past the end is caught here, after the loop, and it refuses the whole payload.
  if (!r.ok() || !r.atEnd()) return std::nullopt;
  return comments;
}

}  // namespace

std::string describe(ExerciseFileProblem problem) {
  switch (problem) {
    case ExerciseFileProblem::NotAnExercise: return "Ce n'est pas un exercice de Varnelio";
    case ExerciseFileProblem::Damaged: return "Exercice endommag\xC3\xA9 : il est incomplet ou a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9";
    // The literal is split after the escape because a hex escape takes every hex digit that
    // follows it, and the next letter is one.
    case ExerciseFileProblem::LaterVersion: return "Exercice fait par une version plus r\xC3\xA9" "cente de Varnelio";
    case ExerciseFileProblem::TextAndKeyDisagree:
      return "Exercice endommag\xC3\xA9 : le texte et le corrig\xC3\xA9 ne vont pas ensemble";
  }
  // Reached only by a value outside the enumeration, which gets an empty string.
  return {};
}

// The sections are written in a fixed order: KIND, TEXT, PASS, KEY, TITL, NOTE, then the hash.
// Only the last write's result is returned. That result is false if any earlier write failed,
// because ok_ stays false once a write fails.
bool writeExercise(ChunkWriter& out, const Exercise& exercise) {
  HashingWriter w(out);
  std::string head(kSignature);
  LittleEndianWriter(head).u32(exercise.hasPassage() ? kVersion : kWholeTextVersion);
  w.write(head);
  w.section(kKindTag, std::string(1, static_cast<char>(kindByte(exercise.kindId()))));
  w.section(kTextTag, exercise.text());
  if (exercise.hasPassage()) w.section(kPassageTag, passagePayload(exercise.passage()));
  w.section(kKeyTag, keyPayload(exercise.key()));
  if (!exercise.title().empty()) w.section(kTitleTag, exercise.title());
  if (!exercise.comments().empty()) w.section(kCommentsTag, commentsPayload(exercise.comments()));
  // The hash covers every byte before it, the signature and version included.
  std::string hash;
  LittleEndianWriter(hash).u64(w.hash());
  return w.write(hash);
}

std::string encodeExercise(const Exercise& exercise) {
  StringChunkWriter out;
  writeExercise(out, exercise);
  return std::move(out.text);
}

std::variant<Exercise, ExerciseFileProblem> decodeExercise(std::string bytes) {
  const std::string_view all(bytes);
  if (all.substr(0, kSignature.size()) != kSignature)
    return !all.empty() && kSignature.starts_with(all) ? ExerciseFileProblem::Damaged : ExerciseFileProblem::NotAnExercise;
  // The hash comes before the version: a version read from a changed file means
  // nothing, and a flipped bit there must not send the user looking for a newer
  // program. Every version keeps the signature, the version field and the
  // closing hash where they are, so a whole file of a later version is known.
  const std::size_t bodyStart = kSignature.size() + 4;
  // The least a file can hold is the signature, version and hash: 18 + 4 + 8 = 30 bytes. Anything
  // shorter was cut short.
  if (all.size() < bodyStart + 8) return ExerciseFileProblem::Damaged;
  const std::size_t bodyEnd = all.size() - 8;
  Fnv1a hash;
  hash.add(all.substr(0, bodyEnd));
  // The hash is checked before the version is believed, so a changed version byte reads as Damaged
  // and not as LaterVersion.
  if (hash.value() != LittleEndianReader(all.substr(bodyEnd)).u64()) return ExerciseFileProblem::Damaged;
  const std::uint32_t version = LittleEndianReader(all.substr(kSignature.size(), 4)).u32();
  if (version == 0) return ExerciseFileProblem::Damaged;
  if (version > kVersion) return ExerciseFileProblem::LaterVersion;

  // One optional per section, so that a second copy of any known section is refused.
  std::optional<std::uint8_t> kindCode;
  // Only the text's offset and length are kept, so the text is not copied out of the bytes.
  std::optional<std::pair<std::size_t, std::size_t>> text;  // where it lies in the bytes
  std::optional<ExerciseKey> key;
  std::optional<Passage> passage;
  std::optional<std::string> title;
  std::optional<ExerciseComments> comments;
  std::size_t at = bodyStart;
  while (at < bodyEnd) {
    // Fewer than 12 bytes left cannot hold a section header.
    if (bodyEnd - at < kSectionHeader) return ExerciseFileProblem::Damaged;
    const std::string_view tag = all.substr(at, 4);
    const std::uint64_t length = LittleEndianReader(all.substr(at + 4, 8)).u64();
    at += kSectionHeader;
    // The length is compared with the bytes left rather than added to at, so even the largest u64
    // length cannot overflow.
    if (length > bodyEnd - at) return ExerciseFileProblem::Damaged;
    const std::string_view payload = all.substr(at, static_cast<std::size_t>(length));
    if (tag == kKindTag) {
      if (kindCode || payload.size() != 1 || static_cast<std::uint8_t>(payload[0]) >= kKindCount)
        return ExerciseFileProblem::Damaged;
      kindCode = static_cast<std::uint8_t>(payload[0]);
    } else if (tag == kTextTag) {
      if (text) return ExerciseFileProblem::Damaged;
      text.emplace(at, payload.size());
    } else if (tag == kKeyTag) {
      // A second KEY is refused before it is parsed. The assignment inside the condition also
      // refuses a payload that readKey rejects.
      if (key || !(key = readKey(payload))) return ExerciseFileProblem::Damaged;
    } else if (tag == kPassageTag) {
      if (passage || !(passage = readPassage(payload))) return ExerciseFileProblem::Damaged;
    } else if (tag == kTitleTag) {
      if (title) return ExerciseFileProblem::Damaged;
      title.emplace(payload);
    } else if (tag == kCommentsTag) {
      if (comments || !(comments = readComments(payload))) return ExerciseFileProblem::Damaged;
    }  // a section of a later version: skipped
    at += payload.size();
  }
  // Kind, text and key are required. Passage, title and comments are optional.
  if (!kindCode || !text || !key) return ExerciseFileProblem::Damaged;
  // The text stays in the bytes read: what precedes and follows it goes.
  bytes.resize(text->first + text->second);
  bytes.erase(0, text->first);
  Exercise exercise(SentenceTable(std::move(bytes)), *kindOfByte(*kindCode), passage);
  // A passage beyond the text's sentences is no passage of it.
  if (passage && exercise.passage() != *passage) return ExerciseFileProblem::TextAndKeyDisagree;
  // setKey fails when the key does not have one entry per candidate of the text, which is reported
  // as a disagreement rather than damage.
  if (!exercise.setKey(std::move(*key))) return ExerciseFileProblem::TextAndKeyDisagree;
  // Comments that setComments refuses make the file Damaged.
  if (comments && !exercise.setComments(std::move(*comments))) return ExerciseFileProblem::Damaged;
  if (title) exercise.setTitle(std::move(*title));
  return exercise;
}

std::optional<FileError> writeExerciseFile(const std::string& path, const Exercise& exercise) {
  // The lambda's result tells writeFileAtomically whether every write succeeded.
  return writeFileAtomically(path, [&](ChunkWriter& out) { return writeExercise(out, exercise); });
}

std::variant<Exercise, FileError> readExerciseFile(const std::string& path) {
  auto read = readWholeFile(path);
  if (auto* err = std::get_if<FileError>(&read)) return *err;
  auto decoded = decodeExercise(std::move(std::get<std::string>(read)));
  // The problem's French text becomes the FileError's reason, alongside the path.
  if (auto* problem = std::get_if<ExerciseFileProblem>(&decoded)) return FileError{path, describe(*problem)};
  return std::move(std::get<Exercise>(decoded));
}

}  // namespace varnelio
