// startup_bench.cpp — the executable as a player starts it, headless, on the render showcase
// scene: "Time to first frame" (launch until the log says the first frame is drawn, in ms)
// and "Peak memory" (the process's peak resident set after its first frames, in MB).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  bool ok = false;
  std::string error;
  double firstFrameMs = 0;
  double peakMb = 0;
};

// Starts the game, reads its log until the first frame, then lets it finish its short run.
Run launch() {
  Run run;
  auto data = std::filesystem::temp_directory_path() / ("sparkle-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  std::vector<std::string> args = {SG_GAME_EXE, "--headless", "--mute", "--fixed-dt", "0.02", "--max-seconds", "0.1", "--draw-every", "1",
                                   "--content-dir", SG_SOURCE_DIR "/tests/content/render_showcase",
                                   "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {false, "no pipe"};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return {false, std::string("cannot start ") + SG_GAME_EXE};
  }
  std::string log;
  char buf[4096];
  bool seen = false;
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    log.append(buf, static_cast<std::size_t>(n));
    if (!seen && log.find("first frame drawn") != std::string::npos) {
      seen = true;
      run.firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::filesystem::remove_all(data);
  run.peakMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  run.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!run.ok) run.error = "the game did not draw a first frame and exit cleanly:\n" + log;
  return run;
}

void BM_TimeToFirstFrame(benchmark::State& state) {
  double total = 0;
  long runs = 0;
  for (auto _ : state) {
    Run r = launch();
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    total += r.firstFrameMs;
    ++runs;
  }
  state.counters["figure"] = runs ? total / runs : 0;
  state.SetLabel("ms");
}
BENCHMARK(BM_TimeToFirstFrame)->Name("Time to first frame")->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PeakMemory(benchmark::State& state) {
  double peak = 0;
  for (auto _ : state) {
    Run r = launch();
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    peak = std::max(peak, r.peakMb);
  }
  state.counters["figure"] = peak;
  state.SetLabel("MB");
}
BENCHMARK(BM_PeakMemory)->Name("Peak memory")->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
