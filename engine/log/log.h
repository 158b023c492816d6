// log.h — the engine's log: information, error and debug lines through spdlog, to stderr and
// a log file. Game texts are written exactly as given (never used as format strings), and
// every line is also kept in memory so that scenarios can check what the game said.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg::log {

struct Options {
  bool toStderr = true;
  std::optional<std::filesystem::path> file;
  bool debug = false;  // debug lines are shown too
};

// Safe to call again (a later call replaces the sinks); lines before it go to stderr.
void init(const Options& options);
void shutdown();

void info(std::string_view text);
void error(std::string_view text);
void debug(std::string_view text);

// Every line since start, in order, without decoration; read by the scenario runner.
struct Line {
  enum class Level { Debug, Info, Error } level;
  std::string text;
};
const std::vector<Line>& history();
void clearHistory();

}  // namespace sg::log
