/*
 * Lets a library that can only write to a named file write into memory instead: it writes through
 * name(), and contents() reads the bytes back so the caller can store them.
 */
#include "export/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "model/values.h"

namespace rb::report {

MemoryFile::MemoryFile(std::string path)
    : path_(std::move(path)), fd_(::memfd_create("ranchbook-workbook", MFD_CLOEXEC)) {
  if (fd_ < 0) throw Error("Cannot create file \"" + path_ + "\": " + std::strerror(errno));
}

MemoryFile::~MemoryFile() { ::close(fd_); }

std::string MemoryFile::name() const { return "/proc/self/fd/" + std::to_string(fd_); }

// Reads from offset 0 in 64 KiB blocks with pread, so the descriptor's own file position does not
// matter. A read interrupted by a signal is retried, any other failure throws, and a read of zero
// bytes ends the loop.
std::string MemoryFile::contents() const {
  std::string bytes;
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = ::pread(fd_, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw Error("Cannot create file \"" + path_ + "\": " + std::strerror(errno));
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace rb::report
