// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/pdf_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/reports/standard_font_metrics.h"

namespace varnelio {
namespace {

// "12.35": two decimals whatever the locale.
std::string number(double value) {
  char buffer[32];
  // to_chars ignores the locale, so the decimal point is always '.'. Fixed format gives exactly
  // two decimals before the trailing zeros are stripped.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  std::string text(buffer, result.ptr);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// A PDF literal string: the bytes as they are but ( ) \ and the control bytes.
std::string literal(std::string_view bytes) {
  std::string out = "(";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Only the parentheses and the backslash need a backslash before them. Bytes of 128 and above
    // pass unchanged, to be read through the font's WinAnsi encoding.
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 32) {
      // A control byte becomes three octal digits; byte 10, for example, becomes \012.
      const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                            static_cast<char>('0' + (byte & 7))};
      out.append(octal, 4);
    } else {
      out += c;
    }
  }
  return out + ")";
}

// The document's title as a PDF text string: UTF-16BE with its mark, in hex. A
// byte that is no UTF-8 stands for itself.
std::string titleString(std::string_view utf8) {
  static const char kHex[] = "0123456789ABCDEF";
  // FEFF is the UTF-16BE byte-order mark that makes PDF read the hex string as Unicode.
  std::string out = "<FEFF";
  const auto unit = [&](std::uint32_t u) {
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(u >> shift) & 15];
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the count of continuation bytes. A stray continuation byte (0x80 to
    // 0xBF) or a byte from 0xF8 up counts as a lone byte.
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // 0x3F >> extra keeps the lead byte's payload bits: 0x1F for two-byte sequences, 0x0F for
    // three and 0x07 for four.
    std::uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      // If a continuation byte is missing or malformed, the lead byte alone is emitted as its own
      // code, and decoding goes on at the next byte.
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        extra = 0;
        code = b;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += 1 + static_cast<std::size_t>(extra);
    // A code above U+FFFF becomes a surrogate pair. For U+1F600, code - 0x10000 = 0xF600 gives
    // D800 + 0x3D = D83D and DC00 + 0x200 = DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code);
    }
  }
  return out + ">";
}

struct PdfImage {
  int width = 0;
  int height = 0;
  std::string rgb;
};

struct PdfPage {
  std::string content;
  std::vector<PdfImage> images;
};

// Runs the job as the printer does: the current font, the next text's position
// (points from the printable area's top left) and a page break kept pending until
// something prints after it.
class PageBuilder {
 public:
  // Ops are applied in order on the builder's state. Only Text and Image ops create pages, so a
  // trailing NewPage never yields an empty page.
  std::vector<PdfPage> run(const PrintJob& job) {
    for (const PrintOp& op : job.ops()) {
      switch (op.kind) {
        case PrintOp::Kind::SetFont:
          font_ = standardFontFor(op.fontName, op.bold);
          size_ = op.fontSize;
          break;
        // The job's x is in twips; 20 twips make a point, so 8500 becomes 425 pt.
        case PrintOp::Kind::SetX: x_ = op.x / 20.0; break;
        case PrintOp::Kind::Text:
          startPendingPage();
          printText(op);
          break;
        case PrintOp::Kind::Image:
          startPendingPage();
          printImage(op.image);
          break;
        case PrintOp::Kind::NewPage:
          pendingPage_ = true;
          // A new page starts at the top left of the printable area.
          x_ = y_ = 0;
          break;
        // Any op after EndDocument is ignored.
        case PrintOp::Kind::EndDocument: return finish();
      }
    }
    return finish();
  }

 private:
  std::vector<PdfPage> finish() {
    // A job that printed nothing still gives one blank page, so the page tree is never empty.
    if (pages_.empty()) pages_.emplace_back();
    return std::move(pages_);
  }

  void startPendingPage() {
    if (pages_.empty() || pendingPage_) pages_.emplace_back();
    pendingPage_ = false;
  }

  // PDF coordinates run up from the paper's bottom edge.
  static double pdfX(double x) { return kPdfPageMargin + x; }
  static double pdfY(double y) { return kPdfPageHeight - kPdfPageMargin - y; }

