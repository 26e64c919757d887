// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/print_job.h"

namespace varnelio {

// Each recording method appends one PrintOp to ops_ in call order and prints nothing itself, so
// the order of the calls is the order of the job.
void PrintJob::setFont(std::string_view name, double size, bool bold) {
  PrintOp op;
  op.kind = PrintOp::Kind::SetFont;
  op.fontName = name;
  op.fontSize = size;
  op.bold = bold;
  ops_.push_back(std::move(op));
}

void PrintJob::setX(int twips) {
  PrintOp op;
  op.kind = PrintOp::Kind::SetX;
  op.x = twips;
  ops_.push_back(std::move(op));
}

void PrintJob::print(std::string_view text, bool endLine, bool underline) {
  PrintOp op;
  op.kind = PrintOp::Kind::Text;
  op.text = text;
  op.endLine = endLine;
  op.underline = underline;
  ops_.push_back(std::move(op));
}

void PrintJob::newPage() {
  PrintOp op;
  op.kind = PrintOp::Kind::NewPage;
  ops_.push_back(std::move(op));
}

void PrintJob::endDocument() {
  PrintOp op;
  op.kind = PrintOp::Kind::EndDocument;
  ops_.push_back(std::move(op));
}

void PrintJob::printImage(PrintImage image) {
  PrintOp op;
  op.kind = PrintOp::Kind::Image;
  op.image = std::move(image);
  ops_.push_back(std::move(op));
}

// Reads the ops once in order. The current line collects texts until a text with endLine, or until
// a NewPage or EndDocument flushes it. Images go straight onto the current page as their own line.
std::vector<std::vector<std::string>> PrintJob::pagesAsText() const {
  // The result starts with one page. A job with no ops, or with only EndDocument, therefore gives
  // one empty page, which the pop below never removes.
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  bool lineStarted = false;
  int x = 0;
  bool pageHasContent = false;
  for (const PrintOp& op : ops_) {
    switch (op.kind) {
      case PrintOp::Kind::SetFont: break;
      case PrintOp::Kind::SetX: x = op.x; break;
      case PrintOp::Kind::Text:
        if (lineStarted) line += " | ";
        // For example, setX(1440) and then an underlined "rosam" give the piece "1440:_rosam_".
        line += std::to_string(x) + ":" + (op.underline ? "_" + op.text + "_" : op.text);
        lineStarted = true;
        // The position applies only to the one text after it. A following text with no setX of its
        // own is shown at "0:".
        x = 0;
        // SetFont and SetX never set this flag, so a page holding only those still counts as
        // empty.
        pageHasContent = true;
        if (op.endLine) {
          pages.back().push_back(line);
          line.clear();
          lineStarted = false;
        }
        break;
      case PrintOp::Kind::Image:
        pages.back().push_back("[image " + std::to_string(op.image.width) + "x" +
                               std::to_string(op.image.height) + "]");
        pageHasContent = true;
        break;
      case PrintOp::Kind::NewPage:
      case PrintOp::Kind::EndDocument:
        if (lineStarted) {
          pages.back().push_back(line);
          line.clear();
          lineStarted = false;
        }
        // A new page directly followed by the end of the document adds no page.
        if (op.kind == PrintOp::Kind::NewPage) {
          // Every NewPage opens a page at once, before knowing whether anything will follow it.
          pages.emplace_back();
          pageHasContent = false;
        } else if (!pageHasContent && pages.size() > 1) {
          // EndDocument right after a NewPage drops the empty page that NewPage opened. For
          // example, Text "a" with endLine, then NewPage, then EndDocument first makes [["0:a"],
          // []] and leaves [["0:a"]].
          pages.pop_back();
        }
        break;
    }
  }
  return pages;
}

}  // namespace varnelio
