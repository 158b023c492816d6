// scenario_commands.h — the table of scenario commands. Each command names its argument
// counts, a check run when the file is read, and what it does when it runs. The core
// commands live in scenario_runner.cpp; pointer, key and screenshot commands are added by
// the input and rendering code with ScenarioCommands::add beside their own systems.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scenario/reference.h"
#include "engine/scenario/scenario_script.h"

namespace sg {

class Engine;

// An expectation that did not hold (exit 1); the message says what was seen instead.
struct ScenarioFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a running command can do.
class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  virtual Engine& engine() = 0;
  // Runs one frame of the game with the simulated clock.
  virtual void frame() = 0;
  virtual double frameDelta() const = 0;
  // Frames for `seconds` of game time (at least one when seconds > 0).
  int framesFor(double seconds) const;
  // Resolves a reference or throws ScenarioFailure naming what it could not find.
  virtual Resolved resolve(const std::string& ref) = 0;
  // The window-pixel point of a target: "X,Y", an object (`#Name`) or an object reference
  // (`@Type.Field`). Throws ScenarioFailure when it names nothing.
  virtual Vec2 screenPoint(const std::string& target) = 0;
};

struct ScenarioCommand {
  enum class Phase { Setup, Time, Input, Check };
  std::string name;
  Phase phase;
  std::size_t minArgs;
  std::size_t maxArgs;
  std::string usage;  // "tap TARGET"
  // Extra checks at read time: a message when the arguments are wrong.
  std::function<std::optional<std::string>(const std::vector<std::string>&)> check;
  std::function<void(ScenarioContext&, const std::vector<std::string>&)> run;
};

class ScenarioCommands {
 public:
  static bool add(ScenarioCommand command);
  static const ScenarioCommand* find(const std::string& name);
  // Every command this build has, by name.
  static std::vector<const ScenarioCommand*> all();
  // Problems with a line, or nothing when it can run.
  static std::optional<std::string> check(const ScenarioLine& line);

  // Screen-point providers, asked in order (UI first); the last resort is the camera.
  using ScreenPointProvider = std::function<std::optional<Vec2>(GameObject&)>;
  static void addScreenPointProvider(ScreenPointProvider provider);
  static std::optional<Vec2> screenPointOf(GameObject& object);
};

// The longest any one time command may say: a day of game time.
inline constexpr double kMaxScenarioSeconds = 86400;

// Read-time helpers for checks.
std::optional<std::string> checkSeconds(const std::string& word, const char* what);
std::optional<std::string> checkOnOff(const std::vector<std::string>& args);  // a first word of on or off
bool parsesAsNumber(const std::string& word);

}  // namespace sg
