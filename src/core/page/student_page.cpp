// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/page/student_page.h"

#include <array>

#include "core/exercise/exercise_file.h"
#include "core/files/atomic_file.h"
#include "core/files/source_file.h"

namespace varnelio {
namespace {

// This is the standard base64 alphabet: a digit's index in the string is its 6-bit value.
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Replaces the one occurrence of place; false when it is not there exactly once.
bool fillPlace(std::string& page, std::string_view place, std::string_view content) {
  const std::size_t at = page.find(place);
  // The second search starts just past the first match, so overlapping matches are not seen. Both
  // an absent place and a repeated one leave the page untouched.
  if (at == std::string::npos || page.find(place, at + place.size()) != std::string::npos) return false;
  page.replace(at, place.size(), content);
  return true;
}

}  // namespace

std::string studentPageTemplatePath(const std::string& dataDir) {
  return dataDir + "/" + std::string(kStudentPageTemplateName);
}

// Without correction, the page gets a copy of the exercise whose key holds one NotGraded entry for
// each candidate and whose comments are emptied.
std::string exerciseForPage(const Exercise& exercise, bool withCorrection) {
  if (withCorrection) return encodeExercise(exercise);
  ExerciseKey blank;
  blank.reserve(exercise.candidateCount());
  for (std::size_t c = 0; c < exercise.candidateCount(); ++c) blank.addNotGraded();
  Exercise withoutKey = exercise;
  withoutKey.setKey(std::move(blank));
  withoutKey.setComments({});  // the teacher's comments go with the correction
  return encodeExercise(withoutKey);
}

std::string gradedCandidates(const Exercise& exercise) {
  // There is one byte for each candidate, '\0' or '\1'. This string is itself base64-encoded
  // before it goes into the page.
  std::string graded(exercise.candidateCount(), '\0');
  for (std::size_t c = 0; c < graded.size(); ++c)
    graded[c] = exercise.key().expected(c) == Expected::NotGraded ? '\0' : '\1';
  return graded;
}

std::optional<std::string> fillStudentPage(std::string_view pageTemplate, const Exercise& exercise,
                                           bool withCorrection) {
  std::string page(pageTemplate);
  // The graded candidates first: the exercise's base64 could not hold the place's
  // "@", but filling it last keeps any doubt away.
  if (!fillPlace(page, kGradedPlace, toBase64(gradedCandidates(exercise)))) return std::nullopt;
  if (!fillPlace(page, kExercisePlace, toBase64(exerciseForPage(exercise, withCorrection)))) return std::nullopt;
  return page;
}

std::string StudentPageProblem::message() const {
  switch (why) {
    case Why::TemplateMissing:
      return "La page de l'\xC3\xA9l\xC3\xA8ve n'est pas construite : Varnelio a \xC3\xA9t\xC3\xA9 construit sans "
             "emscripten, et " + error.path + " manque. Installez le paquet emscripten, puis reconstruisez Varnelio.";
    case Why::TemplateUnreadable: return "impossible de lire le fichier " + error.path + " : " + error.reason;
    case Why::TemplateDamaged:
      return "Le mod\xC3\xA8le de la page de l'\xC3\xA9l\xC3\xA8ve est endommag\xC3\xA9 : " + error.path;
    case Why::WriteFailed: return "impossible d'\xC3\xA9" "crire le fichier " + error.path + " : " + error.reason;
  }
  // This line is reached only for a value outside the listed reasons; it then gives an empty
  // message.
  return {};
}

std::optional<StudentPageProblem> writeStudentPage(const std::string& dataDir, const Exercise& exercise,
                                                   bool withCorrection, const std::string& pagePath) {
  using Why = StudentPageProblem::Why;
  const std::string templatePath = studentPageTemplatePath(dataDir);
  auto read = readWholeFile(templatePath);
  // A read failure is split into a missing template, which has its own build advice, and any other
  // read error.
  if (auto* error = std::get_if<FileError>(&read))
    return StudentPageProblem{isMissingFile(*error) ? Why::TemplateMissing : Why::TemplateUnreadable, *error};
  const auto page = fillStudentPage(std::get<std::string>(read), exercise, withCorrection);
  // The template was read but lacks one of the two places; the problem carries its path with an
  // empty reason.
  if (!page) return StudentPageProblem{Why::TemplateDamaged, {templatePath, {}}};
  if (auto error = writeFileAtomically(pagePath, *page)) return StudentPageProblem{Why::WriteFailed, *error};
  return std::nullopt;
}

std::string toBase64(std::string_view bytes) {
  std::string out;
  // Every started group of 3 bytes gives 4 digits; for example, 5 bytes reserve (5 + 2) / 3 * 4 =
  // 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes are packed into 24 bits, then read as four 6-bit digits, from bit 18 down to bit
    // 0.
    const std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16 | static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                            static_cast<std::uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Digits[(v >> shift) & 63];
  }
  // One or two bytes may be left over. They are zero-filled on the right: one byte gives two
  // digits and "==", two bytes give three digits and "=".
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (left == 2) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    out += kBase64Digits[(v >> 18) & 63];
    out += kBase64Digits[(v >> 12) & 63];
    out += left == 2 ? kBase64Digits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  // This is the reverse table: -1 marks every byte that is not a digit.
  std::array<int, 256> value{};
  value.fill(-1);
  for (std::size_t d = 0; d < kBase64Digits.size(); ++d) value[static_cast<std::uint8_t>(kBase64Digits[d])] = static_cast<int>(d);
  std::string out;
  std::uint32_t bits = 0;
  int held = 0;
  bool padded = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    // Padding is not counted. Once any '=' is seen, a later digit makes the whole text invalid.
    if (c == '=') {
      padded = true;
      continue;
    }
    const int v = value[static_cast<std::uint8_t>(c)];
    if (v < 0 || padded) return std::nullopt;
    // Only the low `held` bits are still pending, so bits shifted out of the 32-bit word were
    // already emitted. held stays below 14.
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out += static_cast<char>((bits >> held) & 0xFF);
    }
  }
  // After k digits, held is (6k mod 8) minus nothing emitted: 6 after one digit of a group, then
  // 4, 2 and 0. Only a group of one digit is left with 6 bits, too few for a byte.
  if (held >= 6) return std::nullopt;  // a lone digit cannot end base64
  return out;
}

}  // namespace varnelio
