/*
 * Sets up what an engine test runs in: a temporary folder, then a headless, muted engine that
 * keeps its data there. The helpers need SetUp to have run, since they use engine_. The log
 * helpers start at logStart_, noted once the engine is built, so its start-up lines are left out.
 */
#include "tests/unit/support/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <random>

#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"

namespace sg::test {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("sparkle-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing; an exception leaving a
  // destructor would end the whole test program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  data_ = std::make_unique<TempDir>();
  engine_ = std::make_unique<Engine>(EngineOptions{.contentDir = SG_TEST_DIR "/content",
                                                    .dataDir = data_->path(),
                                                    .fixedFrameDelta = 1.0 / 60.0,
                                                    .headless = true,
                                                    .mute = true,
                                                    .withSystems = withSystems(),
                                                    .videoDevice = [] { return openSdlVideo({.headless = true}); },
                                                    .audioDevice = [] { return createSdlAudio({.headless = true}); }});
  logStart_ = log::history().size();
}

void EngineTest::TearDown() {
  // The engine goes first, so its data folder still exists while it shuts down.
  engine_.reset();
  data_.reset();
}

Scene& EngineTest::openJson(const std::string& json, const std::string& name) {
  // Malformed JSON throws in parse, before the active scene is replaced.
  auto scene = engine_->scenes().loader().loadJson(nlohmann::json::parse(json), "scene " + name, name, 0);
  engine_->scenes().replaceActive(std::move(scene));
  return *engine_->scenes().active();
}

void EngineTest::frames(int n) {
  // Each frame advances the fixed 1/60 s, so 30 frames make half a second.
  for (int i = 0; i < n; ++i) engine_->frame();
}

std::vector<std::string> EngineTest::logSince() const {
  std::vector<std::string> out;
  const auto& lines = log::history();
  for (std::size_t i = logStart_; i < lines.size(); ++i) out.push_back(lines[i].text);
  return out;
}

std::vector<std::string> EngineTest::infoLogSince() const {
  std::vector<std::string> out;
  const auto& lines = log::history();
  for (std::size_t i = logStart_; i < lines.size(); ++i)
    if (lines[i].level != log::Line::Level::Debug) out.push_back(lines[i].text);
  return out;
}

}  // namespace sg::test
