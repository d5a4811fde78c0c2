/*
 * Stages each file into a private temporary file beside the file its path finally names, then
 * renames the staged files over their targets on commit. add resolves symbolic links, refuses
 * folders and, unless allowed, read-only targets, clears temporaries that ended processes left,
 * then writes, sets permissions on, syncs and closes the temporary. FileSet keeps every staged
 * file until commit renames it, and its destructor deletes those still staged. readWholeFile reads
 * a file whole into memory up to a size limit.
 */
#include "files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "model/text_util.h"

namespace rb {

namespace {

Error createError(const std::string& path, const std::string& reason) {
  return Error(format("Cannot create file \"%s\": %s", path.c_str(), reason.c_str()));
}

Error createError(const std::string& path, int error) { return createError(path, std::strerror(error)); }

mode_t currentUmask() {
  // The mask can only be read by setting it, so it is set to 0 and at once put back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "a/b.xlsx" gives "a", "/b.xlsx" gives "/", "b.xlsx" gives ".".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files are named ".NAME.PID.XXXXXX": hidden, private to one
// process, and recognisable as left over once that process is gone.
std::string temporaryPrefix(const std::string& target) { return "." + fileNameOf(target) + "."; }

// A save that was killed leaves its temporary file behind; the next write of
// the same target removes those whose process no longer runs.
void removeAbandonedTemporaries(const std::string& target) {
  const std::string folder = folderOf(target);
  const std::string prefix = temporaryPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> abandoned;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (!name.starts_with(prefix)) continue;
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    // Only names shaped as add makes them pass: after the prefix, a run of characters, a dot and
    // exactly six characters, as mkstemp fills XXXXXX.
    if (dot == 0 || dot == std::string_view::npos || rest.size() - dot - 1 != 6) continue;
    pid_t pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dot)) {
      // Stops a long run of digits before pid can overflow; such a name is left alone.
      if (c < '0' || c > '9' || pid > 10000000) {
        digits = false;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    // This process's own temporaries may still be in use and are kept.
    if (!digits || pid == ::getpid()) continue;
    // Signal 0 only asks whether the process exists; ESRCH means none does, while a refusal such
    // as EPERM means it runs and its file is kept.
    if (::kill(pid, 0) != 0 && errno == ESRCH) abandoned.push_back(folder + "/" + std::string(name));
  }
  ::closedir(dir);
  // Removed after the folder is closed, so the listing does not change while readdir walks it.
  for (const std::string& path : abandoned) ::unlink(path.c_str());
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked; the loop goes on from where it stopped and retries a
    // write cut short by a signal.
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw createError(path, errno);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

// The rename is on disk only once the folder is synced too.
void syncFolder(const std::string& target) {
  const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not synced, and no error is reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string writeTargetOf(const std::string& path) {
  std::string target = path;
  // The hops a system allows in one path; beyond them the links loop.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat link {};
    // A missing path or one that is not a link ends the chain, so a dangling link yields its
    // missing target, which the write then creates.
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return target;
    // st_size is the link text's length; a link reporting 0 gets a 4096-byte buffer.
    std::string next(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096), '\0');
    const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
    if (length < 0) return target;
    next.resize(static_cast<std::size_t>(length));
    // A relative link is taken from the link's own folder: "out/r.xlsx" linking to "../r.xlsx"
    // gives "out/../r.xlsx".
    target = next.starts_with('/') || target.find('/') == std::string::npos ? next : folderOf(target) + "/" + next;
  }
  throw createError(path, ELOOP);
}

bool isReadOnlyFile(const std::string& path) {
  struct stat existing {};
  // True only for an existing regular file with no write bit at all: mode 0444 is read-only, 0644
  // is not.
  return ::stat(writeTargetOf(path).c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
         (existing.st_mode & 0222) == 0;
}

FileSet::~FileSet() {
  // Files still staged were never renamed, so deleting them leaves their targets as they were.
  for (const Staged& file : staged_) ::unlink(file.temporary.c_str());
}

void FileSet::add(const std::string& path, std::string_view bytes) {
  // bytes is captured as a view and used only while add runs.
  add(path, [bytes](const PartWriter& write) { write(bytes); });
}

void FileSet::add(const std::string& path, const std::function<void(const PartWriter&)>& produce) {
  if (path.empty()) throw createError(path, "no file name was given");
  const std::string target = writeTargetOf(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) throw createError(path, EISDIR);
  if (!options_.replaceReadOnly && isReadOnlyFile(target))
    throw ReadOnlyFileError(format("\"%s\" is read-only: it was not replaced", path.c_str()));
  // Example: "r.xlsx" in process 4321 has the temporary ".r.xlsx.4321.XXXXXX"; the 16 covers the
  // three dots, six characters and a pid of up to seven digits.
  if (fileNameOf(target).size() + 16 > NAME_MAX) throw createError(path, ENAMETOOLONG);

  removeAbandonedTemporaries(target);
  std::string temporary = folderOf(target) + "/" + temporaryPrefix(target) + std::to_string(::getpid()) + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) throw createError(path, errno);
  // Recorded at once, so any later failure leaves this temporary for the destructor to delete.
  staged_.push_back({path, target, temporary});

  // Keep the permissions of the file being replaced, else the usual ones.
  const mode_t mode = exists ? (existing.st_mode & 07777) : (0666 & ~currentUmask());
  try {
    if (::fchmod(fd, mode) != 0) throw createError(path, errno);
    produce([&](std::string_view part) { writeAll(fd, part, path); });
    // Synced before close and rename, so the rename never puts in place a file whose bytes are not
    // yet on disk.
    if (::fsync(fd) != 0) throw createError(path, errno);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw createError(path, errno);
}

void FileSet::commit() {
  while (!staged_.empty()) {
    const Staged& file = staged_.front();
    // A file leaves the list only once renamed; when a rename fails, it and those after it stay
    // staged for the destructor, while files renamed before it stay replaced.
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) throw createError(file.path, errno);
    syncFolder(file.target);
    staged_.erase(staged_.begin());
  }
}

void writeFileAtomically(const std::string& path, std::string_view bytes, WriteOptions options) {
  FileSet file(options);
  file.add(path, bytes);
  file.commit();
}

std::string readWholeFile(const std::string& path, std::size_t limit) {
  auto openError = [&](int error) {
    return Error(format("Cannot open file \"%s\": %s", path.c_str(), std::strerror(error)));
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw openError(errno);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw openError(EISDIR);
  }
  // Read straight into the text, sized for a plain file and grown for
  // anything else, one byte past the limit to notice a larger file.
  std::string content;
  std::size_t length = 0;
  // A plain file gets its size plus one, capped at limit + 1; anything else, or a file fstat could
  // not describe, starts at 64 KiB. A 1000-byte file gets 1001 bytes, is read in one call, and the
  // next read returns 0.
  content.resize(S_ISREG(info.st_mode) && info.st_size > 0
                     ? std::min(static_cast<std::size_t>(info.st_size), limit) + 1
                     : std::size_t{1} << 16);
  while (true) {
    // A full buffer doubles but never beyond limit + 1, so a larger file is noticed without
    // reading further.
    if (length == content.size()) content.resize(std::min(content.size() * 2, limit + 1));
    const ssize_t got = ::read(fd, content.data() + length, content.size() - length);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      throw Error(format("Cannot read file \"%s\": %s", path.c_str(), std::strerror(error)));
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
    if (length > limit) {
      ::close(fd);
      throw Error(format("Cannot read file \"%s\": it is larger than %zu MiB, more than any file the program reads",
                         path.c_str(), limit >> 20));
    }
  }
  ::close(fd);
  content.resize(length);
  return content;
}

}  // namespace rb
