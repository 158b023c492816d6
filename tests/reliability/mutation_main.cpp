// mutation_main.cpp — the game's real scenes and prefabs, mutated by a small seeded mutator
// (extreme numbers, wrong types, missing keys, repeated entries), each loaded as the game
// loads a scene and played for a few frames with every system running. A case fails when
// the game crashes (the process dies), hangs (a watchdog stops it), lets an exception out
// of a frame, or refuses the content without naming the file that holds the fault (or, for
// a reference from the scene into a broken prefab, the scene where the reference is).
//   sparkle-mutation WORK_DIR [CASES] [SEED]
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFramesPerCase = 20;
constexpr auto kCaseTimeLimit = std::chrono::seconds(60);

// Deterministic on every standard library: only the engine's raw output is used.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(engine_() % n); }
  bool chance(unsigned percent) { return below(100) < percent; }

 private:
  std::mt19937 engine_;
};

// Every value of a document, parents before children, with a path for the case's report.
void collect(json& v, const std::string& path, std::vector<std::pair<json*, std::string>>& out) {
  out.push_back({&v, path});
  if (v.is_object())
    for (auto& [key, child] : v.items()) collect(child, path + "/" + key, out);
  else if (v.is_array())
    for (std::size_t i = 0; i < v.size(); ++i) collect(v[i], path + "[" + std::to_string(i) + "]", out);
}

const std::vector<json>& extremeNumbers() {
  // Past every bound, and at the bounds themselves (what a scene may hold must still play).
  static const std::vector<json> values = {0,       -1,      1e-30,        1e30,          -1e30,  3.4e38,
                                           3.4028236e38, -3.4028236e38, 1e300, 1e-320, 2147483648LL,
                                           -2147483649LL, 1000001, -0.0,  65536,  1e-6,   1e6,
                                           -1e6,    999999.9, 1e5,    -1e5,   1e-5};
  return values;
}

const std::vector<json>& oddValues() {
  static const std::vector<json> values = {nullptr, true, "", "x", json::array(), json::object(), json::array({1}),
                                           json::array({1e30, 1e30}), std::string(300, 'w'), "../../etc/passwd", "#zz"};
  return values;
}

// One mutation of `doc`; returns what it did.
std::string mutate(json& doc, Dice& dice) {
  std::vector<std::pair<json*, std::string>> values;
  collect(doc, "", values);
  std::vector<std::size_t> numbers, containers;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].first->is_number()) numbers.push_back(i);
    if (values[i].first->is_structured() && !values[i].first->empty()) containers.push_back(i);
  }
  switch (dice.below(5)) {
    case 0:
    case 1: {  // a number at the edge of what numbers can be
      if (numbers.empty()) break;
      auto& [v, path] = values[numbers[dice.below(numbers.size())]];
      *v = extremeNumbers()[dice.below(extremeNumbers().size())];
      return path + " = " + v->dump();
    }
    case 2: {  // a value of another kind
      if (values.size() < 2) break;
      auto& [v, path] = values[1 + dice.below(values.size() - 1)];
      *v = oddValues()[dice.below(oddValues().size())];
      return path + " = " + v->dump().substr(0, 40);
    }
    case 3: {  // a key or an entry left out
      if (containers.empty()) break;
      auto& [v, path] = values[containers[dice.below(containers.size())]];
      if (v->is_object()) {
        auto it = v->begin();
        std::advance(it, static_cast<long>(dice.below(v->size())));
        std::string key = it.key();
        v->erase(key);
        return path + "/" + key + " removed";
      }
      std::size_t i = dice.below(v->size());
      v->erase(i);
      return path + "[" + std::to_string(i) + "] removed";
    }
    case 4: {  // an entry repeated
      std::vector<std::size_t> lists;
      for (std::size_t i : containers)
        if (values[i].first->is_array()) lists.push_back(i);
      if (lists.empty()) break;
      auto& [v, path] = values[lists[dice.below(lists.size())]];
      json entry = (*v)[dice.below(v->size())];
      std::size_t copies = 1 + dice.below(12);
      for (std::size_t i = 0; i < copies; ++i) v->push_back(entry);
      return path + ": an entry repeated " + std::to_string(copies) + " times";
    }
  }
  return "nothing changed";
}

void prefabsUsed(const json& v, std::vector<std::string>& out) {
  if (v.is_object()) {
    if (v.contains("prefab") && v["prefab"].is_string()) {
      std::string name = v["prefab"].get<std::string>();
      if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    }
    for (auto& [key, child] : v.items()) prefabsUsed(child, out);
  } else if (v.is_array()) {
    for (auto& child : v) prefabsUsed(child, out);
  }
}

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

std::atomic<long long> gCaseStarted{0};
std::atomic<int> gCase{-1};

