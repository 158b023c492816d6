// level_start_report.h — the one place the main menu's play button hands its level start
// to the analytics layer. The analytics facade connects its LogLevelStart here. Every level
// start is also written to the debug log, marked when no analytics is connected yet.
#pragma once

#include <functional>
#include <string>

namespace sg {

class LevelStartReport {
 public:
  using Sink = std::function<void(const std::string& SceneSequnce)>;

  // The analytics layer, once at start-up (a later call replaces the earlier sink).
  static void connect(Sink sink);
  // Back to the debug log (tests, and a shutdown of the analytics layer).
  static void disconnect();

  // The play button's level start; a sink that throws is logged and the game goes on.
  static void send(const std::string& SceneSequnce);
};

}  // namespace sg
