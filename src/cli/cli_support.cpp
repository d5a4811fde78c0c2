/*
 * Implements the shared command-line helpers: option lookup over the parsed name and value pairs,
 * argument splitting, farm loading and saving under one process-wide file lock, and JSON output.
 * loadFarm takes the lock only when the farm will be written back over its own file. saveFarm then
 * finds the lock already held for that path, writes and releases it, so a command editing a farm
 * in place holds the lock from read to write.
 */
#include "cli/cli_support.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>

#include "files/atomic_file.h"
#include "files/farm_file_reader.h"
#include "files/farm_file_writer.h"
#include "files/file_lock.h"
#include "model/text_util.h"

namespace rb::cli {

// When an option is repeated the first value wins; optionAll returns every value in command order.
std::string Arguments::option(const std::string& name) const {
  for (const auto& [key, value] : options)
    if (key == name) return value;
  return "";
}

std::vector<std::string> Arguments::optionAll(const std::string& name) const {
  std::vector<std::string> values;
  for (const auto& [key, value] : options)
    if (key == name) values.push_back(value);
  return values;
}

bool Arguments::has(const std::string& name) const {
  for (const auto& entry : options)
    if (entry.first == name) return true;
  return false;
}

Arguments parseArguments(const std::vector<std::string>& words, const std::vector<std::string>& valued) {
  Arguments args;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Only words longer than two characters that start with "--" are options, so "--" alone is
    // positional. "--name=value" splits at the first '=' and may give an empty value; otherwise
    // the next word is taken as the value even if it starts with "--".
    if (word.size() > 2 && word.starts_with("--")) {
      std::string name = word;
      std::string value;
      bool inlineValue = false;
      if (const auto equals = word.find('='); equals != std::string::npos) {
        name = word.substr(0, equals);
        value = word.substr(equals + 1);
        inlineValue = true;
      }
      if (std::find(valued.begin(), valued.end(), name) == valued.end())
        throw UsageError("unknown option " + name);
      if (!inlineValue) {
        if (i + 1 >= words.size()) throw UsageError("option " + name + " needs a value");
        value = words[++i];
      }
      args.options.emplace_back(name, value);
    } else {
      args.positional.push_back(word);
    }
  }
  return args;
}

std::string outPath(const Arguments& args) {
  // "--out=" gives an empty value and is refused, while an omitted --out gives "".
  if (args.has("--out") && args.option("--out").empty()) throw UsageError("--out needs a file name");
  return args.option("--out");
}

void requirePositional(const Arguments& args, std::size_t minimum, std::size_t maximum) {
  if (args.positional.size() < minimum) throw UsageError("missing arguments");
  if (args.positional.size() > maximum) throw UsageError("too many arguments");
}

// equivalent fails when either path does not exist; comparing the weakly canonical forms still
// matches a file that has not been created yet.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

namespace {

// How long a command waits for another command that works on the same farm;
// a window that has the farm open holds it longer, and the command gives up.
constexpr std::chrono::seconds kPatience{5};

// A function-local static, so every call in the process shares one lock.
FileLock& farmLock() {
  static FileLock lock;
  return lock;
}

void lockForWriting(const std::string& path) {
  // A lock already covering the path is not taken again; only HeldElsewhere is refused, any other
  // outcome goes on.
  if (farmLock().covers(path)) return;
  if (farmLock().acquire(path, kPatience) == FileLock::Outcome::HeldElsewhere)
    throw Error(format("\"%s\" is open in another Ranchbook window or command: it was not changed; try again when "
                       "it is closed",
                       path.c_str()));
}

}  // namespace

void loadFarm(Farm& farm, const std::string& path, const std::string& out) {
  if (!out.empty() && sameFile(path, out)) lockForWriting(path);
  LoadFarmFile(farm, path);
  farm.applyAllTitleSteps();
}

void saveFarm(Farm& farm, const std::string& out) {
  // When loadFarm already locked this path, the call returns at once; the lock is released after
  // the file is written.
  lockForWriting(out);
  SaveFarmFile(farm, out);
  farmLock().release();
}

void writeJson(const Json& document, const std::string& outPath) {
  // Two-space indent with a closing newline, for stdout and file alike.
  const std::string text = document.dump(2) + "\n";
  if (outPath.empty()) {
    std::cout << text;
    std::cout.flush();
  } else {
    writeFileAtomically(outPath, text);
  }
}

Json cellJson(const Value& value) {
  // Alternatives are tried in order; any other alternative becomes JSON null.
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (auto* d = std::get_if<double>(&value)) return *d;
  if (auto* b = std::get_if<bool>(&value)) return *b;
  return nullptr;
}

}  // namespace rb::cli
