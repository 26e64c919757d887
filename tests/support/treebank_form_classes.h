// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The counts of the form classes in the treebanks, as the source tree holds them
// (data/form-class-counts.txt) and the build compiles them into analyseur.dat:
// for the tests that order forms as the program does. Empty when the file cannot
// be read or parsed, which the tests that use it notice.
#include <filesystem>
#include <string>
#include <variant>

#include "core/files/source_file.h"
#include "core/morphology/form_class_counts.h"

namespace varnelio::test_support {

inline const FormClassCounts& treebankFormClasses() {
  static const FormClassCounts counts = [] {
    const auto path = std::filesystem::path(VARNELIO_SOURCE_DIR) / "data" / "form-class-counts.txt";
    auto read = readWholeFile(path.string());
    const auto* text = std::get_if<std::string>(&read);
    auto parsed = parseFormClassCounts(text ? *text : std::string());
    const auto* parsedCounts = std::get_if<FormClassCounts>(&parsed);
    return parsedCounts ? *parsedCounts : FormClassCounts{};
  }();
  return counts;
}

}  // namespace varnelio::test_support
