// Loading and saving the largest farm (bench/large_farm.h).
#include <benchmark/benchmark.h>

#include <string>

#include "files/farm_file_reader.h"
#include "large_farm.h"

namespace {

const std::string& largeFarmText() {
  static const std::string text = rb::bench::largeFarmText();
  return text;
}

void BM_LoadLargeFarm(benchmark::State& state) {
  const std::string& text = largeFarmText();
  for (auto _ : state) {
    rb::Farm farm;
    rb::loadFarmText(farm, text, "large.rbd");
    benchmark::DoNotOptimize(farm.master().RecordCount());
  }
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
