/*
 * Runs another program as a child and prints a line with the start time before it and one with its
 * peak memory after it. The two readers find those lines again in captured output, so they share
 * the prefixes with the printing side.
 */
#include "bench/peak_memory.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace sg::bench {

namespace {
constexpr const char* kLine = "sparkle-bench: peak resident set ";
constexpr const char* kStartLine = "sparkle-bench: started the game at ";
}

int runReportingPeakMemory(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "%s needs a program to run\n", kPeakMemoryFlag);
    return 2;
  }
  pid_t pid = 0;
  // The game's own start, for timings that should not count this helper's.
  std::printf("%s%lld ns\n", kStartLine,
              static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
  // The child writes to the same stdout; unflushed, this line could come out after the child's
  // own.
  std::fflush(stdout);
  // The child's arguments begin at argv[2], so it sees its own path as argv[0].
  if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[2]);
    return 127;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // This process is small and fresh from exec, so what the game inherited at its exec is small.
  std::printf("%s%ld kB\n", kLine, usage.ru_maxrss);
  std::fflush(stdout);
  // Passes the child's exit status on; a child killed by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::optional<long> readPeakMemoryLine(const std::string& output) {
  // Searches from the back because this line is printed after the child's output.
  auto at = output.rfind(kLine);
  if (at == std::string::npos) return std::nullopt;
  return std::strtol(output.c_str() + at + std::string(kLine).size(), nullptr, 10);
}

std::optional<std::chrono::steady_clock::time_point> readGameStartLine(const std::string& output) {
  auto at = output.find(kStartLine);
  if (at == std::string::npos) return std::nullopt;
  long long ns = std::strtoll(output.c_str() + at + std::string(kStartLine).size(), nullptr, 10);
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
}

}  // namespace sg::bench
