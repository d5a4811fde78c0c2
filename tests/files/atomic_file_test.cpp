// Writing files whole or not at all, reading them within bounds, and the
// lock that lets one writer at a time work on a farm file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "files/atomic_file.h"
#include "files/file_lock.h"
#include "support/farm_fixtures.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Writing through a relative symlink replaces the file it points to, keeps the link a link and
// leaves no temporary in either folder.
TEST(AtomicFile, ReplacesTheFileALinkNamesAndKeepsTheLink) {
  const std::string folder = testing::freshFolder("links");
  testing::writeFile(folder + "/farm.rbd", "old");
  fs::create_directories(folder + "/current");
  fs::create_symlink("../farm.rbd", folder + "/current/link.rbd");
  writeFileAtomically(folder + "/current/link.rbd", "new");
  EXPECT_TRUE(fs::is_symlink(folder + "/current/link.rbd"));
  EXPECT_EQ(testing::readFile(folder + "/farm.rbd"), "new");
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{"current", "farm.rbd"}));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoOther) {
  const std::string folder = testing::freshFolder("failed");
  testing::writeFile(folder + "/farm.rbd", "old");
  // A read-only target is kept unless the caller was told it may go.
  ::chmod((folder + "/farm.rbd").c_str(), 0444);
  // The file was just made read-only, so the write must refuse it and keep the old text.
  EXPECT_THROW(writeFileAtomically(folder + "/farm.rbd", "new"), ReadOnlyFileError);
  EXPECT_EQ(testing::readFile(folder + "/farm.rbd"), "old");
  // WriteOptions{true} lets the write replace a read-only file.
  writeFileAtomically(folder + "/farm.rbd", "new", WriteOptions{true});
  EXPECT_EQ(testing::readFile(folder + "/farm.rbd"), "new");
  struct stat kept {};
  ::stat((folder + "/farm.rbd").c_str(), &kept);
  EXPECT_EQ(kept.st_mode & 0777, 0444u) << "the replaced file keeps its permissions";

  try {
    writeFileAtomically(folder + "/no-such-folder/farm.rbd", "new");
    FAIL() << "a missing folder is reported";
  } catch (const Error& error) {
    // The message quotes the path and then gives the system's reason.
    EXPECT_STREQ(error.what(), ("Cannot create file \"" + folder + "/no-such-folder/farm.rbd\": No such file or "
                                "directory").c_str());
  }
  EXPECT_THROW(writeFileAtomically(folder, "new"), Error) << "a folder is not replaced";
  EXPECT_THROW(writeFileAtomically("", "new"), Error);
  // A 300-character file name must be refused with an Error.
  EXPECT_THROW(writeFileAtomically(folder + "/" + std::string(300, 'x'), "new"), Error);
  // None of the failed writes may leave a temporary behind.
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{"farm.rbd"}));
}

TEST(AtomicFile, AFullDiskIsReportedAndReplacesNothing) {
  const std::string folder = testing::freshFolder("full");
  const std::string target = folder + "/farm.rbd";
  testing::writeFile(target, "old");
  // A child process with a file-size limit stands for a disk with 4 KiB left.
  const pid_t child = ::fork();
  // In the child, SIGXFSZ is ignored, so a write past the limit fails with an error instead of
  // killing the process.
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and hard limits are 4096 bytes.
    struct rlimit limit {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      // 100000 bytes cannot fit under the 4096-byte limit.
      writeFileAtomically(target, std::string(100000, 'x'));
    } catch (const Error& error) {
      ::_exit(std::string(error.what()).find("File too large") != std::string::npos ? 0 : 2);
    }
    ::_exit(1);
  }
  // The child exits with 0 only when the Error carried "File too large", with 2 for another
  // message and with 1 when nothing was thrown; _exit skips the child's copies of the framework's
  // exit handlers.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the short write was reported with its reason";
  EXPECT_EQ(testing::readFile(target), "old");
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{"farm.rbd"}));
}

