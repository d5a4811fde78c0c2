// The file devices of the reports: XLSX packages, HTML and XHTML pages that
// link to each other, RTF documents, and the dispatch by format.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <regex>

#include "export/html_pages.h"
#include "export/rtf_document.h"
#include "export/xlsx_workbook.h"
#include "reports/report_fixtures.h"
#include "reports/report_output.h"
#include "support/farm_fixtures.h"

namespace rb::report {
namespace {

// Three identical pages, each with a heading whose text needs escaping, a figure 1234.25 shown
// right-aligned as "1,234", a text with five leading blanks and one rule; the HTML and RTF tests
// look for each of them.
Document threePageDocument() {
  Document document;
  document.title = "Enterprise Analysis Report";
  for (int page = 1; page <= 3; ++page) {
    Page content;
    content.texts.push_back({20, 20, 60, 4, "Page <" + std::to_string(page) + "> & \"more\"", Font{12, true, false},
                             Align::Left, std::nullopt, ""});
    content.texts.push_back({100, 30, 20, 4, "1,234", Font{}, Align::Right, 1234.25, "#,##0"});
    content.texts.push_back({30, 30, 40, 4, "     Transfers out", Font{10, false, true}, Align::Left, std::nullopt, ""});
    content.lines.push_back({20, 35, 120, 35, 0.25});
    document.pages.push_back(content);
  }
  return document;
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Reads four bytes little-endian by folding in the highest-addressed byte first: 10 00 00 00
  // gives 16.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
std::uint16_t le16(const std::string& bytes, std::size_t at) {
  // The same for two bytes: 0A 01 gives 0x010A, 266.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The names in a zip package's central directory, after checking that the
// end record, the directory entries and the local headers agree.
std::vector<std::string> zipEntries(const std::string& bytes) {
  // The end-of-central-directory record is searched for from the back, since it comes last in the
  // file.
  const std::size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  EXPECT_NE(end, std::string::npos);
  if (end == std::string::npos) return {};
  // In that record, offset 10 holds the total entry count and offset 16 the start of the central
  // directory.
  const std::uint16_t count = le16(bytes, end + 10);
  std::size_t at = le32(bytes, end + 16);
  std::vector<std::string> names;
  for (std::uint16_t i = 0; i < count; ++i) {
    EXPECT_EQ(bytes.compare(at, 4, std::string("PK\x01\x02", 4)), 0);
    // In each central directory entry, offsets 28, 30 and 32 give the name, extra field and
    // comment lengths, offset 42 the local header's position, and the name follows the 46 fixed
    // bytes.
    const std::uint16_t nameLength = le16(bytes, at + 28), extra = le16(bytes, at + 30), comment = le16(bytes, at + 32);
    const std::uint32_t local = le32(bytes, at + 42);
    EXPECT_EQ(bytes.compare(local, 4, std::string("PK\x03\x04", 4)), 0);
    names.push_back(bytes.substr(at + 46, nameLength));
    // Steps over the fixed part and the three variable fields to the next entry.
    at += 46u + nameLength + extra + comment;
  }
  // The last entry must end exactly at the end record, so the count and lengths agree with the
  // bytes.
  EXPECT_EQ(at, end);
  return names;
}

TEST(XlsxWorkbook, IsAZipPackageWithTheWorkbookParts) {
  const std::string path = testing::temporaryPath("report.xlsx");
  // An XLSX is a single file, so the returned list holds only the given path.
  EXPECT_EQ(writeReportDocument(threePageDocument(), ReportFormat::Xlsx, path), std::vector<std::string>{path});
  const std::vector<std::string> names = zipEntries(testing::readFile(path));
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/sharedStrings.xml"})
    EXPECT_NE(std::find(names.begin(), names.end(), part), names.end()) << part;
  // No .tmp file is left next to the finished workbook.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // A path in a folder that does not exist must raise an Error naming that path.
  const std::string missing = testing::temporaryPath("no-folder/report.xlsx");
  try {
    writeXlsxWorkbook(threePageDocument(), missing);
    // Reached only if no error was thrown.
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos);
  }
}

TEST(HtmlPages, OneFilePerPageLinkedWithPreviousAndNext) {
  for (const auto flavour : {ReportFormat::Html, ReportFormat::Xhtml}) {
    const std::string extension = flavour == ReportFormat::Html ? ".html" : ".xhtml";
    // Distinct stems per flavour, pageshtml and pagesxhtml, keep the two runs' files apart.
    const std::string stem = testing::temporaryPath("pages" + extension.substr(1));
    // Each page's file is the stem plus -1, -2 or -3 and the flavour's extension.
    const std::vector<std::string> paths = writeReportDocument(threePageDocument(), flavour, stem);
    ASSERT_EQ(paths, (std::vector<std::string>{stem + "-1" + extension, stem + "-2" + extension,
                                               stem + "-3" + extension}));
    // Links use the bare file name, so the pages refer to each other relative to their own folder.
    const std::string name = std::filesystem::path(stem).filename().string();
    const std::string first = testing::readFile(paths[0]);
    const std::string middle = testing::readFile(paths[1]);
    const std::string last = testing::readFile(paths[2]);
    // Next links read >> and back links <<, escaped as &gt;&gt; and &lt;&lt;.
    const std::string next2 = "<a href=\"" + name + "-2" + extension + "\">&gt;&gt;</a>";
    const std::string back1 = "<a href=\"" + name + "-1" + extension + "\">&lt;&lt;</a>";
    const std::string next3 = "<a href=\"" + name + "-3" + extension + "\">&gt;&gt;</a>";
    const std::string back2 = "<a href=\"" + name + "-2" + extension + "\">&lt;&lt;</a>";
    EXPECT_NE(first.find(next2), std::string::npos);
    // The first page has no back link and the last no next link.
    EXPECT_EQ(first.find("&lt;&lt;</a>"), std::string::npos);
    EXPECT_NE(middle.find(back1), std::string::npos);
    EXPECT_NE(middle.find(next3), std::string::npos);
    EXPECT_NE(last.find(back2), std::string::npos);
    EXPECT_EQ(last.find("&gt;&gt;</a>"), std::string::npos);
    // Texts escaped, blanks kept, figures and styles in place.
    EXPECT_NE(middle.find("Page &lt;2&gt; &amp; &quot;more&quot;"), std::string::npos);
    EXPECT_NE(middle.find(">     Transfers out</div>"), std::string::npos);
    EXPECT_NE(middle.find("text-align: right;\">1,234</div>"), std::string::npos);

    // Every element is closed in the order it was opened, as XHTML needs.
    for (const std::string& page : {first, middle, last}) {
      std::vector<std::string> open;
      // Group 1 is the slash of a closing tag, group 2 the name and group 3 the slash of a
      // self-closing tag.
      const std::regex tag(R"(<(/?)([a-zA-Z][a-zA-Z0-9]*)[^>]*?(/?)>)");
      for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::string tagName = (*it)[2];
        // Self-closed tags open nothing; in HTML an unclosed meta is skipped too, while XHTML must
        // close it like any other.
        if ((*it)[3] == "/" || (flavour == ReportFormat::Html && tagName == "meta")) continue;
        if ((*it)[1] == "/") {
          ASSERT_FALSE(open.empty()) << tagName;
          EXPECT_EQ(open.back(), tagName);
          open.pop_back();
        } else {
          open.push_back(tagName);
        }
      }
      // Anything still open at the end of the page is an unclosed element.
      EXPECT_TRUE(open.empty());
    }
    if (flavour == ReportFormat::Xhtml) {
      // XHTML pages start with the XML declaration and declare the XHTML namespace.
      EXPECT_TRUE(first.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
      EXPECT_NE(first.find("xmlns=\"http://www.w3.org/1999/xhtml\""), std::string::npos);
    }
  }
}

TEST(RtfDocument, PlacesEveryTextInAFrameWithPageBreaksBetweenPages) {
  const std::string path = testing::temporaryPath("report.rtf");
  writeReportDocument(threePageDocument(), ReportFormat::Rtf, path);
  const std::string text = testing::readFile(path);
  EXPECT_TRUE(text.starts_with("{\\rtf1\\ansi"));
  int depth = 0;
  // Brace depth must never go negative and must end at zero, so every group is closed.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;  // an escaped brace does not count
      continue;
    }
    if (text[i] == '{') ++depth;
    if (text[i] == '}') --depth;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
  const std::regex pageBreak(R"(\\page\b)");
  // Three pages give two \page words, one between each pair; \b keeps longer control words from
  // counting.
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), pageBreak), std::sregex_iterator()), 2);
  // 20 mm from the left and top of the sheet is 1134 twips.
  EXPECT_NE(text.find("\\posx1134\\posy1134"), std::string::npos);
  // RTF leaves <, & and " as they are, unlike the web pages.
  EXPECT_NE(rtfText(threePageDocument()).find("Page <1> & \"more\""), std::string::npos);

  Document braces;
  braces.pages.emplace_back();
  braces.pages[0].texts.push_back({10, 10, 50, 4, "a{b}c\\d é", Font{}, Align::Left, std::nullopt, ""});
  EXPECT_NE(rtfText(braces).find("a\\{b\\}c\\\\d \\u233?"), std::string::npos);
}

