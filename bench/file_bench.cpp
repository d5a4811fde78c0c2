// Loading and saving a large farm: every kind at its limit (36 enterprises)
// and 2,000 lines in each of the nine money ledgers.
#include <benchmark/benchmark.h>

#include <string>

#include "files/farm_file_reader.h"
#include "files/farm_file_writer.h"
#include "model/farm_data_sets.h"
#include "support/farm_fixtures.h"

namespace {

// The file text of the largest farm with full ledgers.
const std::string& largeFarmText() {
  // The static local is built once, on the first call, and every later call and both benchmarks
  // share it, so building the farm and its 18,000 ledger lines stays outside every timed loop.
  static const std::string text = [] {
    rb::Farm farm;
    rb::testing::makeFarm(farm, rb::testing::largestFarmSpec());
    for (const rb::LedgerInfo& ledger : rb::ledgerTables()) {
      rb::MemTable& table = farm.table(ledger.table);
      for (int line = 0; line < 2000; ++line) {
        table.Append();
        table.FieldAt(0).SetAsString("Line " + std::to_string(line));
        table.FieldAt(ledger.valueColumn).SetAsFloat(100.25 + line);
        // Each line gets weight 0.25 in every third column from the ledger's first allocation
        // column to its last field, so lines are allocated across enterprises rather than left
        // unassigned.
        for (int column = ledger.firstAllocation; column < table.FieldCount(); column += 3)
          table.FieldAt(column).SetAsFloat(0.25);
        // Post commits the appended line, and it must come before the next Append.
        table.Post();
      }
    }
    return rb::farmFileText(farm);
  }();
  return text;
}

void BM_LoadLargeFarm(benchmark::State& state) {
  const std::string& text = largeFarmText();
  for (auto _ : state) {
    // A new farm on each pass, so every load starts from an empty farm instead of adding to the
    // one loaded before.
    rb::Farm farm;
    rb::loadFarmText(farm, text, "large.rbd");
    benchmark::DoNotOptimize(farm.master().RecordCount());
  }
  // Throughput is the text size times the passes run: for example, 20 passes over 30 MB of text
  // report 600 MB.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadLargeFarm)->Unit(benchmark::kMillisecond);

void BM_LoadAndSaveLargeFarm(benchmark::State& state) {
  const std::string& text = largeFarmText();
  const std::string path = rb::testing::temporaryPath("large.rbd");
  for (auto _ : state) {
    rb::Farm farm;
    rb::loadFarmText(farm, text, path);
    rb::SaveFarmFile(farm, path);
  }
}
BENCHMARK(BM_LoadAndSaveLargeFarm)->Unit(benchmark::kMillisecond);

}  // namespace
