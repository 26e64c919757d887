// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkdict/gloss_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/text/cp1252.h"
#include "mkdict/gloss_language_words.h"
#include "mkdict/plain_latin.h"

namespace varnelio::mkdict {

namespace {

// One entry of kNamed: the name written between "&" and ";", and the code point that name stands
// for.
struct NamedReference {
  std::string_view name;
  char32_t codePoint;
};

// The references the lexicon's glosses use, and the other Latin-1 letters a
// gloss may hold, sorted by name for a binary search.
constexpr std::array<NamedReference, 68> kNamed = {{
    {"AElig", 0xC6},  {"Aacute", 0xC1}, {"Acirc", 0xC2},   {"Agrave", 0xC0}, {"Auml", 0xC4},   {"Ccedil", 0xC7},
    {"Eacute", 0xC9}, {"Ecirc", 0xCA},  {"Egrave", 0xC8},  {"Euml", 0xCB},   {"Iacute", 0xCD}, {"Icirc", 0xCE},
    {"Iuml", 0xCF},   {"Lambda", 0x39B}, {"Mu", 0x39C},     {"OElig", 0x152}, {"Ocirc", 0xD4},  {"Ouml", 0xD6},
    {"Uuml", 0xDC},   {"aacute", 0xE1}, {"acirc", 0xE2},   {"acute", 0xB4},  {"aelig", 0xE6},  {"agrave", 0xE0},
    {"alpha", 0x3B1}, {"amp", '&'},     {"apos", '\''},    {"ast", '*'},     {"auml", 0xE4},   {"ccedil", 0xE7},
    {"eacute", 0xE9}, {"ecirc", 0xEA},  {"egrave", 0xE8},  {"epsilon", 0x3B5}, {"euml", 0xEB}, {"gt", '>'},
    {"iacute", 0xED}, {"icirc", 0xEE},  {"igrave", 0xEC},  {"iuml", 0xEF},   {"laquo", 0xAB},  {"ldquo", 0x201C},
    {"lsquo", 0x2018}, {"lt", '<'},     {"mdash", 0x2014}, {"middot", 0xB7}, {"mu", 0x3BC},    {"nbsp", 0xA0},
    {"ndash", 0x2013}, {"ntilde", 0xF1}, {"nu", 0x3BD},    {"oacute", 0xF3}, {"ocirc", 0xF4},  {"oelig", 0x153},
    {"ograve", 0xF2}, {"omicron", 0x3BF}, {"ouml", 0xF6},  {"pi", 0x3C0},    {"quot", '"'},    {"raquo", 0xBB},
    {"rdquo", 0x201D}, {"rho", 0x3C1},  {"rsquo", 0x2019}, {"szlig", 0xDF},  {"uacute", 0xFA}, {"ucirc", 0xFB},
    {"ugrave", 0xF9}, {"uuml", 0xFC},
}};


// The code point of a reference's name ("eacute", "#233", "#xE9"), or 0.
char32_t codePointOf(std::string_view name) {
  // A numeric reference is read in decimal ("#233") or, after an x or X, in hexadecimal ("#xE9");
  // the size test makes sure name[1] exists.
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
    // Every digit must be consumed, so "#12a" or a bare "#x" gives 0, as do zero and values past
    // U+10FFFF; on 0 the caller copies the text unchanged.
    if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 0x10FFFF) return 0;
    return value;
  }
  // lower_bound needs kNamed sorted by plain string_view order, in which capitals come first; an
  // unknown name lands on another entry or the end, and 0 is returned.
  const auto at = std::lower_bound(kNamed.begin(), kNamed.end(), name,
                                   [](const NamedReference& r, std::string_view n) { return r.name < n; });
  return at != kNamed.end() && at->name == name ? at->codePoint : 0;
}

bool isAsciiLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return cp1252::isAsciiSmall(b) || cp1252::isAsciiCapital(b);
}

// Bytes are compared as unsigned, so words with bytes above 0x7F sort after ASCII ones; the word
// lists searched here must be sorted the same way for binary_search to find them.
bool contains(const std::string_view* begin, const std::string_view* end, std::string_view word) {
  return std::binary_search(begin, end, word, [](std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
}

}  // namespace

// Each reference that codePointOf knows becomes its UTF-8 bytes, and all other bytes are copied
// one by one: "caf&eacute;" becomes "café", while "R&D" and "&foo;" stay as written.
std::string decodeHtmlEntities(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '&') {
      // A reference is short: "&" then at most a few letters or digits and ";".
      const std::size_t semicolon = utf8.find(';', i + 1);
      // The ";" may be at most 10 bytes after the "&", so a name has at most 9 bytes ("&epsilon;"
      // just fits); a lone "&" followed by a far ";" is not read as a reference.
      if (semicolon != std::string_view::npos && semicolon - i <= 10) {
        if (const char32_t cp = codePointOf(utf8.substr(i + 1, semicolon - i - 1))) {
          appendUtf8(out, cp);
          // Moving i to the ";" lets the loop's ++i resume at the byte after the reference.
          i = semicolon;
          continue;
        }
      }
    }
    out += utf8[i];
  }
  return out;
}

std::string withoutHomographNumbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A digit counts only right after a kept ASCII letter or a byte of 0xC0 or more. Digits at the
    // start of the text or after a space, such as "12 ans", are kept.
    if (c >= '0' && c <= '9' && !out.empty() && (isAsciiLetter(out.back()) || static_cast<unsigned char>(out.back()) >= 0xC0)) {
      std::size_t end = i;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      // "Pallas2 (", "Aiax2," but not "H2O" nor a number that goes on as a word.
      const bool wordEnds = end == text.size() || !(isAsciiLetter(text[end]) || static_cast<unsigned char>(text[end]) >= 0xC0);
      if (wordEnds) {
        // The run of digits is dropped, and the byte after it is still examined on the next pass.
        // "H2O" keeps its 2 because a letter follows the digit.
        i = end - 1;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The words found only in the English list are counted against those found only in the French
// list; the result is true only when English wins strictly, so a tie, or a text with neither kind,
// gives false.
bool looksEnglish(std::string_view translation) {
  int english = 0, french = 0;
  std::string word;
  // The extra pass at i == size feeds a space, so the last word is judged as well.
  for (std::size_t i = 0; i <= translation.size(); ++i) {
    const auto c = i < translation.size() ? static_cast<unsigned char>(translation[i]) : ' ';
    if (cp1252::isLetter(c)) {
      word += static_cast<char>(cp1252::toLower(c));
      continue;
    }
    // One-letter words are not counted, nor is a word followed by ".", such as an abbreviation
    // like "angl."; the word is cleared either way.
    if (word.size() >= 2 && c != '.') {
      const std::size_t start = i - word.size();
      // Each letter adds one byte to word, so start is where the word began; the part of a
      // compound after a hyphen is not counted.
      const bool afterHyphen = start > 0 && translation[start - 1] == '-';
      if (!afterHyphen) {
        if (contains(std::begin(kEnglishOnlyWords), std::end(kEnglishOnlyWords), word)) ++english;
        else if (contains(std::begin(kFrenchOnlyWords), std::end(kFrenchOnlyWords), word)) ++french;
      }
    }
    word.clear();
  }
  return english > french;
}

}  // namespace varnelio::mkdict
