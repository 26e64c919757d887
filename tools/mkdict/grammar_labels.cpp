// SPDX-License-Identifier: GPL-3.0-or-later
#include "mkdict/grammar_labels.h"
#include "core/text/cp1252.h"
#include "mkdict/morphology_decoder.h"

#include <vector>

namespace varnelio::mkdict {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Spaces, commas and semicolons all separate words, and runs of them give no empty words: "m., f.;
// pl." gives "m.", "f.", "pl.".
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == ';')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != ';') ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

// Empty pieces are skipped, so the joined labels have no leading or doubled spaces.
void append(std::string& out, std::string_view piece) {
  if (piece.empty()) return;
  if (!out.empty()) out += ' ';
  out += piece;
}

}  // namespace

// One of the letters n, a, m, p, v or d decides the category at once. Otherwise the indications
// are read word by word, and the first word recognised decides. A capital first letter, or "npr"
// anywhere in the indications, makes a noun proper.
std::string categoryOf(char partOfSpeech, std::string_view indications, std::string_view lemma) {
  const bool capitalized = !lemma.empty() && cp1252::isAsciiCapital(static_cast<unsigned char>(lemma.front()));
  const bool properNoun = capitalized || indications.find("npr") != std::string_view::npos;
  switch (partOfSpeech) {
    case 'n': return properNoun ? "n. pr." : "n.";
    case 'a': return "adj.";
    case 'm': return "num.";
    case 'p': return "pron.";
    case 'v': return "v.";
    case 'd': return "adv.";
    default: break;
  }
  // Invariable words: their indications begin with what they are.
  const auto w = words(indications);
  for (std::string_view word : w) {
    if (startsWith(word, "adv")) return "adv.";
    if (startsWith(word, "pr\xE9p") || startsWith(word, "prep")) return "pr\xE9p.";
    if (startsWith(word, "conj")) return "conj.";
    if (startsWith(word, "interj")) return "interj.";
    if (startsWith(word, "num")) return "num.";
    if (startsWith(word, "pron")) return "pron.";
    if (startsWith(word, "adj")) return "adj.";
    if (word == "v." || startsWith(word, "vb")) return "v.";
    if (startsWith(word, "npr")) return "n. pr.";
    if (word == "n." || word == "m." || word == "f.") return properNoun ? "n. pr." : "n.";
    if (startsWith(word, "d\xE9t")) return "d\xE9t.";  // determiner: "aliquot"
    if (startsWith(word, "abr")) return "abr.";
    if (startsWith(word, "contr")) return "contr.";  // contracted form: "datast"
    // Words marking an indeclinable are passed over, so "indécl., conj." gives "conj."; the first
    // word that matches nothing ends the search with an empty category.
    if (startsWith(word, "ind\xE9" "cl") || startsWith(word, "indecl")) continue;
    break;  // anything else ("arch.", a sentence) says nothing sure
  }
  return {};
}

// The final period is dropped before any cut: "interj." at width 6 gives "interj", and at width 4
// gives "inte".
std::string fitCategory(std::string_view category, std::size_t width) {
  std::string c(category);
  if (c.size() > width && c.back() == '.') c.pop_back();
  if (c.size() > width) c.resize(width);
  return c;
}

// Only the first five words are read. Each gender word is appended once, in the order met, so "m.,
// f." gives "m. f." and a repeated "m." is not added again.
std::string nounGender(std::string_view indications) {
  std::string gender;
  int looked = 0;
  for (std::string_view word : words(indications)) {
    if (++looked > 5) break;
    if (word == "m." || word == "f." || word == "n.") {
      if (gender.find(word) == std::string::npos) append(gender, word);
    }
  }
  return gender;
}

