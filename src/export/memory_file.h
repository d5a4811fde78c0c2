#pragma once
// An anonymous file in memory that a library which writes only to named
// files (the spreadsheet library) can open by name. Its bytes then go through
// the program's checked writer, so that a full disk or a missing folder is
// reported once, naming the file, and leaves the old file whole.
#include <string>

namespace rb::report {

class MemoryFile {
 public:
  // `path` is the file the bytes are meant for, named in messages.
  explicit MemoryFile(std::string path);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  // The name under which the library opens it.
  std::string name() const;
  std::string contents() const;

 private:
  std::string path_;
  int fd_;
};

}  // namespace rb::report
