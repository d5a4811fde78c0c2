#pragma once
// Reading the parts of a zip package (an .xlsx workbook) in tests, with an
// unzipper that shares no code with the writer.
#include <unzip.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rb::testing {

namespace zip_detail {
struct Closer {
  void operator()(void* file) const { unzClose(file); }
};
using Package = std::unique_ptr<void, Closer>;
}  // namespace zip_detail

// The names of the package's parts, in the order stored.
inline std::vector<std::string> zipPartNames(const std::string& path) {
  std::vector<std::string> names;
  const zip_detail::Package package(unzOpen(path.c_str()));
  if (!package) return names;
  for (int status = unzGoToFirstFile(package.get()); status == UNZ_OK; status = unzGoToNextFile(package.get())) {
    std::array<char, 512> name{};
    unzGetCurrentFileInfo(package.get(), nullptr, name.data(), name.size(), nullptr, 0, nullptr, 0);
    names.emplace_back(name.data());
  }
  return names;
}

// A part's bytes; empty when the package has no such part.
inline std::string zipPart(const std::string& path, const std::string& part) {
  const zip_detail::Package package(unzOpen(path.c_str()));
  if (!package || unzLocateFile(package.get(), part.c_str(), 1) != UNZ_OK) return "";
  if (unzOpenCurrentFile(package.get()) != UNZ_OK) return "";
  std::string bytes;
  std::array<char, 8192> buffer{};
  int count = 0;
  while ((count = unzReadCurrentFile(package.get(), buffer.data(), buffer.size())) > 0)
    bytes.append(buffer.data(), static_cast<std::size_t>(count));
  unzCloseCurrentFile(package.get());
  return bytes;
}

}  // namespace rb::testing
