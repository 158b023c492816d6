// bench_main.cpp — runs every benchmark of sparkle-bench and prints one figure per line as
// `name: value unit`, the name as the benchmark gives it (without the iteration count the
// library appends). A benchmark reports its figure through state.counters["figure"] and its
// unit through state.SetLabel("ms/frame"); figures in microseconds print with three
// significant digits. It exits 1 when any benchmark failed, so a test run of the whole binary
// fails on a crash or on a figure that could not be measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/peak_memory.h"

namespace {

// "Car drive frame", not "Car drive frame/iterations:600".
std::string nameOf(const benchmark::BenchmarkReporter::Run& run) {
  std::string name = run.run_name.function_name;
  if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
  return name;
}

// 3 significant digits in plain notation: 0.0412, 41.2, 412, 4120.
std::string threeDigits(double v) {
  int exponent = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
  double step = std::pow(10.0, exponent - 2);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::max(0, 2 - exponent), std::round(v / step) * step);
  return text;
}

class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        ++failures;
        std::printf("%s: failed (%s)\n", nameOf(run).c_str(), run.error_message.c_str());
        continue;
      }
      auto it = run.counters.find("figure");
      if (it == run.counters.end()) {
        std::printf("%s: %.3f ns/iteration\n", nameOf(run).c_str(), run.GetAdjustedRealTime());
        continue;
      }
      double figure = static_cast<double>(it->second);
      if (run.report_label.rfind("us/", 0) == 0)
        std::printf("%s: %s %s\n", nameOf(run).c_str(), threeDigits(figure).c_str(), run.report_label.c_str());
      else
        std::printf("%s: %.3f %s\n", nameOf(run).c_str(), figure, run.report_label.c_str());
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
