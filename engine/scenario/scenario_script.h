// scenario_script.h — a scenario file read into lines of words. Reading checks every line
// against the command table first, so a malformed script runs nothing.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace sg {

struct ScenarioLine {
  int number = 0;
  std::string text;               // the line as written, for messages
  std::string command;
  std::vector<std::string> args;  // quotes removed
};

struct ScenarioScript {
  std::filesystem::path file;
  std::vector<ScenarioLine> lines;
};

// "FILE:LINE: TEXT: what is wrong" — the script cannot be run (exit 2).
struct ScenarioParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Splits one line into words: spaces separate, double quotes group, and a comment starts
// with # at the start of the line or with a lone # word.
// Throws std::invalid_argument on an unterminated quote.
std::vector<std::string> splitScenarioWords(const std::string& line);

// What a scenario may be: far above any script a person or a generator writes, far below
// what would hold the game up reading it (`--script /dev/zero`).
inline constexpr std::size_t kMaxScenarioBytes = 16u << 20;
inline constexpr std::size_t kMaxScenarioLineBytes = 64u << 10;

// Reads and checks the whole file against the registered commands; a file over the size
// cap or with a line over the line cap is refused as soon as that much has been read.
ScenarioScript readScenario(const std::filesystem::path& file);
ScenarioScript parseScenario(const std::string& text, const std::filesystem::path& file);

std::string scenarioMessage(const std::filesystem::path& file, const ScenarioLine& line, const std::string& what);

}  // namespace sg
