// What the command line writes is whole or not written, says why when it
// fails, and reads back; two commands never lose each other's edits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;

// The bundled farm is only read or copied here. Edits go to copies in fresh folders.
const std::string kBundledFarm = std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd";

// Single-quotes a path for the shell without escaping, so the paths passed here must not contain a
// single quote.
std::string q(const std::string& path) { return "'" + path + "'"; }
CliRun runCli(const std::string& arguments) { return testing::runCliLine(arguments); }

TEST(OutputSafety, AFullDiskFailsEveryFormatAndKeepsTheOldFile) {
  const std::string folder = testing::freshFolder("full-disk");
  const std::string target = folder + "/farm.rbd";
  fs::copy_file(kBundledFarm, target);
  // A file-size limit of 8 KiB stands for a disk that has 8 KiB left.
  for (const char* format : {"pdf", "rtf", "xls", "png", "html", "xhtml"}) {
    // Ignoring SIGXFSZ makes a write past the ulimit fail with "File too large" instead of killing
    // the process. exec makes the exit code the program's own, and --out points at the farm copy,
    // which must survive.
    const CliRun run = testing::runShellLine("trap '' XFSZ; ulimit -f 8; exec '" + std::string(RB_CLI_PATH) +
                                             "' report livestock " + q(kBundledFarm) + " --format " + format +
                                             " --out " + q(target));
    EXPECT_EQ(run.exitCode, 2) << format;
    EXPECT_NE(run.err.find("Cannot create file \"" + target), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    // Exactly one newline means the program reports the failure in one line of its own, with
    // nothing else on standard error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line, ours: " << run.err;
    EXPECT_EQ(testing::readFile(target), testing::readFile(kBundledFarm)) << format;
    // Formats that write numbered pages must remove them too, so only the original farm file
    // remains.
    EXPECT_EQ(testing::folderEntries(folder), std::vector<std::string>{"farm.rbd"}) << format << ": no page or temporary left";
  }
}

TEST(OutputSafety, ReportsUsePrivateTemporariesAndLeaveTheUsersFilesAlone) {
  const std::string folder = testing::freshFolder("private");
  // These names are what a plain path-plus-.tmp scheme would use, so overwriting or deleting them
  // shows that temporaries are named differently.
  testing::writeFile(folder + "/report.pdf.tmp", "the user's own file");
  testing::writeFile(folder + "/report.xlsx.tmp", "the user's own file");
  // Two reports to one path at once: each writes its own temporary file.
  const std::string report = "'" + std::string(RB_CLI_PATH) + "' report farm " + q(kBundledFarm);
  // Four background jobs, two per output path, run at once. Joining the waits with && makes the
  // exit code 0 only if all four succeeded.
  const CliRun both = testing::runShellLine(
      report + " --format pdf --out " + q(folder + "/report.pdf") + " & " + report + " --format pdf --out " +
      q(folder + "/report.pdf") + " & " + report + " --format xlsx --out " + q(folder + "/report.xlsx") + " & " +
      report + " --format xlsx --out " + q(folder + "/report.xlsx") + " & wait %1 && wait %2 && wait %3 && wait %4");
  EXPECT_EQ(both.exitCode, 0) << both.err;
  EXPECT_EQ(testing::readFile(folder + "/report.pdf.tmp"), "the user's own file");
  EXPECT_EQ(testing::readFile(folder + "/report.xlsx.tmp"), "the user's own file");
  EXPECT_TRUE(testing::readFile(folder + "/report.pdf").starts_with("%PDF"));
  EXPECT_TRUE(testing::readFile(folder + "/report.xlsx").starts_with("PK"));

  testing::writeFile(folder + "/book.xlsx.tmp", "the user's own file");
  const CliRun book = runCli("workbook " + q(kBundledFarm) + " --out " + q(folder + "/book.xlsx"));
  EXPECT_EQ(book.exitCode, 0) << book.err;
  EXPECT_EQ(testing::readFile(folder + "/book.xlsx.tmp"), "the user's own file");
  EXPECT_TRUE(testing::readFile(folder + "/book.xlsx").starts_with("PK"));
  // Six entries: the three user files plus report.pdf, report.xlsx and book.xlsx, so no temporary
  // is left behind.
  EXPECT_EQ(testing::folderEntries(folder).size(), 6u);
}

TEST(OutputSafety, SavingThroughALinkReplacesTheFileItNames) {
  const std::string folder = testing::freshFolder("link");
  fs::copy_file(kBundledFarm, folder + "/farm.rbd");
  // The link is relative, so it resolves inside the folder. After saving, it must still be a link
  // and the edit must be in farm.rbd.
  fs::create_symlink("farm.rbd", folder + "/current.rbd");
  const CliRun run = runCli("set " + q(folder + "/current.rbd") + " " + q(folder + "/current.rbd") +
                            " 'memRevenue:+:Description=Through the link'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(folder + "/current.rbd"));
  EXPECT_NE(testing::readFile(folder + "/farm.rbd").find("Through the link"), std::string::npos);
}

TEST(OutputSafety, WhatIsWrittenReadsBack) {
  const std::string folder = testing::freshFolder("reads-back");
  const std::string edited = folder + "/edited.rbd";
  // These are the largest finite double and its negative. A byte-identical second save shows they
  // were printed in a form that reads back to the same value.
  const CliRun set = runCli("set " + q(kBundledFarm) + " " + q(edited) +
                            " 'memRevenue:1:Dollars=1.7976931348623157e308' 'memRevenue:2:Dollars=-1.7976931348623157e308'");
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const CliRun save = runCli("save " + q(edited) + " " + q(folder + "/again.rbd"));
  EXPECT_EQ(save.exitCode, 0) << save.err;
  EXPECT_EQ(testing::readFile(folder + "/again.rbd"), testing::readFile(edited));
}

TEST(OutputSafety, BadInputIsRefusedNamingTheFileAndTheCause) {
  const std::string folder = testing::freshFolder("bad-input");
  const std::string noDollars = folder + "/no-dollars.rbd";
  testing::writeFile(folder + "/herd.json", R"({"cowcalf": ["Herd"]})");
  // The config is removed so that the final folder check sees only the farm file.
  ASSERT_EQ(runCli("new " + q(noDollars) + " --config " + q(folder + "/herd.json")).exitCode, 0);
  fs::remove(folder + "/herd.json");
  std::string farm = testing::readFile(noDollars);
  const std::string dollarsColumn = "\t\t\t<COLDESC NAME=\"Dollars\" TYPE=\"FLOAT\" LENGTH=\"0\"/>\r\n";
  // find() locates only the first matching column description.
  farm.erase(farm.find(dollarsColumn), dollarsColumn.size());  // the Revenue data set's
  testing::writeFile(noDollars, farm);
  const std::string out = folder + "/out.rbd";
  struct Case {
    const char* what;
    std::string arguments;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"text that is not UTF-8", "set " + q(kBundledFarm) + " " + q(out) + " \"$(printf 'memRevenue:+:Description=caf\\351')\"", 2,
       "The text for field 'Description' of table memRevenue is not UTF-8 (byte 0xE9 at position 4)"},
      {"a ledger without its amounts", "check " + q(noDollars), 2,
       noDollars + ": data set Revenue has no column Dollars, which the program needs"},
      {"the same, to a report", "report livestock " + q(noDollars), 2, "data set Revenue has no column Dollars"},
      {"an endless device", "save /dev/zero " + q(out), 2, "Cannot read file \"/dev/zero\": it is larger than"},
      {"a name too long", "save " + q(kBundledFarm) + " " + q(folder + "/" + std::string(300, 'x')), 2,
       "File name too long"},
      {"no output name, json", "report farm " + q(kBundledFarm) + " --out ''", 1, "--out needs a file name"},
      {"no output name, pdf", "report farm " + q(kBundledFarm) + " --format pdf --out ''", 1,
       "--out needs a file name"},
      {"no output name, png", "report farm " + q(kBundledFarm) + " --format png --out ''", 1,
       "--out needs a file name"},
  };
  for (const Case& c : cases) {
    const CliRun run = testing::runShellLine("exec '" + std::string(RB_CLI_PATH) + "' " + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    // Errors must be the program's own messages, never the raw text of a std::filesystem
    // exception.
    EXPECT_EQ(run.err.find("filesystem error"), std::string::npos) << c.what;
  }
  // No case may leave output behind, not even out.rbd.
  EXPECT_EQ(testing::folderEntries(folder), std::vector<std::string>{"no-dollars.rbd"}) << "nothing was written";
}

TEST(OutputSafety, NumbersBeyondACountAreReportedWithTheFileAndTheField) {
  const std::string folder = testing::freshFolder("huge-herd");
  const std::string farm = folder + "/herd.rbd";
  // Calves sold: two classes of 2,147,483,647 head each.
  ASSERT_EQ(runCli("set " + q(kBundledFarm) + " " + q(farm) +
                   " memcowcalf1:6:bullsteercalves=2147483647 memcowcalf1:6:Heifercalves=2147483647")
                .exitCode,
            0);
  // The livestock report and the herd planner must both reject the sum the same way.
  for (const std::string& command : {"report livestock " + q(farm), "herd-planner " + q(farm) + " cowcalf1 " +
                                                                       q(folder + "/planner")}) {
    const CliRun run = runCli(command);
    EXPECT_EQ(run.exitCode, 2) << command;
    EXPECT_NE(run.err.find(farm + ": '4294967294' is not a valid integer value for field 'Number'"),
              std::string::npos)
        << run.err;
  }
}

TEST(OneWriter, TwoEditsInPlaceAtOnceBothLand) {
  const std::string folder = testing::freshFolder("in-place");
  const std::string farm = folder + "/farm.rbd";
  fs::copy_file(kBundledFarm, farm);
  const std::string set = "'" + std::string(RB_CLI_PATH) + "' set " + q(farm) + " " + q(farm);
  // Two in-place edits of one file run at once. Both texts being present means neither save
  // overwrote the other's edit.
  const CliRun both = testing::runShellLine(set + " 'memRevenue:+:Description=First edit' & " + set +
                                            " 'memExpenses:+:Description=Second edit' & wait %1 && wait %2");
  ASSERT_EQ(both.exitCode, 0) << both.err;
  const std::string text = testing::readFile(farm);
  EXPECT_NE(text.find("First edit"), std::string::npos);
  EXPECT_NE(text.find("Second edit"), std::string::npos);
  EXPECT_EQ(testing::folderEntries(folder), std::vector<std::string>{"farm.rbd"});
}

TEST(OneWriter, AFarmOpenElsewhereOrReadOnlyIsNotReplaced) {
  const std::string folder = testing::freshFolder("held");
  const std::string farm = folder + "/farm.rbd";
  fs::copy_file(kBundledFarm, farm);
  // A window holding the farm: `flock` keeps the lock while its command runs.
  const CliRun held = testing::runShellLine("flock " + q(farm) + " sleep 6 & sleep 0.5; exec '" +
                                            std::string(RB_CLI_PATH) + "' set " + q(farm) + " " + q(farm) +
                                            " 'memRevenue:+:Description=Lost'");
  EXPECT_EQ(held.exitCode, 2);
  EXPECT_NE(held.err.find("\"" + farm + "\" is open in another Ranchbook window or command"), std::string::npos)
      << held.err;
  // The refused save leaves the farm unchanged byte for byte.
  EXPECT_EQ(testing::readFile(farm), testing::readFile(kBundledFarm));

  ::chmod(farm.c_str(), 0444);
  const CliRun readOnly = runCli("save " + q(kBundledFarm) + " " + q(farm));
  EXPECT_EQ(readOnly.exitCode, 2);
  EXPECT_NE(readOnly.err.find("\"" + farm + "\" is read-only: it was not replaced"), std::string::npos)
      << readOnly.err;
  // Neither refusal leaves a temporary file in the folder.
  EXPECT_EQ(testing::folderEntries(folder), std::vector<std::string>{"farm.rbd"});
}

}  // namespace
}  // namespace rb
