// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reports/pdf_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace varnelio {
namespace {

using testing::readBytes;
using testing::TempDir;

// Every object the cross-reference table lists starts where it says.
void expectCrossReferencesHold(const std::string& pdf) {
  const std::size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  // The offset sits after the 10 characters of "startxref\n", and stoul stops at the newline that
  // ends it.
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  // Seven characters past the table's start skip "xref\n0 ", so this reads the entry count of a
  // single subsection that begins at object 0.
  const std::size_t count = std::stoul(pdf.substr(xref + 7));
  ASSERT_GT(count, 5u);
  // Entries begin on the line after the subsection header.
  const std::size_t entries = pdf.find('\n', xref + 5) + 1;
  // Entry 0 is the free-list head and is skipped; each entry is 20 bytes, and its first 10 are the
  // offset.
  for (std::size_t k = 1; k < count; ++k) {
    const std::size_t offset = std::stoul(pdf.substr(entries + 20 * k, 10));
    // The length is the digits of k plus the 6 of " 0 obj": for k = 12, "12 0 obj" is 8
    // characters.
    EXPECT_EQ(pdf.compare(offset, std::to_string(k).size() + 6, std::to_string(k) + " 0 obj"), 0) << "object " << k;
  }
}

// A job with every Windows-1252 byte, the characters a PDF string must escape,
// an underline, an image and two pages (the break before the end adds none).
PrintJob hostileJob() {
  PrintJob job;
  job.setFont("Times New Roman", 11, false);
  // Parentheses and backslashes, a trailing one included, must all be escaped in a PDF literal
  // string.
  job.print("a (b) c\\d ((e)) \\", true);
  std::string every;
  // NUL is left out, so 255 bytes are printed as seven lines of at most 40 bytes, the last holding
  // 15.
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  for (std::size_t i = 0; i < every.size(); i += 40) job.print(every.substr(i, 40), true);
  job.setFont("Arial", 9, true);
  job.print("avant ", false);
  job.print("soulign\xE9", false, true);
  job.print(" apr\xE8s \x80 \x9C", true);
  job.newPage();
  job.setFont("Courier New", 10, false);
  job.setX(2000);
  job.print("deuxi\xE8me page", true);
  job.printImage(PrintImage{2, 1, {0xFFFF0000u, 0x00000000u}});
  // A second page break right before the end adds no page, hence "/Count 2" below.
  job.newPage();
  job.endDocument();
  return job;
}

TEST(PdfWriter, EscapesEveryByteAndKeepsItsStructure) {
  const std::string pdf = printJobPdf(hostileJob(), "Fiche \xC3\xA9t\xC3\xA9 \xE2\x80\x93 (1)");
  EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
  expectCrossReferencesHold(pdf);
  EXPECT_NE(pdf.find("/Count 2 "), std::string::npos);
  // Each parenthesis and each backslash gains a backslash in front of it.
  EXPECT_NE(pdf.find("(a \\(b\\) c\\\\d \\(\\(e\\)\\) \\\\) Tj"), std::string::npos);
  EXPECT_NE(pdf.find("\\012"), std::string::npos);  // a line feed inside a text, as a code
  EXPECT_NE(pdf.find(" l S\n"), std::string::npos);  // the underline
  // "Courier New" is written as the standard Courier base font.
  EXPECT_NE(pdf.find("/BaseFont /Courier "), std::string::npos);
  // The UTF-8 title is written as UTF-16BE hex after the FEFF byte-order mark, with the en dash as
  // 2013.
  EXPECT_NE(pdf.find("/Title <FEFF00460069006300680065002000E9007400E9002020130020002800310029>"),
            std::string::npos);
  EXPECT_NE(pdf.find("/Subtype /Image /Width 2 /Height 1"), std::string::npos);
}

TEST(PdfWriter, PopplerReadsTheTextBackOnItsPages) {
  // Skipped where poppler's pdftotext is not installed at this path.
  if (!std::filesystem::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  TempDir dir;
  const std::string path = dir.file("job.pdf");
  // An empty optional means the file was written.
  ASSERT_FALSE(writePrintJobPdf(path, hostileJob(), "essai").has_value());
  const auto r = testing::runProgram("/usr/bin/pdftotext", {"-enc", "UTF-8", path, "-"});
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");  // no syntax error reported
  EXPECT_NE(r.out.find("a (b) c\\d ((e)) \\"), std::string::npos) << r.out;
  // The Windows-1252 bytes 0x80 and 0x9C must come back as € and œ.
  EXPECT_NE(r.out.find("avant soulign\xC3\xA9 apr\xC3\xA8s \xE2\x82\xAC \xC5\x93"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\xC3\xA0\xC3\xA1\xC3\xA2"), std::string::npos);  // àáâ of the every-byte lines
  // pdftotext ends each page with a form feed, so the second page's text must come after the first
  // one.
  const std::size_t pageBreak = r.out.find('\f');
  ASSERT_NE(pageBreak, std::string::npos);
  EXPECT_NE(r.out.find("deuxi\xC3\xA8me page", pageBreak), std::string::npos);
}

TEST(PdfWriter, AFileThatCannotBeWrittenIsReported) {
  TempDir dir;
  // The parent directory does not exist, so the write fails, returns an error and leaves no file.
  const auto err = writePrintJobPdf(dir.file("absent/job.pdf"), hostileJob(), "essai");
  ASSERT_TRUE(err.has_value());
  EXPECT_FALSE(std::filesystem::exists(dir.file("absent/job.pdf")));
}

TEST(PdfWriter, AJobThatPrintsNothingGivesOneBlankPage) {
  PrintJob job;
  job.newPage();
  job.endDocument();
  const std::string pdf = printJobPdf(job, "");
  expectCrossReferencesHold(pdf);
  EXPECT_NE(pdf.find("/Count 1 "), std::string::npos);
  // No text was printed, so no Tj operator appears on the blank page.
  EXPECT_EQ(pdf.find(" Tj"), std::string::npos);
}

}  // namespace
}  // namespace varnelio
