// drive_frame.cpp — the car drive as the drive benchmarks measure it: the chosen car at the
// start of the real course (or of that course laid several times end to end) with the pointer
// held on Race, then frames timed once it is under way.
#include "bench/drive_frame.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>

#include "bench/measured.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/drive/main_scene.h"
#include "game/state/game_manager.h"

namespace sg {
namespace {

// Where the course's laps join: the ground before it is laid again after it, and the finish,
// the ground under it and the far wall move on by the laps added.
constexpr float kLapEnd = 106.0f, kLapStart = -14.0f;

float xOf(const nlohmann::json& object) {
  if (object.contains("position")) return object["position"][0].get<float>();
  if (object.contains("children") && !object["children"].empty()) return xOf(object["children"][0]);
  return 0;
}

bool holds(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == type) return true;
  for (const auto& child : object.value("children", nlohmann::json::array()))
    if (holds(child, type)) return true;
  return false;
}

void shiftX(nlohmann::json& object, float dx) {
  if (object.contains("position")) {
    object["position"][0] = object["position"][0].get<float>() + dx;
    return;
  }
  if (object.contains("children"))
    for (auto& child : object["children"]) shiftX(child, dx);
}

// The car drive's scene with its course laid `laps` times: every piece of the course before
// the finish (ground, river, ramp, coins, crates, gifts, toys) again one lap further on, and
// the finish at the end of the last lap. Backdrops that follow the camera and the cars stay.
nlohmann::json longCourse(int laps) {
  std::ifstream in(SG_SOURCE_DIR "/content/scenes/car_drive.json");
  nlohmann::json doc = nlohmann::json::parse(in);
  const float lap = kLapEnd - kLapStart;
  nlohmann::json copies = nlohmann::json::array();
  for (auto& object : doc["objects"]) {
    if (!object.contains("position") && !object.contains("children")) continue;
    if (holds(object, "ParallaxLayer") || holds(object, "CarController") || holds(object, "Camera") ||
        holds(object, "RectTransform"))
      continue;
    float x = xOf(object);
    if (x >= kLapEnd) {
      shiftX(object, lap * static_cast<float>(laps - 1));
      continue;
    }
    if (x < kLapStart + 1) continue;  // the start wall
    for (int k = 1; k < laps; ++k) {
      nlohmann::json copy = object;
      shiftX(copy, lap * static_cast<float>(k));
      copies.push_back(std::move(copy));
    }
  }
  for (auto& copy : copies) doc["objects"].push_back(std::move(copy));
  return doc;
}

// The drive with the chosen car standing at the start and the pointer held on Race.
}  // namespace

namespace bench {

std::unique_ptr<Engine> startDrive(benchmark::State& state, const DriveFrame& run) {
  log::init({.toStderr = false});
  GameManager::Instance().CarMoodselection = VehicleCategory::SportCars;
  GameManager::Instance().carSelection = 1;
  EngineOptions options{.fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true,
                        .screenWidth = run.screenWidth, .screenHeight = run.screenHeight};
  options.audioDevice = [] { return createSdlAudio({.headless = true}); };
  const int w = run.screenWidth, h = run.screenHeight;
  // Every frame, as in a window.
  if (run.draw) options.videoDevice = [w, h] { return createSdlVideo({.headless = true, .width = w, .height = h}); };
  else options.skipSystems = {"RenderSystem"};
  auto engine = std::make_unique<Engine>(options);
  engine->scenes().readBuildList();
  if (run.laps > 1) {
    try {
      engine->scenes().replaceActive(
          engine->scenes().loader().loadJson(longCourse(run.laps), "scene car_drive.json, laid end to end", "CarDrive", 6));
    } catch (const std::exception& e) {
      state.SkipWithError((std::string("the long course cannot be laid: ") + e.what()).c_str());
      return nullptr;
    }
  } else if (!engine->scenes().open("CarDrive")) {
    state.SkipWithError("the car drive is not in the build list");
    return nullptr;
  }
  engine->scenes().applyPending();
  bench::preloadSounds(*engine);
  Scene* drive = engine->scenes().active();
  GameObject* race = drive ? drive->findByPath("/Main Camera/Race") : nullptr;
  if (!race) {
    state.SkipWithError("the car drive did not open (see the log)");
    return nullptr;
  }
  for (int i = 0; i < 30; ++i) engine->frame();  // settle on the wheels
  Input::current().feedPointerDown(Camera::main()->worldToScreen(race->transform().position()).xy());
  for (int i = 0; i < 60; ++i) engine->frame();  // under way
  return engine;
}

float carX() { return MainScene::current().SelctedCar->transform().position().x; }

void measureDriveFrame(benchmark::State& state, const DriveFrame& run) {
  auto engine = startDrive(state, run);
  if (!engine) return;
  const float from = carX();
  double totalMs = 0;
  long n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::measuredFrame(*engine);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  // Ten seconds on the pedal take a car 30 m into the course; anything much less measured a car standing still.
  if (carX() - from < 0.05f * static_cast<float>(n)) state.SkipWithError("the car did not drive: the benchmark measured a car standing still");
  double perFrame = totalMs / static_cast<double>(n ? n : 1);
  state.counters["figure"] = run.draw ? perFrame : perFrame * 1000.0;
  state.SetLabel(run.draw ? "ms/frame" : "us/frame");
}

}  // namespace bench
}  // namespace sg

