/*
 * Builds test farms through the same configuration writer the program uses. The spec's names and
 * crops are written row by row into the writer's entry tables, the registry is built, and the
 * resulting text is loaded as a farm. Alongside sit file helpers that share one temporary folder,
 * made on first use and removed at program exit; every temporary path and fresh folder lies inside
 * it.
 */
#include "support/farm_fixtures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/farm_file_reader.h"
#include "setup/configuration_writer.h"

namespace rb::testing {

namespace {

// Edits the kind's existing rows in place, starting at the first, rather than appending rows.
void fillNames(ConfigurationWriter& config, int kind, const std::vector<std::string>& names) {
  MemTable& table = config.entryTable(kind);
  table.First();
  for (const std::string& name : names) {
    table.Edit();
    table.FieldByName("Enterprise").SetAsString(name);
    table.Post();
    table.Next();
  }
}

void fillCrops(ConfigurationWriter& config, int kind, const std::vector<CropEnterprise>& entries) {
  MemTable& table = config.entryTable(kind);
  table.First();
  for (const CropEnterprise& entry : entries) {
    table.Edit();
    table.FieldByName("Enterprise").SetAsString(entry.name);
    // Crop fields are numbered from one, so an entry's second crop goes into "Crop2".
    for (std::size_t k = 0; k < entry.crops.size(); ++k)
      table.FieldByName("Crop" + std::to_string(k + 1)).SetAsString(entry.crops[k]);
    table.Post();
    table.Next();
  }
}

}  // namespace

FarmSpec largestFarmSpec() {
  FarmSpec farmSpec;
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    farmSpec.cowcalf.push_back("Herd " + n);
    farmSpec.feeders.push_back("Feeders " + n);
    farmSpec.pasture.push_back("Pasture " + n);
    farmSpec.other.push_back("Other " + n);
    farmSpec.forage.push_back({"Hay " + n, {"Alfalfa", "Timothy", "Brome"}});
    farmSpec.grain.push_back({"Grain " + n, {"Barley", "Oats"}});
    farmSpec.straw.push_back({"Straw " + n, {"Barley Straw"}});
  }
  return farmSpec;
}

std::string configurationText(const FarmSpec& farmSpec) {
  Farm templates;
  ConfigurationWriter config;
  MemTable& info = config.infoTable();
  info.First();
  info.Edit();
  info.FieldByName("Name").SetAsString(farmSpec.name);
  // The business field is set only when the spec names one, so an empty business leaves the field
  // as the writer had it.
  if (!farmSpec.business.empty()) info.FieldByName("business").SetAsString(farmSpec.business);
  info.FieldByName("fiscalyearend").SetAsString(farmSpec.yearEnd);
  info.Post();
  fillNames(config, kCowCalf, farmSpec.cowcalf);
  fillNames(config, kFeeders, farmSpec.feeders);
  fillCrops(config, kForage, farmSpec.forage);
  fillNames(config, kPasture, farmSpec.pasture);
  fillCrops(config, kGrain, farmSpec.grain);
  fillCrops(config, kStraw, farmSpec.straw);
  fillNames(config, kOther, farmSpec.other);
  // The registry is built only after every entry table has been filled, and before the text is
  // produced.
  config.buildRegistry();
  return config.configurationText(templates);
}

void makeFarm(Farm& farm, const FarmSpec& farmSpec) { loadFarmText(farm, configurationText(farmSpec), "test.rbd"); }

std::string temporaryPath(const std::string& name) {
  // The folder is made once, the first time any path is asked for. The static Cleanup's destructor
  // removes it with all its contents at program exit and ignores errors. If mkdtemp fails, the
  // unreplaced pattern is used as the path.
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ranchbook-test-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    std::filesystem::path path = made ? made : pattern;
    static struct Cleanup {
      std::filesystem::path path;
      ~Cleanup() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
      }
    } cleanup{path};
    return path;
  }();
  return (folder / name).string();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string freshFolder(const std::string& name) {
  const std::string folder = temporaryPath(name);
  // Removing the folder first empties one left by an earlier call with the same name, so the test
  // sees only its own files.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Directory iteration order is unspecified, so the names are sorted to make comparisons
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace rb::testing
