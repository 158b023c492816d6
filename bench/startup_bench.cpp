// startup_bench.cpp — the executable as a player starts it, headless with its real content:
// "Time to first frame" (the game's launch until its log says the first frame is drawn, in
// ms) on the wash station with its music and sounds, and on the splash of a plain start; and
// "Peak memory" (the game's own peak resident set over a whole wash round, every frame drawn,
// from the fire truck's arrival to the finish button and the loading screen after it, in MB).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/peak_memory.h"

namespace {

struct Run {
  bool ok = false;
  std::string error;
  double firstFrameMs = 0;
  double peakMb = 0;
};

std::vector<std::string> washArgs() { return {"--start-scene", "4", "--category", "2", "--vehicle", "0"}; }

// The fire truck's whole wash, as its scenario plays it, stage by stage.
std::vector<std::string> washRoundArgs() {
  return {"--start-scene", "4", "--category", "2", "--vehicle", "0",
          "--script", SG_SOURCE_DIR "/tests/scenarios/wash/emergency_fire.scenario"};
}

// Starts the game through the peak-memory helper, reads its log until the first frame, then
// lets it finish its run: a tenth of a second, or the scenario it was given.
Run launch(const std::vector<std::string>& sceneArgs) {
  Run run;
  auto data = std::filesystem::temp_directory_path() / ("sparkle-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  bool scripted = std::find(sceneArgs.begin(), sceneArgs.end(), "--script") != sceneArgs.end();
  std::vector<std::string> args = {"/proc/self/exe", sg::bench::kPeakMemoryFlag, SG_GAME_EXE, "--headless", "--offline",
                                   "--draw-every", "1", "--data-dir", data.string()};
  if (!scripted) args.insert(args.end(), {"--fixed-dt", "0.02", "--max-seconds", "0.1"});
  args.insert(args.end(), sceneArgs.begin(), sceneArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {false, "no pipe"};
  pid_t pid = fork();
  if (pid < 0) return {false, "cannot fork"};
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  std::string log;
  char buf[4096];
  bool seen = false;
  std::chrono::steady_clock::time_point firstFrameAt;
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    log.append(buf, static_cast<std::size_t>(n));
    if (!seen && log.find("first frame drawn") != std::string::npos) {
      seen = true;
      firstFrameAt = std::chrono::steady_clock::now();
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::filesystem::remove_all(data);
  auto peakKb = sg::bench::readPeakMemoryLine(log);
  // From the game's own start: the helper's start is no part of the game's.
  auto started = sg::bench::readGameStartLine(log);
  if (started) run.firstFrameMs = std::chrono::duration<double, std::milli>(firstFrameAt - *started).count();
  run.peakMb = peakKb ? *peakKb / 1024.0 : 0;
  run.ok = seen && started && peakKb && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) run.error = "the game did not draw a first frame and exit cleanly:\n" + log;
  return run;
}

void timeToFirstFrame(benchmark::State& state, const std::vector<std::string>& sceneArgs) {
  double total = 0;
  long runs = 0;
  for (auto _ : state) {
    Run r = launch(sceneArgs);
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    total += r.firstFrameMs;
    ++runs;
  }
  state.counters["figure"] = runs ? total / runs : 0;
  state.SetLabel("ms");
}

void BM_TimeToFirstFrameWash(benchmark::State& state) { timeToFirstFrame(state, washArgs()); }
void BM_TimeToFirstFrameSplash(benchmark::State& state) { timeToFirstFrame(state, {}); }
BENCHMARK(BM_TimeToFirstFrameWash)->Name("Time to first frame, wash station with sound")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeToFirstFrameSplash)->Name("Time to first frame, splash")->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    Run r = launch(washRoundArgs());
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    peak = std::max(peak, r.peakMb);
  }
  state.counters["figure"] = peak;
  state.SetLabel("MB");
}
BENCHMARK(BM_PeakMemory)->Name("Peak memory, wash station")->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
