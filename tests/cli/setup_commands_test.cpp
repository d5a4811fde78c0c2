// ranchbook-cli add-enterprise, add-crops, rollover, rename and details, run as
// a user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "files/farm_file_reader.h"
#include "files/farm_file_writer.h"
#include "setup/farm_structure.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

using testing::readFile;
using testing::temporaryPath;
using Words = std::vector<std::string>;

// Exit status and standard error of one run; exitCode stays -1 when the program did not exit
// normally, for instance when a signal ended it.
struct CliRun {
  int exitCode = -1;
  std::string errors;
};

// Wraps a word in single quotes for the shell, turning each quote inside it into '\'' (close,
// escaped quote, reopen), so O'Neil becomes 'O'\''Neil'.
std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Builds one shell line from the quoted program path and words, throws standard output away and
// sends standard error to a file that is then read back; every run reuses the same stderr.txt, and
// 2> truncates it, so errors holds only this run's output.
CliRun runCli(const Words& words) {
  const std::string errorPath = temporaryPath("stderr.txt");
  std::string command = quoted(RB_CLI_PATH);
  for (const std::string& word : words) command += " " + quoted(word);
  command += " >/dev/null 2>" + quoted(errorPath);
  // std::system returns a wait status, decoded here with WIFEXITED and WEXITSTATUS.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errorPath)};
}

// A saved farm: two herds (the first with 40 cows on hand), a grain
// enterprise with two crops and a pasture.
std::string ranchFile(const std::string& name) {
  testing::FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.grain = {{"Cereals", {"Barley", "Oats"}}};
  farmSpec.pasture = {"Home Quarter"};
  Farm farm;
  testing::makeFarm(farm, farmSpec);
  // Moves to the ninth row of cowcalf1's worksheet (First, then 8 on) and sets cowsbredheifers
  // there to 40; Edit and Post bracket the change.
  MemTable& herd = farm.enterpriseTable("cowcalf1");
  herd.First();
  herd.MoveBy(8);
  herd.Edit();
  herd.FieldByName("cowsbredheifers").SetAsInteger(40);
  herd.Post();
  const std::string path = temporaryPath(name);
  SaveFarmFile(farm, path);
  return path;
}

// The written farm loads back and is consistent.
std::vector<EnterpriseRow> loadConsistent(const std::string& path) {
  Farm farm;
  LoadFarmFile(farm, path);
  // The message after << is only built when the expectation fails, so front() is only called on a
  // non-empty list.
  EXPECT_TRUE(structuralProblems(farm).empty()) << structuralProblems(farm).front();
  return farm.enterprises();
}

TEST(SetupCommands, WriteAConsistentFarmAndLeaveTheInputAlone) {
  const std::string file = ranchFile("ranch.rbd");
  const std::string original = readFile(file);
  const std::string added = temporaryPath("added.rbd");
  const std::string cropped = temporaryPath("cropped.rbd");
  const std::string rolled = temporaryPath("rolled.rbd");

  // The new herd gets the id cowcalf3 and sits third, after the two existing herds.
  EXPECT_EQ(runCli({"add-enterprise", file, added, "cowcalf", "Spring Herd"}).exitCode, 0);
  EXPECT_EQ(loadConsistent(added).at(2).id, "cowcalf3");
  // Input and output may be the same path for add-enterprise; the straw enterprise takes its crop
  // from --crop.
  EXPECT_EQ(runCli({"add-enterprise", added, added, "straw", "Straw", "--crop", "Oat Straw"}).exitCode, 0);
  EXPECT_EQ(runCli({"add-crops", added, cropped, "grain1", "Wheat", "Rye"}).exitCode, 0);
  // Added crops go after the existing ones; grain1 is fifth in the enterprise list at this point.
  EXPECT_EQ(loadConsistent(cropped).at(4).crops, (Words{"Barley", "Oats", "Wheat", "Rye"}));
  // Drops cowcalf2 and crop 1 of grain1, counted from 1, so Barley goes and Oats, Wheat and Rye
  // remain.
  const CliRun rollover = runCli({"rollover", cropped, rolled, "--drop", "cowcalf2", "--drop-crop", "grain1:1",
                               "--keep", "revenues,machinery", "--year-end", "31-01-2027"});
  EXPECT_EQ(rollover.exitCode, 0) << rollover.errors;
  const std::vector<EnterpriseRow> rows = loadConsistent(rolled);
  // With cowcalf2 gone, Spring Herd moves up to second place and grain1 to fourth, keeping its id.
  EXPECT_EQ(rows.at(1).label, "Spring Herd");
  EXPECT_EQ(rows.at(3).id, "grain1");
  EXPECT_EQ(rows.at(3).crops, (Words{"Oats", "Wheat", "Rye"}));
  // The new year end is stored in the file as written.
  EXPECT_NE(readFile(rolled).find("<COL>31-01-2027</COL>"), std::string::npos);
  // None of the commands above rewrote the first input.
  EXPECT_EQ(readFile(file), original);
}

