// Reports written to files by the command line, and the Herd Planner workbook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/cli_run.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

// Only the exit status is kept; the third test reads the error text from its own run instead.
int runCliStatus(const std::string& arguments) { return testing::runCliLine(arguments).exitCode; }

// Single quotes keep the whole path, with RB_SOURCE_DIR in front, as one word of the command line.
const std::string kFarm = std::string("'") + RB_SOURCE_DIR + "/data/ranchbook.rbd'";

TEST(ReportOutputCli, EveryFormatWritesItsKindOfFile) {
  struct Case {
    const char* format;
    const char* written;  // file name after the stem
    std::string magic;
  };
  // PDF, RTF, XLSX and XLS write exactly the --out path, so written is empty; PNG and the web
  // pages write one file per page, and the first of them is the stem plus "-1" and the extension.
  // Each file must open with its format's leading bytes, the XLSX zip package with "PK".
  for (const Case& c : {Case{"pdf", "", "%PDF"}, Case{"png", "-1.png", "\x89PNG"},
                        Case{"html", "-1.html", "<"}, Case{"xhtml", "-1.xhtml", "<"}, Case{"rtf", "", "{\\rtf"},
                        Case{"xlsx", "", "PK"}, Case{"xls", "", "\xD0\xCF\x11\xE0"}}) {
    const std::string stem = testing::temporaryPath(std::string("farm-report-") + c.format);
    ASSERT_EQ(runCliStatus(std::string("report farm ") + kFarm + " --format " + c.format + " --out '" + stem + "'"), 0)
        << c.format;
    const std::string bytes = testing::readFile(stem + c.written);
    EXPECT_TRUE(bytes.starts_with(c.magic)) << c.format;
  }
}

TEST(ReportOutputCli, HerdPlannerWritesTheWorkbookForACowCalfHerdOnly) {
  const std::string folder = testing::temporaryPath("herd-planner/new-folder");
  ASSERT_EQ(runCliStatus("herd-planner " + kFarm + " cowcalf1 '" + folder + "'"), 0);
  EXPECT_TRUE(testing::readFile(folder + "/inputbudg.xls").starts_with("\xD0\xCF\x11\xE0"));

  // Status 1 both for feeders1, which is not a cow-calf herd, and for cowcalf4.
  EXPECT_EQ(runCliStatus("herd-planner " + kFarm + " feeders1 '" + folder + "'"), 1);
  EXPECT_EQ(runCliStatus("herd-planner " + kFarm + " cowcalf4 '" + folder + "'"), 1);
  EXPECT_EQ(runCliStatus("report farm " + kFarm + " --format pdf"), 1) << "a file format needs --out";
  // An --out in a folder that does not exist gives 2, kept apart from the 1 of a missing option.
  EXPECT_EQ(runCliStatus("report farm " + kFarm + " --format pdf --out /no-such-folder/farm.pdf"), 2);
}

// The command line draws with a module it loads only for drawing: a copy of
// the program without it still does everything else, and a drawing fails
// saying which file was not written and why.
TEST(ReportOutputCli, WithoutThePainterModuleOnlyDrawingFailsAndSaysWhy) {
  const std::filesystem::path folder = testing::temporaryPath("painterless");
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "ranchbook-cli";
  // Only the executable is copied, so this copy runs without the painter module the comment above
  // describes; overwrite_existing lets the test run again over an earlier copy.
  std::filesystem::copy_file(RB_CLI_PATH, program, std::filesystem::copy_options::overwrite_existing);
  const auto run = [&](const std::string& arguments) {
    return testing::runShellLine("'" + program.string() + "' " + arguments);
  };

  const std::string pdf = (folder / "farm.pdf").string();
  const testing::CliRun drawn = run("report farm " + kFarm + " --format pdf --out '" + pdf + "'");
  EXPECT_EQ(drawn.exitCode, 2);
  // The error names the unwritten file in double quotes and the module it could not load, and no
  // PDF is left behind.
  EXPECT_NE(drawn.err.find("\"" + pdf + "\""), std::string::npos) << drawn.err;
  EXPECT_NE(drawn.err.find("ranchbook-painter.so"), std::string::npos) << drawn.err;
  EXPECT_FALSE(std::filesystem::exists(pdf));

  // Work that does not draw still ends with status 0 in the same copy.
  EXPECT_EQ(run("save " + kFarm + " '" + (folder / "saved.rbd").string() + "'").exitCode, 0);
  EXPECT_EQ(run("report farm " + kFarm + " --format xls --out '" + (folder / "farm.xls").string() + "'").exitCode, 0);
}

}  // namespace
}  // namespace rb
