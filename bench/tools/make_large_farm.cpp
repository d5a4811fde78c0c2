// Writes the largest farm (bench/large_farm.h) to the file named on the
// command line, for the timed command-line runs of the benchmark scripts.
#include <cstdio>
#include <exception>

#include "files/atomic_file.h"
#include "files/text_codec.h"
#include "large_farm.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_large_farm OUT.rbd\n");
    return 1;
  }
  try {
    rb::writeFileAtomically(argv[1], rb::encodeFileText(rb::bench::largeFarmText()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  return 0;
}