TEST(SetupCommands, RefusalsNameTheirCauseAndWriteNothing) {
  const std::string file = ranchFile("refused.rbd");
  const std::string original = readFile(file);
  // Among the cases: dropping cowcalf1, the herd ranchFile gives 40 cows, is refused although the
  // first test drops cowcalf2; grain1:0 is bad syntax because crops count from 1; and the same
  // impossible date gives 1 under rollover but 2 under details.
  const struct {
    Words words;
    int exitCode;
    const char* says;
  } cases[] = {
      {{"add-enterprise", "cowcalf", "He"}, 2, "Use at least 3 letters for an enterprise name (min 3 chars)"},
      {{"add-enterprise", "grain", "Feed Grain", "--crop", "Ry"}, 2, "You must provide at least one crop name"},
      {{"add-enterprise", "aftermath", "Stubble"}, 2, "You must select an enterprise"},
      {{"add-enterprise", "horses", "Trail Rides"}, 1, "unknown kind \"horses\""},
      {{"add-enterprise", "cowcalf", "Spring Herd", "--crop", "Oats"}, 1, "--crop"},
      {{"add-crops", "pasture1", "Clover"}, 2, "pasture1 (Home Quarter)"},
      {{"add-crops", "grain7", "Clover"}, 2, "grain7"},
      {{"rollover", "--drop", "cowcalf1"}, 2, "cowcalf1 (Home Herd)"},
      {{"rollover", "--drop", "cowcalf9"}, 2, "cowcalf9"},
      {{"rollover", "--drop-crop", "grain1:3"}, 2, "grain1 (Cereals) has no crop 3"},
      {{"rollover", "--drop-crop", "grain1"}, 1, "--drop-crop"},
      {{"rollover", "--keep", "revenue"}, 1, "--keep"},
      {{"rollover", "--year-end", "31-02-2027"}, 1, "--year-end"},
      {{"rename", "aftermath1=Stubble"}, 2, "aftermath1"},
      {{"rename", "cowcalf1=Cows", "cowcalf7=Bulls"}, 2, "no enterprise \"cowcalf7\""},
      {{"rename", "grain1:3=Rye"}, 2, "grain1 (Cereals) has no crop 3"},
      {{"rename", "cowcalf1:1=Rye"}, 2, "cowcalf1 (Home Herd) has no crop 1"},
      {{"rename", "cowcalf1"}, 1, "ID=LABEL"},
      {{"rename", "grain1:0=Rye"}, 1, "ID:K=CROP"},
      {{"details", "--name", "Hoffmans", "--year-end", "31-02-2027"}, 2, "--year-end \"31-02-2027\" is not a date"},
      {{"details", "--owner", "Dale"}, 1, "unknown option --owner"},
  };
  for (const auto& c : cases) {
    const std::string out = temporaryPath("refused-out.rbd");
    // Each case lists the command and its own arguments; the farm file and output path go right
    // after the command word, so {"rollover", "--drop", "cowcalf1"} runs as rollover, file, out,
    // --drop, cowcalf1.
    Words words = {c.words[0], file, out};
    words.insert(words.end(), c.words.begin() + 1, c.words.end());
    const CliRun run = runCli(words);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.words[0] << " " << c.words[1] << ": " << run.errors;
    // The status, a phrase of the error text and the absence of an output file are all checked;
    // every case uses the same output path, so a file written by one case would also fail the
    // next.
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.words[0] << " " << c.words[1];
  }
  // A file name still reading Change This is refused by name with status 2.
  const CliRun preset = runCli({"rollover", file, temporaryPath("Change This.rbd")});
  EXPECT_EQ(preset.exitCode, 2);
  EXPECT_NE(preset.errors.find("File not saved! Invalid filename"), std::string::npos);
  // A rollover onto its own input is refused with 1, and the input stays as it was.
  EXPECT_EQ(runCli({"rollover", file, file}).exitCode, 1);
  EXPECT_EQ(readFile(file), original);
}