// Labels may hold any character a user can type or paste: each device writes
// them in a form its readers accept.
TEST(ReportText, ControlCharactersAndCharactersBeyondSixteenBits) {
  Document document;
  document.pages.emplace_back();
  document.pages[0].texts.push_back(
      {10, 10, 50, 4, "Herd\x01 one\ttwo \xF0\x9F\x90\x84", Font{}, Align::Left, std::nullopt, ""});
  // A cow (U+1F404) is the UTF-16 pair D83D DC04, written as signed units.
  EXPECT_NE(rtfText(document).find("Herd one two \\u-10179?\\u-9212?"), std::string::npos) << rtfText(document);
  const std::string page = htmlPage(document, 0, {"r-1.xhtml"}, HtmlFlavour::Xhtml);
  EXPECT_NE(page.find(">Herd one two \xF0\x9F\x90\x84</div>"), std::string::npos);
  // Only newlines may be below 0x20 in the XHTML page; the tab and \x01 are gone.
  for (char c : page) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\n') << "control character in XHTML";
}

TEST(ReportOutput, FormatWordsAndPaintedFormatsWithoutAPainter) {
  for (const char* word : {"pdf", "png", "html", "xhtml", "rtf", "xlsx", "xls"}) {
    // Every format word maps to a format and back to the same word.
    const auto format = reportFormatOfWord(word);
    ASSERT_TRUE(format) << word;
    EXPECT_EQ(reportFormatWord(*format), word);
  }
  EXPECT_FALSE(reportFormatOfWord("json"));
  // Unknown words and upper case are not recognised.
  EXPECT_FALSE(reportFormatOfWord("PDF"));
  // PNG writes a file per page, PDF a single file.
  EXPECT_TRUE(writesFilePerPage(ReportFormat::Png));
  EXPECT_FALSE(writesFilePerPage(ReportFormat::Pdf));
  // The core alone cannot paint: a clear failure, no file.
  const std::string path = testing::temporaryPath("nothing.pdf");
  // PDF needs a painter, which the core does not have: it throws an Error and creates no file.
  EXPECT_THROW(writeReportDocument(threePageDocument(), ReportFormat::Pdf, path), Error);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace rb::report
