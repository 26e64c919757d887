// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "cli/cli_output.h"
#include "cli/commands.h"
#include "core/morphology/latin_data.h"
#include "core/morphology/latin_spelling.h"
#include "core/morphology/pre_analysis.h"
#include "core/morphology/reading_order.h"
#include "core/morphology/text_names.h"
#include "core/text/text_words.h"
#include "core/files/source_file.h"

namespace varnelio::cli {

namespace {

// Whether a word is the first of its sentence, from the gap before it: nothing but
// blanks and punctuation between it and the start of the text or the ".", "!" or
// "?" before it.
bool startsSentence(std::string_view text, std::string_view gap) {
  for (std::size_t k = gap.size(); k > 0; --k) {
    const auto c = static_cast<unsigned char>(gap[k - 1]);
    if (c == '.' || c == '!' || c == '?') return true;
    if (c >= '0' && c <= '9') return false;
  }
  return gap.data() == text.data();  // the text's first word
}

// One word's lines: its number, its form and each reading, or one line of empty
// columns when it has none.
void writeReadings(StdoutUtf8Writer& out, const LatinAnalyser& analyser, std::string_view n, std::string_view word,
                   const std::vector<Analysis>& analyses) {
  if (analyses.empty()) {
    out.write(n);
    out.write("\t");
    out.write(word);
    out.write("\t\t\t\t\t\n");
    return;
  }
  for (const Analysis& a : analyses) {
    const AnalysisText t = analyser.describe(a, word);
    out.write(n);
    for (const std::string_view cell :
         {word, std::string_view(t.lemma), std::string_view(t.translation), std::string_view(t.category),
          std::string_view(t.caseGenderNumber), std::string_view(t.moodTenseVoice)}) {
      out.write("\t");
      out.write(cell);
    }
    out.write("\n");
  }
}

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The tagger and the judge beside the analyser order the readings in their
// sentence; without a tagger that fits it, the analyser's own order serves (the
// small analysers of tests, a data folder without etiqueteur.dat).
struct ContextualOrder {
  std::shared_ptr<const ContextualTagger> tagger;
  std::shared_ptr<const NounJudge> judge;
  std::unique_ptr<ContextualReadingOrder> order;
};

ContextualOrder contextualOrder(const LatinAnalyser& analyser, const std::string& dataDir) {
  ContextualOrder o;
  const auto tagger = loadTagger(dataDir + "/" + std::string(ContextualTagger::kFileName), analyser);
  if (!std::holds_alternative<std::shared_ptr<const ContextualTagger>>(tagger)) return o;
  o.tagger = std::get<std::shared_ptr<const ContextualTagger>>(tagger);
  const auto judge = loadJudge(dataDir + "/" + std::string(NounJudge::kFileName), analyser, *o.tagger);
  if (std::holds_alternative<std::shared_ptr<const NounJudge>>(judge))
    o.judge = std::get<std::shared_ptr<const NounJudge>>(judge);
  o.order = std::make_unique<ContextualReadingOrder>(analyser, *o.tagger, o.judge.get());
  return o;
}

}  // namespace

int runAnalyse(const std::string& source, const std::optional<std::string>& analyserPath,
               const std::string& installedDataDir) {
  auto read = readSourceText(source);
  if (auto* err = std::get_if<FileError>(&read)) return readFailure(*err);
  const std::string path =
      analyserPath ? *analyserPath : installedDataDir + "/" + std::string(LatinAnalyser::kFileName);
  const auto loaded = loadAnalyser(path);
  if (const auto* problem = std::get_if<LatinDataProblem>(&loaded)) return latinDataFailure(*problem);
  const LatinAnalyser& analyser = *std::get<std::shared_ptr<const LatinAnalyser>>(loaded);
  StdoutUtf8Writer out;
  std::vector<Analysis> analyses;
  std::int64_t number = 0;
  char digits[24];
  const std::string& text = std::get<std::string>(read);
  const auto smallNumerals = latin::writesLinesInCapitals(text) ? LatinAnalyser::SmallNumerals::Ignored
                                                                : LatinAnalyser::SmallNumerals::Read;
  // The names the text declines, from its unknown words with a capital inside a
  // sentence, before any word is written out.
  TextNames names(analyser);
  forEachWord(text, [&](std::string_view word, std::string_view gap) {
    if (word.empty() || !cp1252::isAsciiCapital(word[0]) || startsSentence(text, gap)) return;
    analyser.analyse(word, analyses, smallNumerals);
    if (analyses.empty()) names.add(word);
  });
  // A sentence's words are held until it ends, then written with their
  // readings likeliest first in it. A run of words with no end of sentence (a
  // list of forms) is cut every kMostWords: beyond, the context says nothing more.
  constexpr std::size_t kMostWords = 256;
  const std::string dataDir = analyserPath ? directoryOf(*analyserPath) : installedDataDir;
  auto order = contextualOrder(analyser, dataDir);
  std::vector<std::string_view> forms;
  std::vector<TaggedWord> words;
  std::vector<Analysis> scratch;
  const auto writeSentence = [&] {
    if (order.order) order.order->order(forms, words);
    for (std::size_t k = 0; k < forms.size(); ++k) {
      const auto end = std::to_chars(digits, digits + sizeof digits, ++number).ptr;
      writeReadings(out, analyser, std::string_view(digits, static_cast<std::size_t>(end - digits)), forms[k],
                    words[k].analyses);
    }
    forms.clear();
    words.clear();
  };
  forEachWord(text, [&](std::string_view word, std::string_view gap) {
    if (!forms.empty() && (startsSentence(text, gap) || forms.size() >= kMostWords)) writeSentence();
    analyser.analyse(word, analyses, smallNumerals);
    // An unknown word with a capital inside a sentence is taken for a name; at the
    // start of a sentence, only if the text declines it elsewhere.
    if (analyses.empty()) {
      analyser.guessNames(word, analyses);
      if (!names.confirm(word, analyses) && startsSentence(text, gap)) analyses.clear();
    }
    TaggedWord& w = words.emplace_back();
    w.clauseStart = opensClause(gap);
    w.enclitic = hasEncliticQue(analyser, word, analyses, scratch);
    w.analyses = analyses;
    if (!order.order) analyser.likeliestFirst(w.analyses);
    forms.push_back(word);
  });
  writeSentence();
  return finishStdout(out);
}

}  // namespace varnelio::cli
