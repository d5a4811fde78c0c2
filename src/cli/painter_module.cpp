/*
 * Finds and loads the painter module at run time, then routes painted report writing and chart
 * pictures through the entry it exports. The module is looked for beside the program and in its
 * library folder. The first place that exists is opened once, and the outcome, entry or failure
 * text, is cached for the process. installPainterModule registers the two forwarders; they and
 * preparePainter share that cached load, so whichever is called first does the loading.
 */
#include "cli/painter_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/text_util.h"

namespace rb::cli {
namespace {

constexpr const char* kModuleName = "ranchbook-painter.so";

// Beside the program in a build tree; in the program's own library folder,
// found from the program's place, when installed.
std::vector<std::filesystem::path> modulePlaces() {
  // /proc/self/exe gives the program's own path on Linux. If it cannot be read, no place is tried.
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / kModuleName, (folder / RB_PAINTER_FOLDER / kModuleName).lexically_normal()};
}

struct LoadedPainter {
  const PainterEntry* entry = nullptr;
  std::string failure;  // why there is no entry
};

LoadedPainter loadPainter() {
  const std::vector<std::filesystem::path> places = modulePlaces();
  for (const std::filesystem::path& place : places) {
    std::error_code error;
    if (!std::filesystem::exists(place, error)) continue;
    // RTLD_NOW resolves every symbol at once, so a module missing a dependency fails here. The
    // handle is never closed, so the entry stays valid. A failure at the first existing place ends
    // the search.
    void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return {nullptr, ::dlerror()};
    const auto entry = reinterpret_cast<PainterEntryFunction>(::dlsym(module, kPainterEntryName));
    if (!entry) return {nullptr, place.string() + " is not the program's painter"};
    return {entry(), ""};
  }
  return {nullptr, format("the painter module %s is not installed%s%s", kModuleName, places.empty() ? "" : " in ",
                          places.empty() ? "" : places.back().parent_path().c_str())};
}

// Loaded once, by whichever thread asks first.
const LoadedPainter& painter() {
  // Static local initialization is thread-safe, so the report thread and preparePainter cannot
  // load twice. A failure is cached and never retried.
  static const LoadedPainter loaded = loadPainter();
  return loaded;
}

std::vector<std::string> writeThroughModule(const report::Document& document, ReportFormat output,
                                            const std::string& path) {
  const LoadedPainter& loaded = painter();
  if (!loaded.entry)
    throw Error(format("Cannot create file \"%s\": %s", path.c_str(), loaded.failure.c_str()));
  return loaded.entry->writePainted(document, output, path);
}

std::string chartPictureThroughModule(const report::ChartItem& chart, int dpi) {
  const LoadedPainter& loaded = painter();
  if (!loaded.entry) throw Error("The report's charts cannot be drawn: " + loaded.failure);
  return loaded.entry->chartPicture(chart, dpi);
}

}  // namespace

void installPainterModule() {
  installPaintedReportWriter(writeThroughModule);
  report::installChartPictureRenderer(chartPictureThroughModule);
}

void preparePainter() {
  // Without a module nothing happens here; the failure surfaces when drawing is asked for.
  if (const LoadedPainter& loaded = painter(); loaded.entry) loaded.entry->prepare();
}

}  // namespace rb::cli