  void printText(const PrintOp& op) {
    std::string& out = pages_.back().content;
    // y_ is the top of the current line; the text is drawn on a baseline one ascent lower.
    const double baseline = y_ + ascent(font_, size_);
    const double width = textWidth(op.text, font_, size_);
    if (!op.text.empty()) {
      // Font resources are named /F1 onward, in StandardFont order, matching the names built in
      // printJobPdf. The Tm matrix places the text without scaling.
      out += "BT /F" + std::to_string(static_cast<int>(font_) + 1) + " " + number(size_) + " Tf 1 0 0 1 " +
             number(pdfX(x_)) + " " + number(pdfY(baseline)) + " Tm " + literal(op.text) + " Tj ET\n";
    }
    if (op.underline && width > 0) {
      const FontMetrics& metrics = fontMetrics(font_);
      // Metrics are in thousandths of the font size; the stroke is never thinner than 0.5 pt.
      const double thickness = std::max(0.5, metrics.underlineThickness * size_ / 1000.0);
      // middle is the stroke's centre line, half a thickness below the metric's underline position
      // in the top-down y.
      const double middle = baseline - metrics.underlinePosition * size_ / 1000.0 + thickness / 2;
      out += number(thickness) + " w " + number(pdfX(x_)) + " " + number(pdfY(middle)) + " m " +
             number(pdfX(x_ + width)) + " " + number(pdfY(middle)) + " l S\n";
    }
    // An ending line moves down one line spacing and back to the left edge. Otherwise x moves past
    // the text's width, so the next text follows it on the same line.
    if (op.endLine) {
      y_ += lineSpacing(font_, size_);
      x_ = 0;
    } else {
      x_ += width;
    }
  }

  // Scaled to the printable area, keeping its proportions, from its top left; the
  // pixels' transparency over white paper.
  void printImage(const PrintImage& picture) {
    // An empty image, or one with fewer pixels than width times height, is skipped without a mark
    // on the page.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.argb.size() < static_cast<std::size_t>(picture.width) * picture.height)
      return;
    PdfImage image{picture.width, picture.height, {}};
    image.rgb.reserve(picture.argb.size() * 3);
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width) * picture.height; ++i) {
      const std::uint32_t pixel = picture.argb[i];
      const std::uint32_t alpha = pixel >> 24;
      for (const int shift : {16, 8, 0}) {
        const std::uint32_t channel = (pixel >> shift) & 0xFF;
        // Each channel is composited over white. Alpha 0 gives 255; alpha 128 on channel 0 gives
        // (255 * 127) / 255 = 127.
        image.rgb += static_cast<char>((channel * alpha + 255 * (255 - alpha)) / 255);
      }
    }
    const double areaWidth = kPdfPageWidth - 2 * kPdfPageMargin;
    const double areaHeight = kPdfPageHeight - 2 * kPdfPageMargin;
    // The smaller ratio fits both dimensions, so the image keeps its proportions.
    const double scale = std::min(areaWidth / picture.width, areaHeight / picture.height);
    const double width = picture.width * scale;
    const double height = picture.height * scale;
    PdfPage& page = pages_.back();
    page.images.push_back(std::move(image));
    // The cm matrix stretches the unit-square image to width by height. pdfY(height) is its bottom
    // edge, so its top meets the printable area's top. /ImN uses the image's place on its page, as
    // printJobPdf names it.
    page.content += "q " + number(width) + " 0 0 " + number(height) + " " + number(pdfX(0)) + " " +
                    number(pdfY(height)) + " cm /Im" + std::to_string(page.images.size()) + " Do Q\n";
  }

  std::vector<PdfPage> pages_;
  bool pendingPage_ = false;
  StandardFont font_ = StandardFont::Helvetica;
  // These are the font and size used until the job's first SetFont.
  double size_ = 9;
  double x_ = 0;
  double y_ = 0;
};

