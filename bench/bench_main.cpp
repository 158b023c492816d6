// bench_main.cpp — runs every benchmark of sparkle-bench and prints one figure per line as
// `name: value unit`. A benchmark reports its figure through state.counters["figure"] and
// its unit through state.SetLabel("ms/frame"). It exits 1 when any benchmark failed, so a test
// run of the whole binary fails on a crash or on a figure that could not be measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/peak_memory.h"

namespace {

class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        ++failures;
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
  int failures = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], sg::bench::kPeakMemoryFlag) == 0) return sg::bench::runReportingPeakMemory(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failures ? 1 : 0;
}