TEST(SetupCommands, RenameAndDetailsChangeOnlyNamesAndInformation) {
  const std::string file = ranchFile("named.rbd");
  const std::string original = readFile(file);
  const std::string renamed = temporaryPath("renamed.rbd");
  const std::string detailed = temporaryPath("detailed.rbd");

  // One rename line can change herd labels, a single crop (grain1:2, the second crop, Oats) and a
  // pasture.
  const CliRun rename =
      runCli({"rename", file, renamed, "cowcalf1=Spring Calvers", "grain1:2=Feed Oats", "pasture1=North"});
  EXPECT_EQ(rename.exitCode, 0) << rename.errors;
  const std::vector<EnterpriseRow> rows = loadConsistent(renamed);
  EXPECT_EQ(rows.at(0).label, "Spring Calve");  // twelve characters
  EXPECT_EQ(rows.at(1).label, "Heifers");
  EXPECT_EQ(rows.at(2).label, "North");
  EXPECT_EQ(rows.at(3).crops, (Words{"Barley", "Feed Oats"}));
  {
    Farm farm;
    LoadFarmFile(farm, renamed);
    // The revenue table's cowcalf1 column takes the new, shortened label in its own display form.
    EXPECT_EQ(farm.table("memRevenue").FieldByName("cowcalf1").DisplayLabel(), " Spring~ Calve");
    // The worksheet's rows keep the crop text they were made with.
    EXPECT_EQ(farm.enterpriseTable("grain1").StringAt(6, 0), "Oats");
  }

  // --year-end accepts a one-digit month, stored below as 31-03-2027.
  const CliRun details = runCli({"details", file, detailed, "--business", "Willow Creek Ranch and Cattle Company",
                                 "--year-end", "31-3-2027", "--notes", "Calving starts in March."});
  EXPECT_EQ(details.exitCode, 0) << details.errors;
  Farm farm;
  LoadFarmFile(farm, detailed);
  const MemTable& info = farm.info();
  const auto text = [&](const char* column) { return info.StringAt(0, info.FieldIndex(column)); };
  // Only the first thirty characters, "Willow Creek Ranch and Cattle " with its trailing blank,
  // are kept, and the blank is trimmed on reading.
  EXPECT_EQ(text("business"), "Willow Creek Ranch and Cattle");  // thirty characters, read back trimmed
  EXPECT_EQ(text("fiscalyearend"), "31-03-2027");
  EXPECT_EQ(text("notes"), "Calving starts in March.");
  // Fields not named on the command line, such as the fixture's farm name, stay as they were, and
  // all five enterprises remain.
  EXPECT_EQ(text("Name"), "Test Farm");
  EXPECT_EQ(loadConsistent(detailed).size(), 5u);
  EXPECT_EQ(readFile(file), original);
}

}  // namespace
}  // namespace rb
