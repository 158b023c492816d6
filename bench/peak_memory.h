// peak_memory.h — the peak resident set of the game alone. A child's ru_maxrss also counts
// the pages of the process it was forked or spawned from (Linux keeps the larger of the two
// at exec), so the benchmark starts a fresh copy of itself that only spawns the game and
// reports the game's figure in one line on its output. It also says when it started the game,
// so that a time from the game's start does not count the helper's own.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace sg::bench {

inline constexpr const char* kPeakMemoryFlag = "--peak-memory-of";

// sparkle-bench --peak-memory-of PROGRAM ARGS...: runs it, prints the peak line, returns its
// exit status.
int runReportingPeakMemory(int argc, char** argv);
// The kilobytes a helper's line reports, or nothing.
std::optional<long> readPeakMemoryLine(const std::string& output);
// When the helper started the game (steady clock, the same in every process), or nothing.
std::optional<std::chrono::steady_clock::time_point> readGameStartLine(const std::string& output);

}  // namespace sg::bench
