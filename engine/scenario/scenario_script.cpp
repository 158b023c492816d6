/*
 * Turns scenario text into checked lines of words. readScenario streams a file in under the size
 * caps and passes the text to parseScenario, which cuts it into lines, splits each into words and
 * puts the result to ScenarioCommands::check. The first fault ends the work with a
 * ScenarioParseError, so a caller gets a script whose lines have passed the check or no script.
 * parseScenario tests the caps again because it also takes text that never came from a file.
 */
#include "engine/scenario/scenario_script.h"

#include <fstream>
#include <optional>
#include <string_view>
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
      // Set at the quote, not at the first character inside it, so `""` yields an empty word.
      // Quotes may also sit inside a word: `"a b"c` is the one word `a bc`.
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no specified content, so it is cleared before it is used again.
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

namespace {

std::string tooLarge(const std::filesystem::path& file) {
  return file.string() + ": is larger than a scenario may be (" + std::to_string(kMaxScenarioBytes >> 20) + " MB)";
}

std::string lineTooLong(const std::filesystem::path& file, int number) {
  return file.string() + ":" + std::to_string(number) + ": the line is longer than a scenario line may be (" +
         std::to_string(kMaxScenarioLineBytes >> 10) + " KB)";
}

}  // namespace

ScenarioScript parseScenario(const std::string& text, const std::filesystem::path& file) {
  ScenarioScript script{file, {}};
  if (text.size() > kMaxScenarioBytes) throw ScenarioParseError(tooLarge(file));
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  std::istringstream in(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (raw.size() > kMaxScenarioLineBytes) throw ScenarioParseError(lineTooLong(file, number));
    // Has to come before the split: with the carriage return left on, a lone `#` ending a line
    // would not count as a word of its own.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ScenarioLine line{number, raw, {}, {}};
    std::vector<std::string> words;
    try {
      words = splitScenarioWords(raw);
    } catch (const std::invalid_argument& e) {
      throw ScenarioParseError(scenarioMessage(file, line, e.what()));
    }
    // Blank and comment-only lines are dropped after they are counted, so later messages still
    // give the line's place in the file.
    if (words.empty()) continue;
    line.command = words.front();
    line.args.assign(words.begin() + 1, words.end());
    std::optional<std::string> problem;
    try {
      problem = ScenarioCommands::check(line);
    } catch (const std::exception& e) {  // a check that throws still names the line
      problem = e.what();
    }
    if (problem) throw ScenarioParseError(scenarioMessage(file, line, *problem));
    script.lines.push_back(std::move(line));
  }
  return script;
}

ScenarioScript readScenario(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw ScenarioParseError(file.string() + ": is a folder, not a scenario");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ScenarioParseError(file.string() + ": cannot be read");
  // Read in pieces, so an endless source (a device, a pipe) is refused at the first cap it passes.
  std::string text;
  std::size_t lineLength = 0;
  int lineNumber = 1;
  char chunk[1 << 16];
  // The last read usually comes up short and fails, yet leaves bytes in the chunk; gcount lets
  // them through. The next read gets nothing and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    std::string_view piece(chunk, static_cast<std::size_t>(in.gcount()));
    if (text.size() + piece.size() > kMaxScenarioBytes) throw ScenarioParseError(tooLarge(file));
    for (char c : piece) {
      if (c == '\n') {
        ++lineNumber;
        // The count runs on from one chunk to the next, so a line that straddles two chunks is
        // measured whole.
        lineLength = 0;
      } else if (++lineLength > kMaxScenarioLineBytes) {
        throw ScenarioParseError(lineTooLong(file, lineNumber));
      }
    }
    text.append(piece);
  }
  if (in.bad()) throw ScenarioParseError(file.string() + ": cannot be read");
  return parseScenario(text, file);
}

}  // namespace sg