void watchdog() {
  while (true) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    long long started = gCaseStarted.load();
    if (started == 0) continue;
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (now - started > std::chrono::duration_cast<std::chrono::steady_clock::duration>(kCaseTimeLimit).count()) {
      std::fprintf(stderr, "mutation: case %d hangs (over %lld s); its files are in the work folder\n", gCase.load(),
                   static_cast<long long>(kCaseTimeLimit.count()));
      std::fflush(stderr);
      std::_Exit(3);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: sparkle-mutation WORK_DIR [CASES] [SEED]\n";
    return 2;
  }
  const fs::path work = argv[1];
  const int cases = argc > 2 ? std::atoi(argv[2]) : 300;
  const auto seed = static_cast<std::uint32_t>(argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 25);
  const fs::path content = SG_SOURCE_DIR "/content";
  fs::remove_all(work);
  fs::create_directories(work / "prefabs");

  sg::log::init({.toStderr = false, .file = work / "mutation.log"});
  sg::BuildList build = sg::BuildList::read(content / "scenes" / "build.json");
  std::thread(watchdog).detach();

  Dice dice(seed);
  int refused = 0, played = 0;
  std::vector<std::string> failures;
  for (int c = 0; c < cases; ++c) {
    const sg::BuildEntry& entry = build.entries()[dice.below(build.entries().size())];
    const fs::path sceneFile = entry.file;  // the build list gives it within content/scenes
    json scene = readJson(sceneFile);
    std::vector<std::string> prefabs;
    prefabsUsed(scene, prefabs);

    // A third of the cases break a prefab the scene uses, the rest the scene itself.
    fs::path mutatedFile;
    json doc;
    bool inPrefab = !prefabs.empty() && dice.chance(33);
    fs::remove_all(work / "prefabs");
    fs::create_directories(work / "prefabs");
    if (inPrefab) {
      std::string name = prefabs[dice.below(prefabs.size())];
      doc = readJson(content / "prefabs" / (name + ".json"));
      mutatedFile = work / "prefabs" / (name + ".json");
    } else {
      doc = scene;
      mutatedFile = work / entry.file.filename();
    }
    std::string what;
    for (std::size_t m = 0, n = 1 + dice.below(3); m < n; ++m) what += (m ? "; " : "") + mutate(doc, dice);
    if (mutatedFile.parent_path() != work && mutatedFile.parent_path() != work / "prefabs") {
      std::cerr << "mutation: " << mutatedFile << " is outside the work folder\n";
      return 2;
    }
    std::ofstream(mutatedFile) << doc.dump(1);
    const fs::path loadedScene = inPrefab ? sceneFile : mutatedFile;
    std::string label = "case " + std::to_string(c) + " (" + mutatedFile.filename().string() + ": " + what + ")";
    std::cout << label << std::endl;

    gCase = c;
    gCaseStarted = std::chrono::steady_clock::now().time_since_epoch().count();
    {
      sg::EngineOptions options{.dataDir = work / "data",
                                .fixedFrameDelta = 1.0 / 60.0,
                                .headless = true,
                                .mute = true,
                                .videoDevice = [] { return sg::openSdlVideo({.headless = true, .width = 320, .height = 180}); },
                                .audioDevice = [] { return sg::createSdlAudio({.headless = true}); }};
      options.screenWidth = 320;
      options.screenHeight = 180;
      options.networkOverride = false;
      sg::Engine engine(options);
      sg::SceneLoader loader(std::vector<fs::path>{work / "prefabs", content / "prefabs"});
      std::unique_ptr<sg::Scene> loaded;
      try {
        loaded = loader.loadFile(loadedScene, entry.name, entry.index);
      } catch (const sg::SceneLoadError& e) {
        ++refused;
        std::string message = e.what();
        // A broken prefab may be found from the scene (a reference into it that no longer
        // fits): then the scene, where the reference is written, is named; but a fault in
        // a component the prefab itself holds ("(prefab `x`)") must name the prefab.
        bool named = message.find(mutatedFile.string()) != std::string::npos ||
                     (inPrefab && message.starts_with("scene " + sceneFile.string() + ": ") &&
                      message.find("(prefab `") == std::string::npos);
        if (!named) failures.push_back(label + ": refused without naming " + mutatedFile.string() + ": " + message);
      } catch (const std::exception& e) {
        failures.push_back(label + ": the loader stopped with " + e.what());
      }
      if (loaded) {
        ++played;
        try {
          engine.scenes().replaceActive(std::move(loaded));
          for (int f = 0; f < kFramesPerCase && !engine.app().quitRequested(); ++f) engine.frame();
        } catch (const std::exception& e) {
          failures.push_back(label + ": a frame stopped with " + e.what());
        }
      }
    }
    gCaseStarted = 0;
  }
  std::cout << "mutation: " << cases << " cases (seed " << seed << "): " << refused << " refused naming their file, "
            << played << " loaded and played " << kFramesPerCase << " frames, " << failures.size() << " failed\n";
  for (const auto& f : failures) std::cout << "mutation: FAILED " << f << "\n";
  sg::log::shutdown();
  return failures.empty() ? 0 : 1;
}
