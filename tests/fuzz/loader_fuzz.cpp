// loader_fuzz.cpp — the libFuzzer target of the content readers. An input that starts
// with `{` (after blanks) is a scene, read as the game reads one (prefabs, assets and
// references included); anything else is a scenario file. Bad input must end in the
// readers' own errors; any other exception, crash or sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/scenario/scenario_script.h"
#include "engine/scene/scene_loader.h"

namespace {

sg::Engine& engine() {
  // One engine for the process: the asset roots, kinds and registered classes of the game.
  static auto* e = new sg::Engine(sg::EngineOptions{.headless = true, .mute = true, .withSystems = false});
  return *e;
}

}  // namespace

// What the last input came to, for the replay's summary: true when it was read whole.
bool gFuzzLastAccepted = false;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto first = text.find_first_not_of(" \t\r\n");
  gFuzzLastAccepted = false;
  try {
    if (first != std::string::npos && text[first] == '{') {
      auto doc = sg::parseJsonText(text, "scene fuzz.json");
      sg::SceneLoader loader(engine().options().contentDir / "prefabs");
      loader.loadJson(doc, "scene fuzz.json", "Fuzz", 0);
    } else {
      sg::parseScenario(text, "fuzz.scenario");
    }
    gFuzzLastAccepted = true;
  } catch (const sg::SceneLoadError&) {
  } catch (const sg::ScenarioParseError&) {
  }
  return 0;
}
