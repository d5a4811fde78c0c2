// The farm-file reader under a coverage-guided fuzzer: any bytes either load
// or are refused with the program's own error; a farm that loads is saved,
// read back and saved again, and both saves must be the same bytes; the
// validation pass that precedes every report runs on what was read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/validation.h"
#include "files/farm_file_reader.h"
#include "files/farm_file_writer.h"
#include "files/text_codec.h"
#include "model/farm_data_sets.h"

namespace {

std::string savedBytes(rb::Farm& farm) { return rb::encodeFileText(rb::farmFileText(farm)); }

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  rb::Farm farm;
  try {
    rb::loadFarmText(farm, bytes, "input.rbd");
  } catch (const rb::Error&) {
    return 0;  // refused with a message: the expected answer to bad bytes
  }
  const std::string first = savedBytes(farm);

  rb::Farm again;
  try {
    rb::loadFarmText(again, first, "saved.rbd");
  } catch (const rb::Error& error) {
    fail("a saved farm does not load again", error.what());
  }
  const std::string second = savedBytes(again);
  if (first != second) fail("a saved farm reads back to other tables", "the two saves differ");

  try {
    again.applyAllTitleSteps();
    rb::runValidation(again);
  } catch (const rb::Error&) {
    // A refusal with a message is fine; anything else escapes as a finding.
  }
  return 0;
}