// Each recognised French word sets one field, and a later word for the same field replaces an
// earlier one; unknown words are ignored. "futur antérieur" and "adjectif verbal" are read as
// single terms, and their second word is skipped.
MorphologyParts partsOf(std::string_view description) {
  std::string grammaticalCase, gender, number, person, mood, tense, voice, degree;
  const auto w = words(description);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const std::string_view word = w[i];
    if (const GrammaticalCase c = caseNamed(word); c != GrammaticalCase::None) grammaticalCase = caseLabel(c);
    else if (word == "masculin") gender = "m.";
    else if (word == "f\xE9minin") gender = "f.";
    else if (word == "neutre") gender = "n.";
    else if (word == "singulier") number = "sg.";
    else if (word == "pluriel") number = "pl.";
    else if (word == "1\xE8re") person = "1re p.";
    else if (word == "2\xE8me") person = "2e p.";
    else if (word == "3\xE8me") person = "3e p.";
    else if (word == "indicatif") mood = "ind.";
    else if (word == "subjonctif") mood = "subj.";
    else if (word == "imp\xE9ratif") mood = "imp\xE9r.";
    else if (word == "infinitif") mood = "inf.";
    else if (word == "participe") mood = "part.";
    else if (word == "g\xE9rondif") mood = "g\xE9r.";
    else if (word == "supin") mood = "supin";
    else if (word == "adjectif" && i + 1 < w.size() && w[i + 1] == "verbal") {
      mood = "adj. vb.";
      ++i;
    } else if (word == "pr\xE9sent") tense = "pr\xE9s.";
    else if (word == "imparfait") tense = "imparf.";
    else if (word == "futur") {
      if (i + 1 < w.size() && w[i + 1] == "ant\xE9rieur") {
        tense = "fut. ant.";
        ++i;
      } else {
        tense = "fut.";
      }
    } else if (word == "parfait") tense = "parf.";
    else if (word == "PQP") tense = "p.-q.-p.";
    else if (word == "actif") voice = "act.";
    else if (word == "passif") voice = "pass.";
    else if (word == "comparatif") degree = "comparatif";
    else if (word == "superlatif") degree = "superlatif";
  }
  MorphologyParts parts{person, grammaticalCase, gender, number, {}};
  // The order is always mood, tense, voice, then degree, whatever order the description uses:
  // "parfait indicatif actif" gives "ind. parf. act.".
  append(parts.moodTenseVoice, mood);
  append(parts.moodTenseVoice, tense);
  append(parts.moodTenseVoice, voice);
  append(parts.moodTenseVoice, degree);
  return parts;
}

MorphologyLabels labelsOf(std::string_view description, std::string_view nounGenderText) {
  const MorphologyParts parts = partsOf(description);
  MorphologyLabels labels;
  append(labels.caseGenderNumber, parts.person);
  append(labels.caseGenderNumber, parts.grammaticalCase);
  // For a noun's own form, the gender written after the case is the lemma's (nounGenderText); for
  // other forms it is the description's gender, which may be empty and is then skipped.
  append(labels.caseGenderNumber, isNounForm(parts) ? nounGenderText : std::string_view(parts.gender));
  append(labels.caseGenderNumber, parts.number);
  labels.moodTenseVoice = parts.moodTenseVoice;
  return labels;
}

// The form has a case but no gender and no mood, tense, voice or degree.
bool isNounForm(const MorphologyParts& parts) {
  // A noun's own forms carry no gender in their description: it is the lemma's.
  return parts.gender.empty() && !parts.grammaticalCase.empty() && parts.moodTenseVoice.empty();
}

// Trailing spaces are dropped first. A longer text is cut at its last space within width − 1
// bytes, then stripped of trailing spaces, commas, semicolons and colons, and byte 0x85 is added.
// For "to love, cherish" at width 10, the space at 8 gives "to love" plus 0x85, which is 8 bytes.
std::string fitTranslation(std::string_view translation, std::size_t width) {
  while (!translation.empty() && translation.back() == ' ') translation.remove_suffix(1);
  if (translation.size() <= width) return std::string(translation);
  // A width of 0 leaves no room even for the ellipsis byte.
  if (width == 0) return {};
  const std::size_t room = width - 1;  // one byte for the ellipsis (0x85 in Windows-1252)
  std::size_t cut = translation.rfind(' ', room);
  // With no space before the limit, or only one at position 0, the text is cut inside a word at
  // width − 1 bytes.
  std::string_view kept = (cut == std::string_view::npos || cut == 0) ? translation.substr(0, room)
                                                                      : translation.substr(0, cut);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == ',' || kept.back() == ';' || kept.back() == ':'))
    kept.remove_suffix(1);
  std::string out(kept);
  out += '\x85';
  return out;
}

}  // namespace varnelio::mkdict
