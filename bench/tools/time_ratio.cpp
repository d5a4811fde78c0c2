// Times two commands against each other on the same machine at the same
// time: runs them alternately RUNS times each and prints the median wall
// time and the peak memory of each and the ratio of the medians.
//
//   time_ratio RUNS LABEL -- COMMAND A... -- COMMAND B...
//
// Exits 1 when a command fails.
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds = 0;
  long peakKb = 0;
};

Run runOnce(const std::vector<char*>& command) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // What the commands print is not the point here; it goes to an
    // anonymous file, not /dev/null, which grep notices and stops early.
    const int quiet = ::memfd_create("time_ratio-output", 0);
    if (quiet >= 0) ::dup2(quiet, STDOUT_FILENO);
    ::execvp(command[0], command.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "time_ratio: %s failed\n", command[0]);
    std::exit(1);
  }
  return {elapsed.count(), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::vector<char*>> commands;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      commands.emplace_back();
    } else if (!commands.empty()) {
      commands.back().push_back(argv[i]);
    }
  }
  if (argc < 4 || commands.size() != 2 || commands[0].empty() || commands[1].empty()) {
    std::fprintf(stderr, "usage: time_ratio RUNS LABEL -- COMMAND A... -- COMMAND B...\n");
    return 1;
  }
  for (auto& command : commands) command.push_back(nullptr);
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<double> a, b;
  long peakA = 0, peakB = 0;
  for (int run = 0; run < runs; ++run) {
    const Run first = runOnce(commands[0]);
    const Run second = runOnce(commands[1]);
    a.push_back(first.seconds);
    b.push_back(second.seconds);
    peakA = std::max(peakA, first.peakKb);
    peakB = std::max(peakB, second.peakKb);
  }
  std::printf("%s: %.3f s (peak %.1f MB) against %.3f s (peak %.1f MB): ratio %.2f (median of %d)\n", argv[2],
              median(a), peakA / 1024.0, median(b), peakB / 1024.0, median(a) / median(b), runs);
  return 0;
}
