#pragma once
// One writer at a time: a window holds an advisory lock on the farm file it
// has open, and a command that writes a farm file takes the same lock for as
// long as it works on it, so that two writers never read the same farm and
// each write back their own edit, losing the other's.
#include <sys/types.h>

#include <chrono>
#include <string>

namespace rb {

class FileLock {
 public:
  enum class Outcome { Locked, HeldElsewhere, NoFile };

  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Locks the file at `path` (the file its links end at), waiting up to
  // `patience` for another holder to let go. NoFile when there is no such
  // file yet: nobody else can hold it either.
  Outcome acquire(const std::string& path, std::chrono::milliseconds patience = {});
  void release();
  bool held() const { return fd_ >= 0; }
  // Whether this lock is on the file a write to `path` would replace.
  bool covers(const std::string& path) const;
  // After this program replaced the locked file (a save renames a new file
  // over it), the lock moves to the new file. False when someone else got
  // there first.
  bool follow();

 private:
  int fd_ = -1;
  std::string target_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Whether another window or command holds the lock on the file at `path`.
bool heldElsewhere(const std::string& path);

}  // namespace rb
