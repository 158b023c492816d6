// command_line.h — the executable's flags. Parsing lives in one file (CLI11 is slow to
// compile); a bad flag or value is one line naming it, then the usage, and exit status 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sg {

struct LaunchOptions {
  bool headless = false;
  double fixedDt = 0;  // 0: real clock (or 1/60 under --script)
  std::string startScene;
  std::filesystem::path dataDir;
  std::filesystem::path logFile;
  std::filesystem::path script;
  long monkeyEvents = 0;  // > 0: play that many seeded random events over every scene, report, quit
  std::filesystem::path contentDir;
  std::optional<std::uint32_t> seed;  // empty: drawn from the device
  bool offline = false;
  double maxSeconds = 0;
  std::optional<int> category;
  std::optional<int> vehicle;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool mute = false;
  bool reducedMotion = false;  // as a browser's prefers-reduced-motion says
  bool debugLog = false;
  int drawEvery = 0;  // headless: draw every Nth frame (0: only for screenshots)
  std::string calendarDate;  // empty: the device's local date
};

struct ParseOutcome {
  std::optional<LaunchOptions> options;  // empty: exit with `exitCode`
  int exitCode = 0;
};

// Prints --help/--version output or errors itself.
ParseOutcome parseCommandLine(int argc, char** argv);

}  // namespace sg
