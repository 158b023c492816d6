// scenario_runner.h — plays a scenario against the running game: setup lines before the
// first scene opens, then time, pointer and check lines frame by frame on the simulated
// clock. Exit status: 0 all held, 1 the first failed expectation, 2 unreadable script.
#pragma once

#include <string>

#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_script.h"

namespace sg {

class Engine;

struct ScenarioRunOptions {
  std::string startScene;  // index or name; empty: the lowest build index
  double maxSeconds = 0;   // > 0: game time after which the run fails
};

class ScenarioRunner final : public ScenarioContext {
 public:
  ScenarioRunner(Engine& engine, ScenarioScript script, ScenarioRunOptions options);
  int run();

  Engine& engine() override { return engine_; }
  void frame() override;
  double frameDelta() const override;
  Resolved resolve(const std::string& ref) override;
  Vec2 screenPoint(const std::string& target) override;

  // Where `expect-log` and friends start looking (moved by `mark`).
  std::size_t logStart() const { return logStart_; }
  void markLog();

 private:
  void startGameIfNeeded();

  Engine& engine_;
  ScenarioScript script_;
  ScenarioRunOptions options_;
  std::size_t logStart_ = 0;
  bool started_ = false;
};

// Opens the scene the game starts with: `start` (index or name), or the lowest build index.
// Logs and opens nothing when the build list is empty or has no such scene.
void openFirstScene(Engine& engine, const std::string& start);

}  // namespace sg