// The file's objects, numbered from 1 in the order they are added, and the
// cross-reference table that finds them.
class PdfFile {
 public:
  // The second line is a comment of high bytes, by the usual convention that marks the file as
  // binary.
  PdfFile() { bytes_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"; }
  // An object number is taken before its body exists, so objects can refer to each other in any
  // order.
  int reserve() { return static_cast<int>(++objectCount_); }
  void add(int object, const std::string& body) {
    // Bodies may be added out of number order; the table grows to the highest number seen.
    if (offsets_.size() < static_cast<std::size_t>(object)) offsets_.resize(static_cast<std::size_t>(object));
    offsets_[static_cast<std::size_t>(object) - 1] = bytes_.size();
    bytes_ += std::to_string(object) + " 0 obj\n" + body + "\nendobj\n";
  }
  void addStream(int object, const std::string& dictionary, const std::string& data) {
    add(object, "<< " + dictionary + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
                    "\nendstream");
  }
  std::string finish(int catalog, int info) {
    const std::size_t xref = bytes_.size();
    // Entry 0 is the free head of the list. Each entry is 10 offset digits, the generation and a
    // flag, ended by CR LF, making the 20 bytes the format wants.
    bytes_ += "xref\n0 " + std::to_string(objectCount_ + 1) + "\n0000000000 65535 f\r\n";
    for (const std::size_t offset : offsets_) {
      std::string digits = std::to_string(offset);
      bytes_ += std::string(10 - digits.size(), '0') + digits + " 00000 n\r\n";
    }
    bytes_ += "trailer\n<< /Size " + std::to_string(objectCount_ + 1) + " /Root " + std::to_string(catalog) +
              " 0 R /Info " + std::to_string(info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // The bytes are moved out, so a PdfFile serves for one document.
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::size_t objectCount_ = 0;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::string printJobPdf(const PrintJob& job, std::string_view titleUtf8) {
  const std::vector<PdfPage> pages = PageBuilder().run(job);
  PdfFile file;
  // The catalog, page tree and info take numbers 1 to 3 first. Pages can then name their parent
  // before the tree's body, which needs every page's number, is written.
  const int catalog = file.reserve();
  const int pageTree = file.reserve();
  const int info = file.reserve();
  std::string fonts;
  // Each standard font gets one Type1 object with 256 widths from its metrics and WinAnsi
  // encoding, and every page's resources list all of them.
  for (int f = 0; f < kStandardFontCount; ++f) {
    const auto font = static_cast<StandardFont>(f);
    const int object = file.reserve();
    std::string widths;
    for (const std::uint16_t w : fontMetrics(font).widths) widths += (widths.empty() ? "" : " ") + std::to_string(w);
    file.add(object, "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(pdfBaseFontName(font)) +
                         " /Encoding /WinAnsiEncoding /FirstChar 0 /LastChar 255 /Widths [" + widths + "] >>");
    fonts += " /F" + std::to_string(f + 1) + " " + std::to_string(object) + " 0 R";
  }
  std::string kids;
  for (const PdfPage& page : pages) {
    // A page takes its own number, then its contents, then one number for each of its images.
    const int pageObject = file.reserve();
    const int contents = file.reserve();
    std::string images;
    for (std::size_t i = 0; i < page.images.size(); ++i) {
      const PdfImage& image = page.images[i];
      const int object = file.reserve();
      file.addStream(object,
                     "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) + " /Height " +
                         std::to_string(image.height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8",
                     image.rgb);
      images += " /Im" + std::to_string(i + 1) + " " + std::to_string(object) + " 0 R";
    }
    file.add(pageObject, "<< /Type /Page /Parent " + std::to_string(pageTree) + " 0 R /MediaBox [0 0 " +
                             number(kPdfPageWidth) + " " + number(kPdfPageHeight) + "] /Resources << /Font <<" +
                             fonts + " >>" + (images.empty() ? "" : " /XObject <<" + images + " >>") +
                             " >> /Contents " + std::to_string(contents) + " 0 R >>");
    // The contents stream's dictionary holds only its Length.
    file.addStream(contents, "", page.content);
    kids += (kids.empty() ? "" : " ") + std::to_string(pageObject) + " 0 R";
  }
  // The catalog and the page tree are written last, once the kids are known.
  file.add(catalog, "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");
  file.add(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  file.add(info, "<< /Title " + titleString(titleUtf8) + " /Producer (Varnelio) >>");
  return file.finish(catalog, info);
}

std::optional<FileError> writePrintJobPdf(const std::string& path, const PrintJob& job, std::string_view titleUtf8) {
  // The whole PDF is built in memory, then handed to the file writer; its error, if any, is
  // returned.
  return writeFileAtomically(path, printJobPdf(job, titleUtf8));
}

}  // namespace varnelio
