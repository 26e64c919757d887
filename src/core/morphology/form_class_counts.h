// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The counts of the form classes (FormClassCounts, analyser_data.h) as
// scripts/count-form-shares writes them into data/form-class-counts.txt and as
// analyseur.dat holds them: varnelio-mkdict reads the text and writes the counts
// into the analyser's file, so that the analyser, the tagger bound to it and the
// form dictionary built beside it all order forms by the same counts.
#include <string>
#include <string_view>
#include <variant>

#include "core/files/little_endian.h"
#include "core/morphology/analyser_data.h"

namespace varnelio {

// data/form-class-counts.txt: "#" comment lines (the header among them), then a
// line "[totals]" followed by lines "Noun 25058", and a line "[classes]" followed
// by lines of a part of speech, the nine fields by the names of analyser_data.h
// and the count ("Noun NounCase Ablative Plural None None None None None None 1078").
// Returns the counts, or what is wrong with the text (which line, in French).
std::variant<FormClassCounts, std::string> parseFormClassCounts(std::string_view text);

// The counts inside analyseur.dat: u32 n, n totals (u8 part of speech, u32
// tokens); u32 n, n classes (u8 part of speech, the nine feature bytes, u32 tokens).
void writeFormClassCounts(LittleEndianWriter& w, const FormClassCounts& counts);
// False when the bytes are not such counts (cut short, a field out of its values).
bool readFormClassCounts(LittleEndianReader& r, FormClassCounts& counts);

}  // namespace varnelio
