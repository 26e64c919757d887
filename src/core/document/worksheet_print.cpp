// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/worksheet_print.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/analysis/candidate_scan.h"
#include "core/exercise/correction.h"
#include "core/reports/pdf_writer.h"
#include "core/reports/standard_font_metrics.h"
#include "core/text/cp1252.h"
#include "core/text/french_count.h"

namespace varnelio {
namespace {

constexpr std::string_view kFontName = "Times New Roman";

struct Style {
  double size = 11;
  bool bold = false;
  bool operator==(const Style&) const = default;
  StandardFont font() const { return bold ? StandardFont::TimesBold : StandardFont::Times; }
};

constexpr Style kBody{11, false};
constexpr Style kBodyBold{11, true};
constexpr Style kMark{7, true};  // a form's number: printed from the line's top, it stands raised
constexpr Style kTitle{15, true};
constexpr Style kInfo{10, false};
constexpr Style kHeading{12, true};
constexpr Style kPageHeader{8.5, false};
// Ends an answer line: the student writes in the room this line's height leaves.
constexpr Style kWritingRoom{16, false};
constexpr Style kSmallGap{6, false};
// Ends a line of the passage (room between the lines for the raised numbers), and
// an answer of the key.
constexpr Style kPassageLine{12.5, false};
constexpr Style kTopMargin{18, false};

// Where an answer's parts begin, from the left edge of the lines.
constexpr int kAnswerFormOffset = 450;
constexpr int kAnswerOffset = 3400;

// Twips and points.
constexpr double points(int twips) { return twips / 20.0; }
int twips(double points) { return static_cast<int>(points * 20 + 0.5); }

// A piece of a line, in one style.
struct Piece {
  Style style;
  std::string text;  // Windows-1252
  bool underline = false;
  std::optional<int> x;  // twips; else it follows the piece before
};

// A line: its pieces, and the style that ends it (its height).
struct Line {
  std::vector<Piece> pieces;
  Style height = kBody;
  bool keepWithNext = false;  // a heading stays on the page of the line below it
};

double width(const Piece& piece) { return textWidth(piece.text, piece.style.font(), piece.style.size); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Wraps runs of text into lines no wider than maxWidth (points): a line breaks only
// at blanks, and a word wider than a line has one to itself. Blanks become one
// space of the body's style; neighbouring pieces of one style are joined.
std::vector<std::vector<Piece>> wrap(const std::vector<Piece>& runs, double maxWidth) {
  // The words: pieces with no blank inside.
  std::vector<std::vector<Piece>> words;
  bool inWord = false;
  for (const Piece& run : runs) {
    for (const char c : run.text) {
      if (isBlank(c)) {
        inWord = false;
        continue;
      }
      if (!inWord) words.emplace_back();
      inWord = true;
      std::vector<Piece>& word = words.back();
      if (word.empty() || !(word.back().style == run.style) || word.back().underline != run.underline)
        word.push_back(Piece{run.style, {}, run.underline, std::nullopt});
      word.back().text += c;
    }
  }
  // A space between words takes the style of the text beside it, never an
  // underline's or a raised number's.
  const auto plain = [](const Piece& piece) { return !piece.underline && !(piece.style == kMark); };
  const auto spaceBetween = [&](const Piece& before, const Piece& after) {
    const Style style = plain(before) ? before.style : plain(after) ? after.style : kBody;
    return Piece{style, " ", false, std::nullopt};
  };
  std::vector<std::vector<Piece>> lines;
  double lineWidth = 0;
  const auto append = [](std::vector<Piece>& line, const Piece& piece) {
    if (!line.empty() && line.back().style == piece.style && line.back().underline == piece.underline)
      line.back().text += piece.text;
    else
      line.push_back(piece);
  };
  for (const std::vector<Piece>& word : words) {
    double wordWidth = 0;
    for (const Piece& piece : word) wordWidth += width(piece);
    const std::optional<Piece> space =
        lines.empty() ? std::nullopt : std::optional<Piece>(spaceBetween(lines.back().back(), word.front()));
    if (space && lineWidth + width(*space) + wordWidth <= maxWidth) {
      append(lines.back(), *space);
      lineWidth += width(*space);
    } else {
      lines.emplace_back();
      lineWidth = 0;
    }
    for (const Piece& piece : word) append(lines.back(), piece);
    lineWidth += wordWidth;
  }
  return lines;
}

// Wrapped runs as lines starting at `left` (twips), each ending on `height`.
void addParagraph(std::vector<Line>& out, const std::vector<Piece>& runs, int left, int right, Style height) {
  for (std::vector<Piece>& pieces : wrap(runs, points(right - left))) {
    pieces.front().x = left;
    out.push_back(Line{std::move(pieces), height, false});
  }
}

void addGap(std::vector<Line>& out, Style gap) { out.push_back(Line{{Piece{gap, {}, false, kWorksheetLeft}}, gap}); }

Piece text(Style style, std::string cp1252Text, std::optional<int> x = std::nullopt) {
  return Piece{style, std::move(cp1252Text), false, x};
}

// The graded candidates in order, numbered from 1 as the worksheet marks them.
struct GradedForm {
  std::size_t candidate;
  std::int64_t sentence;
  std::string form;  // Windows-1252
};

class WorksheetLayout {
 public:
  WorksheetLayout(const Exercise& exercise, const std::string& fileName, bool withKey)
      : exercise_(exercise), fileName_(cp1252::fromUtf8(fileName)), withKey_(withKey) {}

  PrintJob job() {
    std::vector<Line> lines;
    addTitle(lines);
    addPassage(lines);
    addAnswers(lines);
    return print(paginate(lines));
  }

 private:
  std::string kindTitle() const { return cp1252::fromUtf8(exercise_.kind().title); }

  void addTitle(std::vector<Line>& out) {
    std::string title = cp1252::fromUtf8(exercise_.title());
    if (title.empty()) title = "Exercice : " + kindTitle();
    if (withKey_) title += " \x96 corrig\xE9";
    addParagraph(out, {text(kTitle, title)}, kWorksheetLeft, kWorksheetRight, kTitle);
    const Passage passage = exercise_.passage();
    addParagraph(out,
                 {text(kInfo, fileName_ + " \x96 " + kindTitle() + " \x96 phrases " + std::to_string(passage.first) +
                                  " \xE0 " + std::to_string(passage.last))},
                 kWorksheetLeft, kWorksheetRight, kInfo);
    const std::size_t graded = exercise_.key().gradedCount();
    const std::string forms = cp1252::fromUtf8(frenchCount(graded, "forme soulign\xC3\xA9" "e", "formes soulign\xC3\xA9" "es"));
    const std::string kind = kindInWords(exercise_.kind());
    const std::string instructions =
        withKey_ ? "R\xE9ponses attendues pour les " + forms + ", avec les commentaires du professeur."
                 : forms + " \xE0 analyser. Pour chacune, \xE9" "crivez sur sa ligne sa d\xE9" "clinaison et son cas, "
                   "par exemple \xAB\xA0" + analysisLabel(exercise_.kind(), 1) + "\xA0\xBB, ou \xAB\xA0pas un " + kind +
                   "\xA0\xBB si ce n'en est pas un.";
    addParagraph(out, {text(kInfo, instructions)}, kWorksheetLeft, kWorksheetRight, kInfo);
    if (!withKey_) {
      addGap(out, kSmallGap);
      // Each field's dots end a little before the next field.
      const auto field = [](const std::string& label, int from, int to) {
        const int labelWidth = twips(textWidth(label, kBody.font(), kBody.size));
        return text(kBody, label + dots(to - from - labelWidth - 200), from);
      };
      out.push_back(Line{{field("Nom : ", kWorksheetLeft, kWorksheetLeft + 5400),
                          field("Classe : ", kWorksheetLeft + 5400, kWorksheetLeft + 7700),
                          field("Date : ", kWorksheetLeft + 7700, kWorksheetRight + 200)},
                         kBody});
    }
    addGap(out, kSmallGap);
  }

  // Dots that fill about `span` twips of the body's style.
  static std::string dots(int span) {
    const double dot = textWidth(".", kBody.font(), kBody.size);
    return std::string(static_cast<std::size_t>(std::max(0.0, points(span) / dot)), '.');
  }

  // The sentences as one paragraph, each led by its number in bold.
  void addPassage(std::vector<Line>& out) {
    std::vector<Piece> runs;
    const Passage passage = exercise_.passage();
    const ExerciseKey& key = exercise_.key();
    for (std::int64_t n = passage.first; n <= passage.last; ++n) {
      const std::optional<std::string_view> sentence = exercise_.sentences().sentence(n);
      if (!sentence) continue;
      // A no-break space keeps the number with the sentence's first word.
      runs.push_back(text(kBodyBold, (runs.empty() ? "(" : " (") + std::to_string(n) + ")\xA0"));
      std::size_t candidate = exercise_.firstCandidate()[static_cast<std::size_t>(n - 1)];
      std::size_t done = 0;  // the sentence's bytes already in runs
      while (done < sentence->size() && isBlank((*sentence)[done])) ++done;
      scanCandidates(*sentence, n, exercise_.kind(), [&](std::string_view form, std::int64_t) {
        const std::size_t c = candidate++;
        if (c >= key.size() || key.expected(c) == Expected::NotGraded) return;
        const auto at = static_cast<std::size_t>(form.data() - sentence->data());
        runs.push_back(text(kBody, std::string(sentence->substr(done, at - done))));
        runs.push_back(Piece{kBody, std::string(form), true, std::nullopt});
        forms_.push_back(GradedForm{c, n, std::string(form)});
        runs.push_back(text(kMark, std::to_string(forms_.size())));
        done = at + form.size();
      });
      runs.push_back(text(kBody, std::string(sentence->substr(done))));
    }
    addParagraph(out, runs, kWorksheetLeft, kWorksheetRight, kPassageLine);
    addGap(out, kSmallGap);
  }

  void addAnswers(std::vector<Line>& out) {
    addGap(out, kSmallGap);
    out.push_back(Line{{text(kHeading, withKey_ ? "Corrig\xE9" : "R\xE9ponses", kWorksheetLeft)}, kHeading, true});
    if (forms_.empty()) {
      addParagraph(out, {text(kBody, "Aucune forme \xE0 analyser.")}, kWorksheetLeft, kWorksheetRight, kBody);
      return;
    }
    for (std::size_t i = 0; i < forms_.size(); ++i) {
      const GradedForm& graded = forms_[i];
      Line line{{text(kBodyBold, std::to_string(i + 1) + ".", kWorksheetLeft),
                 text(kBody, graded.form + " (phrase " + std::to_string(graded.sentence) + ")",
                      kWorksheetLeft + kAnswerFormOffset)},
                withKey_ ? kPassageLine : kWritingRoom};
      // The answer column, moved right past a long form.
      const int answerAt = std::max(kWorksheetLeft + kAnswerOffset,
                                    kWorksheetLeft + kAnswerFormOffset + twips(width(line.pieces.back()) + 8));
      if (!withKey_) {
        line.pieces.push_back(text(kBody, dots(kWorksheetRight - answerAt), answerAt));
        out.push_back(std::move(line));
        continue;
      }
      // The expected answer beside the form, the comment under it; a long one wraps
      // in the answer column.
      std::vector<Line> answer;
      addParagraph(answer, {text(kBodyBold, cp1252::fromUtf8(expectedAnswer(exercise_, graded.candidate)))},
                   answerAt, kWorksheetRight, kBody);
      if (const std::string_view comment = exercise_.comment(graded.candidate); !comment.empty())
        addParagraph(answer, {text(kBody, "Commentaire : " + cp1252::fromUtf8(comment))}, answerAt,
                     kWorksheetRight, kBody);
      for (Piece& piece : answer.front().pieces) line.pieces.push_back(std::move(piece));
      line.keepWithNext = answer.size() > 1;
      out.push_back(std::move(line));
      for (std::size_t k = 1; k < answer.size(); ++k) {
        answer[k].keepWithNext = k + 1 < answer.size();
        out.push_back(std::move(answer[k]));
      }
    }
  }

  static double height(const Line& line) { return lineSpacing(line.height.font(), line.height.size); }

  // The page's own top: a margin, the file's name and the page number, a gap.
  static double pageTopHeight() {
    return lineSpacing(kTopMargin.font(), kTopMargin.size) + lineSpacing(kPageHeader.font(), kPageHeader.size) +
           lineSpacing(kSmallGap.font(), kSmallGap.size);
  }

  // Lines into pages by their heights, keeping what must stay together.
  static std::vector<std::vector<Line>> paginate(std::vector<Line>& lines) {
    // The printable height, less a margin at the foot that matches the top's.
    const double pageHeight = kPdfPageHeight - 2 * kPdfPageMargin - lineSpacing(kTopMargin.font(), kTopMargin.size);
    std::vector<std::vector<Line>> pages(1);
    double y = pageTopHeight();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The height of this line and of those it keeps with.
      double needed = height(lines[i]);
      for (std::size_t k = i; k + 1 < lines.size() && lines[k].keepWithNext; ++k) needed += height(lines[k + 1]);
      const bool startsGroup = i == 0 || !lines[i - 1].keepWithNext;
      if (!pages.back().empty() && startsGroup && y + needed > pageHeight) {
        pages.emplace_back();
        y = pageTopHeight();
      }
      // A gap at the top of a page is left out.
      const bool gap = lines[i].pieces.size() == 1 && lines[i].pieces.front().text.empty();
      if (gap && pages.back().empty()) continue;
      y += height(lines[i]);
      pages.back().push_back(std::move(lines[i]));
    }
    return pages;
  }

  PrintJob print(const std::vector<std::vector<Line>>& pages) const {
    PrintJob job;
    std::optional<Style> current;
    const auto useStyle = [&](Style style) {
      if (current && *current == style) return;
      job.setFont(kFontName, style.size, style.bold);
      current = style;
    };
    const auto printLine = [&](const Line& line) {
      for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const Piece& piece = line.pieces[i];
        if (piece.x) job.setX(*piece.x);
        useStyle(piece.style);
        const bool last = i + 1 == line.pieces.size();
        job.print(piece.text, last && piece.style == line.height, piece.underline);
      }
      if (!(line.pieces.back().style == line.height)) {
        useStyle(line.height);
        job.print("", true);
      }
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (p > 0) job.newPage();
      const std::string pageNumber = "page " + std::to_string(p + 1) + " / " + std::to_string(pages.size());
      const int numberAt = kWorksheetRight - twips(textWidth(pageNumber, kPageHeader.font(), kPageHeader.size));
      printLine(Line{{text(kTopMargin, {}, 0)}, kTopMargin});
      printLine(Line{{text(kPageHeader, fileName_, kWorksheetLeft), text(kPageHeader, pageNumber, numberAt)},
                     kPageHeader});
      printLine(Line{{text(kSmallGap, {}, 0)}, kSmallGap});
      for (const Line& line : pages[p]) printLine(line);
    }
    job.endDocument();
    return job;
  }

  const Exercise& exercise_;
  const std::string fileName_;
  const bool withKey_;
  std::vector<GradedForm> forms_;
};

}  // namespace

PrintJob worksheetJob(const Exercise& exercise, const std::string& exerciseFileName, bool withKey) {
  return WorksheetLayout(exercise, exerciseFileName, withKey).job();
}

}  // namespace varnelio
