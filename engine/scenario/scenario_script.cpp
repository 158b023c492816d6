#include "engine/scenario/scenario_script.h"

#include <fstream>
#include <sstream>

#include "engine/scenario/scenario_commands.h"

namespace sg {

std::vector<std::string> splitScenarioWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"') quoted = false;
      else word += c;
      continue;
    }
    // `#` opens a comment at the start of the line or as a word of its own; `#Name` is a target.
    bool lineStart = words.empty() && !inWord;
    bool alone = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
    if (c == '#' && !inWord && (lineStart || alone)) break;
    if (c == '"') {
      quoted = true;
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw std::invalid_argument("a double quote is not closed");
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string scenarioMessage(const std::filesystem::path& file, const ScenarioLine& line, const std::string& what) {
  return file.string() + ":" + std::to_string(line.number) + ": " + line.text + ": " + what;
}

ScenarioScript parseScenario(const std::string& text, const std::filesystem::path& file) {
  ScenarioScript script{file, {}};
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScenarioLine line{number, raw, {}, {}};
    std::vector<std::string> words;
    try {
      words = splitScenarioWords(raw);
    } catch (const std::invalid_argument& e) {
      throw ScenarioParseError(scenarioMessage(file, line, e.what()));
    }
    if (words.empty()) continue;
    line.command = words.front();
    line.args.assign(words.begin() + 1, words.end());
    if (auto problem = ScenarioCommands::check(line)) throw ScenarioParseError(scenarioMessage(file, line, *problem));
    script.lines.push_back(std::move(line));
  }
  return script;
}

ScenarioScript readScenario(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScenarioParseError(file.string() + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parseScenario(buffer.str(), file);
}

}  // namespace sg
