// bench_main.cpp — runs every benchmark of sparkle-bench and prints one figure per line as
// `name: value unit`. A benchmark reports its figure through state.counters["figure"] and
// its unit through state.SetLabel("ms/frame").
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::printf("%s: failed (%s)\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      auto it = run.counters.find("figure");
      if (it == run.counters.end()) {
        std::printf("%s: %.3f ns/iteration\n", run.benchmark_name().c_str(), run.GetAdjustedRealTime());
        continue;
      }
      std::printf("%s: %.3f %s\n", run.benchmark_name().c_str(), static_cast<double>(it->second),
                  run.report_label.c_str());
    }
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
