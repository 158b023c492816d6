// Numbers at the border of a scene: every decimal finite as a float and within the world
// bound, sizes that divide above zero, each refused at load naming the file, the object, the
// field and the allowed range; and faults inside a prefab naming the prefab's file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/scene_loader.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// One number that must be refused, with the full text of the refusal. The name ends up in the
// test's name, so it too must be unique and free of spaces and punctuation other than underscores.
struct BadNumber {
  const char* name;
  friend void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }
  const char* json;
  const char* message;
};

// Runs on the engine fixture and takes its rows from the table below through the parameter
// interface.
class SceneNumberErrors : public EngineTest, public ::testing::WithParamInterface<BadNumber> {};

TEST_P(SceneNumberErrors, RefusedAtLoad) {
  SceneLoader loader(SG_TEST_DIR "/content/prefabs");
  try {
    // Parsing itself succeeds, since each number in the table is finite as a double; the refusal
    // has to come from the loader.
    loader.loadJson(nlohmann::json::parse(GetParam().json), "scene numbers.json", "Numbers", 0);
    FAIL() << "loaded a scene with a number out of bounds";
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// These are macros because neighbouring string literals are joined at compile time, which a
// constant pointer could not do. A changed bound has to be changed here as well.
#define WORLD "out of range for this field (allowed -1000000 to 1000000)"
// The lower bound lies above zero because these values are divided by; zero, negative and tiny
// values such as 1e-30 all get the same message.
#define DIVISOR "out of range for this field (allowed 1e-06 to 1000000)"
// 3.4028236e38 lies just above the largest float, so it is finite as a double but would turn
// infinite when narrowed, while 3.4e38 still fits a float and fails only on the world bound.
// Messages show six significant digits, hence 3.40282e+38. In a list, the offending number is
// quoted alone: [1920,-1] is reported as -1. Some fields have limits of their own: a radius may be
// 0, a font size runs from 1 to 1000, and a colour's message gives no range.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneNumberErrors,
    ::testing::Values(
        BadNumber{"position_infinite_as_float", R"({"objects":[{"name":"A","position":[3.4028236e38, 0]}]})",
                  "scene numbers.json: object /A: `position`: the number 3.40282e+38 is " WORLD},
        BadNumber{"position_past_world", R"({"objects":[{"name":"A","position":[0, -2e6]}]})",
                  "scene numbers.json: object /A: `position`: the number -2000000 is " WORLD},
        BadNumber{"scale_past_world", R"({"objects":[{"name":"A","scale":[1e30, 1]}]})",
                  "scene numbers.json: object /A: `scale`: the number 1e+30 is " WORLD},
        BadNumber{"polygon_point_far",
                  R"({"objects":[{"name":"Ground","components":[{"type":"PolygonCollider2D","points":[[0,0],[3.4e38,0],[0,1]]}]}]})",
                  "scene numbers.json: object /Ground: component `PolygonCollider2D`: field `points`: the number 3.4e+38 is " WORLD},
        BadNumber{"float_field_infinite_as_float",
                  R"({"objects":[{"name":"A","components":[{"type":"Rigidbody2D","mass":3.4028236e38}]}]})",
                  "scene numbers.json: object /A: component `Rigidbody2D`: field `mass`: the number 3.40282e+38 is " WORLD},
        BadNumber{"colour_infinite_as_float",
                  R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","color":[3.4028236e38,0,0]}]}]})",
                  "scene numbers.json: object /A: component `SpriteRenderer`: field `color`: the number 3.40282e+38 is out of range for this field"},
        BadNumber{"negative_radius",
                  R"({"objects":[{"name":"A","components":[{"type":"CircleCollider2D","radius":-1}]}]})",
                  "scene numbers.json: object /A: component `CircleCollider2D`: field `radius`: the number -1 is out of range for this field (allowed 0 to 1000000)"},
        BadNumber{"zero_orthographic_size",
                  R"({"objects":[{"name":"Cam","components":[{"type":"Camera","orthographicSize":0}]}]})",
                  "scene numbers.json: object /Cam: component `Camera`: field `orthographicSize`: the number 0 is " DIVISOR},
        BadNumber{"negative_reference_resolution",
                  R"({"objects":[{"name":"UI","components":[{"type":"Canvas","referenceResolution":[1920,-1]}]}]})",
                  "scene numbers.json: object /UI: component `Canvas`: field `referenceResolution`: the number -1 is " DIVISOR},
        BadNumber{"tiny_span", R"({"objects":[{"name":"Cloud","components":[{"type":"SkyDrift","span":1e-30}]}]})",
                  "scene numbers.json: object /Cloud: component `SkyDrift`: field `span`: the number 1e-30 is " DIVISOR},
        BadNumber{"far_edge", R"({"objects":[{"name":"Cloud","components":[{"type":"SkyDrift","leftEdge":1e30}]}]})",
                  "scene numbers.json: object /Cloud: component `SkyDrift`: field `leftEdge`: the number 1e+30 is " WORLD},
        BadNumber{"huge_font", R"({"objects":[{"name":"Label","components":[{"type":"Text","fontSize":1000000}]}]})",
                  "scene numbers.json: object /Label: component `Text`: field `fontSize`: the number 1000000 is out of range for this field (allowed 1 to 1000)"},
        BadNumber{"zero_scene_width",
                  R"({"objects":[{"name":"Cam","components":[{"type":"Camera"},{"type":"MatchWidth","sceneWidth":0}]}]})",
                  "scene numbers.json: object /Cam: component `MatchWidth`: field `sceneWidth`: the number 0 is " DIVISOR}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds themselves are allowed, also where a float cannot hold them exactly.
TEST_F(EngineTest, NumbersAtTheirBoundsLoad) {
  SceneLoader loader(SG_TEST_DIR "/content/prefabs");
  // The float nearest to 1e-6 is about 9.99999997e-7, slightly below the bound, so comparing a
  // narrowed value with the exact limit would refuse a number that is allowed. One million is
  // exact as a float and tests the upper end, with its negative at the lower.
  auto json = nlohmann::json::parse(R"({"objects":[
    {"name":"Cam","position":[1000000,-1000000],"components":[{"type":"Camera","orthographicSize":0.000001},
                                                               {"type":"MatchWidth","sceneWidth":1000000}]},
    {"name":"Cloud","components":[{"type":"SkyDrift","span":1e-6}]}]})");
  EXPECT_NO_THROW(loader.loadJson(json, "scene bounds.json", "Bounds", 0));
}

// Writes prefabs into a temporary folder and turns a load into plain text, so each test can write
// its files, load one scene and compare the refusal. The prefabs must be written before refusal()
// is called.
class PrefabFaults : public EngineTest {
 protected:
  TempDir prefabs_;
  void writePrefab(const std::string& name, const std::string& json) {
    // The file name without its extension is the key by which a scene refers to the prefab. The
    // stream closes at the end of the statement, so the text is on file when the loader looks for
    // it.
    std::ofstream(prefabs_.path() / (name + ".json")) << json;
  }
  std::string refusal(const std::string& sceneJson) {
    // Each call makes its own loader, so nothing an earlier call read can carry over through it.
    SceneLoader loader(prefabs_.path());
    try {
      loader.loadJson(nlohmann::json::parse(sceneJson), "scene user.json", "User", 0);
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    // No expected message equals or starts with this word, so a scene that loads by mistake fails
    // the comparison and says why.
    return "loaded";
  }
  // Builds the path the same way as writePrefab, because messages quote the full path and the
  // folder is temporary.
  std::string prefabFile(const std::string& name) const { return (prefabs_.path() / (name + ".json")).string(); }
};

TEST_F(PrefabFaults, AFaultInsideAPrefabNamesItsFileAndTheScene) {
  writePrefab("cloud", R"({"name":"Cloud","components":[{"type":"SkyDrift","span":0}]})");
  // The instance is renamed to Sky, so the path adds the prefab's key in brackets to show where
  // the object came from.
  EXPECT_EQ(refusal(R"({"objects":[{"prefab":"cloud","name":"Sky"}]})"),
            "prefab " + prefabFile("cloud") + " (used by scene user.json): object /Sky (prefab `cloud`): component "
            "`SkyDrift`: field `span`: the number 0 is " DIVISOR);
  writePrefab("hill", R"({"name":"Hill","position":[5e6,0]})");
  // Without a name on the instance the object goes by the prefab's own name, Hill, and no bracket
  // is added.
  EXPECT_EQ(refusal(R"({"objects":[{"prefab":"hill"}]})"),
            "prefab " + prefabFile("hill") + " (used by scene user.json): object /Hill: `position`: the number 5000000 is " WORLD);
}

TEST_F(PrefabFaults, ANestedPrefabNamesTheInnermostFile) {
  writePrefab("outer", R"({"name":"Outer","children":[{"prefab":"inner"}]})");
  writePrefab("inner", R"({"name":"Inner","components":[{"type":"Rocket"}]})");
  // The object path runs through both prefabs, /Outer/Inner, but the file named is the inner one,
  // where the faulty component is written.
  EXPECT_THAT(refusal(R"({"objects":[{"prefab":"outer"}]})"),
              ::testing::StartsWith("prefab " + prefabFile("inner") + " (used by scene user.json): object /Outer/Inner: "
                                    "unknown component type `Rocket`"));
  writePrefab("lost", R"({"name":"Lost","children":[{"prefab":"nowhere"}]})");
  // Here the innermost file that exists is the one making the bad reference, so lost.json is
  // named. The missing child appears under its key, as it has no name to go by.
  EXPECT_THAT(refusal(R"({"objects":[{"prefab":"lost"}]})"),
              ::testing::StartsWith("prefab " + prefabFile("lost") + " (used by scene user.json): object /Lost/nowhere: "
                                    "prefab `nowhere` not found"));
}

TEST_F(PrefabFaults, WhatTheSceneSaysOnAnInstanceStaysTheScenes) {
  writePrefab("plain", R"({"name":"Plain"})");
  // The prefab has no camera; the scene adds it, so the message starts with the scene and mentions
  // no prefab file.
  EXPECT_EQ(refusal(R"({"objects":[{"prefab":"plain","components":[{"type":"Camera","orthographicSize":-5}]}]})"),
            "scene user.json: object /Plain: component `Camera`: field `orthographicSize`: the number -5 is " DIVISOR);
}

}  // namespace
}  // namespace sg::test
