/*
 * Takes an exclusive advisory flock on the file that writeTargetOf resolves a path to, retrying
 * every 50 ms until a deadline, and keeps it for as long as the descriptor in fd_ stays open. Once
 * locked, the open file's device and inode are compared with those the path names now, so a lock
 * on a file that was renamed away is dropped and the path is tried again. covers and follow reuse
 * the recorded target, device and inode; heldElsewhere is a one-shot probe.
 */
#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "files/atomic_file.h"

namespace rb {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept { *this = std::move(other); }

// The current lock is released first, and other.fd_ is set to -1 so that the moved-from object's
// destructor cannot close the descriptor now held here.
FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = other.fd_;
    target_ = std::move(other.target_);
    device_ = other.device_;
    inode_ = other.inode_;
    other.fd_ = -1;
  }
  return *this;
}

// Releasing first means the object is unlocked after any outcome but Locked.
FileLock::Outcome FileLock::acquire(const std::string& path, std::chrono::milliseconds patience) {
  release();
  const std::string target = writeTargetOf(path);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (true) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Outcome::NoFile;
    // LOCK_NB keeps flock from blocking; the loop does the waiting, so that the deadline is kept.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // A writer that held the lock may have replaced the file meanwhile:
      // the lock counts only on the file the path names now.
      struct stat locked {}, named {};
      if (::fstat(fd, &locked) == 0 && ::stat(target.c_str(), &named) == 0 && sameFile(locked, named)) {
        fd_ = fd;
        target_ = target;
        device_ = locked.st_dev;
        inode_ = locked.st_ino;
        return Outcome::Locked;
      }
      ::close(fd);
      // The path now names another file, so it is reopened at once, without a sleep.
      continue;
    }
    ::close(fd);
    // With the default zero patience the deadline has already passed, so a single busy attempt
    // returns HeldElsewhere.
    if (std::chrono::steady_clock::now() >= deadline) return Outcome::HeldElsewhere;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  target_.clear();
}

bool FileLock::covers(const std::string& path) const {
  if (fd_ < 0) return false;
  struct stat named {};
  if (::stat(writeTargetOf(path).c_str(), &named) != 0) return false;
  // After a rename over the locked file this is false until follow moves the lock.
  return named.st_dev == device_ && named.st_ino == inode_;
}

bool FileLock::follow() {
  if (fd_ < 0) return false;
  // target_ is copied because acquire starts with release, which clears it.
  const std::string target = target_;
  return acquire(target) == Outcome::Locked;
}

bool heldElsewhere(const std::string& path) {
  FileLock probe;
  // The probe's destructor releases a lock it got; Locked and NoFile both give false.
  return probe.acquire(path) == FileLock::Outcome::HeldElsewhere;
}

}  // namespace rb