TEST(AtomicFile, TemporariesOfAKilledWriterAreRemovedByTheNextWrite) {
  const std::string folder = testing::freshFolder("abandoned");
  // A process id that no longer runs: a child that has exited and been reaped.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  // Temporaries are named ".farm.rbd.<pid>.<suffix>"; this one's process has been reaped, so its
  // id names no running writer.
  const std::string abandoned = ".farm.rbd." + std::to_string(gone) + ".Ab12Cd";
  // The parent of the test process is alive, so its temporary must survive.
  const std::string running = ".farm.rbd." + std::to_string(::getppid()) + ".Xy34Zw";
  const std::string unrelated = ".farm.rbd.notes";
  for (const std::string& name : {abandoned, running, unrelated}) testing::writeFile(folder + "/" + name, "x");
  writeFileAtomically(folder + "/farm.rbd", "new");
  // Only the abandoned temporary is removed; the running writer's file and the unrelated file
  // stay.
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{running, unrelated, "farm.rbd"}));
}

TEST(AtomicFile, ASetOfFilesIsWrittenWholeOrNotAtAll) {
  const std::string folder = testing::freshFolder("pages");
  testing::writeFile(folder + "/report-1.html", "old page");
  {
    // Leaving this scope without commit() must discard page 2 and keep the old page 1.
    FileSet pages;
    pages.add(folder + "/report-1.html", "page 1");
    pages.add(folder + "/report-2.html", "page 2");
    EXPECT_THROW(pages.add(folder + "/missing/report-3.html", "page 3"), Error);
  }
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{"report-1.html"}));
  EXPECT_EQ(testing::readFile(folder + "/report-1.html"), "old page");

  FileSet pages;
  pages.add(folder + "/report-1.html", "page 1");
  pages.add(folder + "/report-2.html", "page 2");
  // commit() puts every added file in place.
  pages.commit();
  EXPECT_EQ(testing::folderEntries(folder), (std::vector<std::string>{"report-1.html", "report-2.html"}));
  EXPECT_EQ(testing::readFile(folder + "/report-2.html"), "page 2");
}

TEST(AtomicFile, ReadsAreBounded) {
  const std::string folder = testing::freshFolder("bounded");
  testing::writeFile(folder + "/small", "12345");
  EXPECT_EQ(readWholeFile(folder + "/small", 5), "12345");
  // A 5-byte file passes a limit of 5 and fails a limit of 4.
  EXPECT_THROW(readWholeFile(folder + "/small", 4), Error);
  try {
    // /dev/zero never ends, so only the 1 MiB limit stops the read.
    readWholeFile("/dev/zero", 1 << 20);
    FAIL() << "an endless device is refused";
  } catch (const Error& error) {
    EXPECT_NE(std::string(error.what()).find("\"/dev/zero\": it is larger than 1 MiB"), std::string::npos)
        << error.what();
  }
  // A folder cannot be read as a file.
  EXPECT_THROW(readWholeFile(folder), Error);
}

TEST(FileLock, OneHolderAtATimeAndTheLockFollowsAReplacedFile) {
  const std::string folder = testing::freshFolder("locks");
  const std::string farm = folder + "/farm.rbd";
  FileLock none;
  // Locking a file that does not exist reports NoFile.
  EXPECT_EQ(none.acquire(farm), FileLock::Outcome::NoFile);
  testing::writeFile(farm, "farm");

  FileLock window;
  ASSERT_EQ(window.acquire(farm), FileLock::Outcome::Locked);
  EXPECT_TRUE(window.covers(farm));
  FileLock command;
  // A second lock waits up to 100 ms and then reports HeldElsewhere.
  EXPECT_EQ(command.acquire(farm, std::chrono::milliseconds(100)), FileLock::Outcome::HeldElsewhere);
  EXPECT_TRUE(heldElsewhere(farm));

  // The holder saves: a new file takes the old one's place. Its lock moves
  // with it, and no one else can take the new file in between.
  writeFileAtomically(farm, "saved");
  // The lock is still on the replaced file, not on the one now at the path.
  EXPECT_FALSE(window.covers(farm));
  // follow() moves the lock to the new file.
  EXPECT_TRUE(window.follow());
  EXPECT_TRUE(window.covers(farm));
  EXPECT_EQ(command.acquire(farm), FileLock::Outcome::HeldElsewhere);

  window.release();
  // After release, the other lock gets the file.
  EXPECT_EQ(command.acquire(farm), FileLock::Outcome::Locked);
  EXPECT_FALSE(heldElsewhere(folder + "/other.rbd"));
}

}  // namespace
}  // namespace rb
