// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/morphology/generated_table.h"

#include <charconv>

namespace varnelio {

namespace table_text {

// The whole field must parse, so "12a" or an empty field fails. An overflow also fails, because
// from_chars reports result_out_of_range. In base 16, from_chars takes no "0x" prefix.
bool readNumber(std::string_view field, std::uint64_t& value, int base) {
  const auto parsed = std::from_chars(field.data(), field.data() + field.size(), value, base);
  return !field.empty() && parsed.ec == std::errc{} && parsed.ptr == field.data() + field.size();
}

}  // namespace table_text

GeneratedTableHeader readGeneratedTableHeader(std::string_view text) {
  using namespace table_text;
  GeneratedTableHeader header;
  // Every "#" line is examined, not only the first ones. A repeated generator or fingerprint line
  // overwrites the earlier value, while sources lines append.
  forEachLine(text, [&](std::size_t, std::string_view line) {
    line = trimmed(line);
    if (!line.starts_with('#')) return;
    line = trimmed(line.substr(1));
    if (line.starts_with("generator:")) {
      header.generator = std::string(trimmed(line.substr(10)));
    } else if (line.starts_with("analyser:")) {
      // The analyser line's first field is the file name and is skipped. A fingerprint that is not
      // hex leaves the field at 0.
      std::string_view rest = line.substr(9);
      nextField(rest);  // the file's name
      std::uint64_t value = 0;
      if (readNumber(nextField(rest), value, 16)) header.analyserFingerprint = value;
    } else if (line.starts_with("sources fingerprint:")) {
      std::string_view rest = line.substr(20);
      std::uint64_t value = 0;
      if (readNumber(nextField(rest), value, 16)) header.sourcesFingerprint = value;
    } else if (line.starts_with("sources:")) {
      std::string_view rest = line.substr(8);
      // Sources are taken until the line runs out, which nextField signals with an empty field.
      for (std::string_view source = nextField(rest); !source.empty(); source = nextField(rest))
        header.sources.emplace_back(source);
    }
  });
  return header;
}

}  // namespace varnelio
