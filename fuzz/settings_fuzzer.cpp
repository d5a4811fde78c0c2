// The settings reader under a coverage-guided fuzzer: any bytes read as
// settings; written back and read again they give the same settings, and the
// autosave period stays one a timer can hold.
#include "shell/program_settings.h"


#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString folder = QStringLiteral("/opt/ranchbook");
  const rb::ui::ProgramSettings read = rb::ui::parseSettings(bytes, folder);
  if (read.autosaveMinutes > rb::ui::kLongestAutosaveMinutes) {
    std::fprintf(stderr, "autosave period of %d minutes overflows the timer\n", read.autosaveMinutes);
    std::abort();
  }
  const rb::ui::ProgramSettings back = rb::ui::parseSettings(rb::ui::settingsText(bytes, read), folder);
  if (back.autosaveMinutes != read.autosaveMinutes || back.dataFolder != read.dataFolder ||
      back.startupFile != read.startupFile) {
    std::fprintf(stderr, "settings written back read differently:\n[%s] [%s]\n[%s] [%s]\n",
                 qPrintable(read.dataFolder), qPrintable(back.dataFolder), qPrintable(read.startupFile),
                 qPrintable(back.startupFile));
    std::abort();
  }
  return 0;
}
