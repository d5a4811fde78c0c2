#pragma once
// Every file the program writes is replaced whole or not at all: the bytes go
// to a private temporary file beside the target (the real target when the
// path is a symbolic link), are checked, flushed and synced, and the temporary
// file is renamed over the target. A failure leaves the old file and no new
// or temporary file, and names the file and the reason.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/values.h"

namespace rb {

// The largest farm file the program reads: far beyond any farm's size, it
// keeps a device or a runaway file from being read without end.
inline constexpr std::size_t kLargestFarmFile = std::size_t{256} << 20;

// A target the user marked read-only; the window may ask and write again
// with `replaceReadOnly`.
class ReadOnlyFileError : public Error {
 public:
  using Error::Error;
};

struct WriteOptions {
  bool replaceReadOnly = false;
};

// A set of files written together (the pages of a report): each file is
// staged into its temporary file as it is added; commit() renames them all
// over their targets. Files not committed are removed, so a failure on any
// page leaves none of the new pages behind.
class FileSet {
 public:
  explicit FileSet(WriteOptions options = {}) : options_(options) {}
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  // Throws rb::Error naming the file when it cannot be staged.
  void add(const std::string& path, std::string_view bytes);
  // The same for a file whose bytes are made in parts: `produce` hands each
  // part to the writer it is given, so that a large file is never whole in
  // memory.
  using PartWriter = std::function<void(std::string_view)>;
  void add(const std::string& path, const std::function<void(const PartWriter&)>& produce);
  void commit();

 private:
  struct Staged {
    std::string path;       // as the caller named it, for messages
    std::string target;     // the file that is replaced
    std::string temporary;  // the staged bytes
  };
  WriteOptions options_;
  std::vector<Staged> staged_;
};

// Throws rb::Error naming the file when it cannot be written, and
// ReadOnlyFileError when the target is read-only.
void writeFileAtomically(const std::string& path, std::string_view bytes, WriteOptions options = {});

// Whether `path` names a file the user marked read-only (no write permission
// for anyone), whatever rights this process has.
bool isReadOnlyFile(const std::string& path);

// The file a write to `path` replaces: `path` itself, or the file its chain
// of symbolic links ends at.
std::string writeTargetOf(const std::string& path);

// Throws rb::Error naming the file when it cannot be read or is larger than
// `limit` bytes.
std::string readWholeFile(const std::string& path, std::size_t limit = kLargestFarmFile);

}  // namespace rb
