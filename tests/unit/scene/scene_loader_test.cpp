// Broken scene files, each with the message it must give; and what a good one builds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/diagnostics/lifecycle_probe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene_loader.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// `message` is the complete text of the error, unlike the fragments a Broken row lists in the
// content checks.
struct BrokenScene {
  const char* name;
  friend void PrintTo(const BrokenScene& c, std::ostream* os) { *os << c.name; }
  const char* json;
  const char* message;
};

class SceneLoaderErrors : public EngineTest, public ::testing::WithParamInterface<BrokenScene> {};

TEST_P(SceneLoaderErrors, RejectsWithMessage) {
  SceneLoader loader(SG_TEST_DIR "/content/prefabs");
  try {
    loader.loadJson(nlohmann::json::parse(GetParam().json), "scene broken.json", "Broken", 0);
    FAIL() << "loaded a broken scene";
  } catch (const SceneLoadError& e) {
    // Exact comparison also pins the object path and the order of the parts: label, object,
    // component, field, fault.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// The object path has to be useful even where a name is missing: an object without one is shown as
// `/?`, and a prefab instance without one goes by its prefab, as in `/ghost`. Nested objects show
// their full path, `/A/B`. The folders in the messages are macros joined to the literals at
// compile time, so the rows hold on any machine.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrors,
    ::testing::Values(
        BrokenScene{"no_objects", R"({"things":[]})", "scene broken.json: expected an object with an `objects` list"},
        BrokenScene{"nameless", R"({"objects":[{"tag":"x"}]})",
                    "scene broken.json: object /?: every object needs a `name` string"},
        BrokenScene{"unknown_key", R"({"objects":[{"name":"A","colour":1}]})",
                    "scene broken.json: object /A: unknown key `colour`"},
        BrokenScene{"unknown_component", R"({"objects":[{"name":"A","components":[{"type":"Rocket"}]}]})",
                    "scene broken.json: object /A: unknown component type `Rocket`"},
        BrokenScene{"unknown_field",
                    R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"LifecycleProbe","lable":"x"}]}]}]})",
                    "scene broken.json: object /A/B: component `LifecycleProbe`: field `lable`: `LifecycleProbe` has no such field; did you mean `label`?"},
        BrokenScene{"wrong_type",
                    R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","invokeDelay":"soon"}]}]})",
                    "scene broken.json: object /A: component `LifecycleProbe`: field `invokeDelay`: expected a number, got \"soon\""},
        BrokenScene{"fraction_for_integer",
                    R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","countdownOnStart":1.5}]}]})",
                    "scene broken.json: object /A: component `LifecycleProbe`: field `countdownOnStart`: expected a whole number, got 1.5"},
        BrokenScene{"dangling_reference",
                    R"({"objects":[{"name":"A","components":[{"type":"LifecycleProbe","activateOnStart":"/Nowhere"}]}]})",
                    "scene broken.json: object /A: component `LifecycleProbe`: field `activateOnStart`: path `/Nowhere` names no object in the scene"},
        BrokenScene{"missing_prefab", R"({"objects":[{"prefab":"ghost"}]})",
                    "scene broken.json: object /ghost: prefab `ghost` not found in " SG_TEST_DIR "/content/prefabs"},
        BrokenScene{"prefab_path_escape", R"({"objects":[{"prefab":"../scenes/probe"}]})",
                    "scene broken.json: object /../scenes/probe: prefab `../scenes/probe` not found in " SG_TEST_DIR "/content/prefabs"},
        BrokenScene{"missing_sprite",
                    R"({"objects":[{"name":"Car","components":[{"type":"SpriteRenderer","sprite":"no_such_car"}]}]})",
                    "scene broken.json: object /Car: component `SpriteRenderer`: field `sprite`: sprite `no_such_car` is missing: looked in " SG_BUILD_DIR "/content/art"},
        BrokenScene{"bad_vector", R"({"objects":[{"name":"A","position":[1]}]})",
                    "scene broken.json: object /A: `position`: expected [x, y] or [x, y, z], got [1]"}),
    [](const auto& info) { return std::string(info.param.name); });

class SceneLoaderTest : public EngineTest {};

TEST_F(SceneLoaderTest, PrefabInstanceOverridesAndKeepsItsInnerReferences) {
  // The instance renames the prefab's root, moves it, changes one field and adds a child. The
  // checks below show that the rest of the prefab is kept.
  Scene& s = openJson(R"({"objects":[{"prefab":"probe_pair","name":"Twin","position":[4,0],
                          "components":[{"type":"LifecycleProbe","label":"twin"}],
                          "children":[{"name":"Extra"}]}]})");
  GameObject* twin = s.findByPath("Twin");
  // ASSERT is used for the pointers that later lines dereference; a null would otherwise crash the
  // test program.
  ASSERT_NE(twin, nullptr);
  auto* probe = twin->getComponent<LifecycleProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "twin");
  // A count of 1 shows that the listed component was merged into the prefab's own LifecycleProbe
  // and not added as a second one.
  EXPECT_EQ(twin->components().size(), 1u);
  // The reference inside the prefab must point to the Partner under this instance, found by the
  // new root name, and so it has to be resolved per instance.
  EXPECT_EQ(probe->activateOnStart.get(), s.findByPath("Twin/Partner"));
  EXPECT_NE(s.findByPath("Twin/Extra"), nullptr);
  EXPECT_FALSE(s.findByPath("Twin/Partner")->activeSelf());
}

TEST_F(SceneLoaderTest, ColoursFromHexOrLists) {
  // The hex form is read in pairs as red, green, blue, alpha: `ff`, `80`, `00`, `80` gives 255,
  // 128, 0, 128, each divided by 255. The list form has three numbers here, so alpha takes its
  // default of 1.
  Scene& s = openJson(R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","color":"#ff800080"}]},
                                      {"name":"B","components":[{"type":"SpriteRenderer","color":[0.5,0.25,1]}]}]})");
  Color a = s.findByPath("A")->getComponent<SpriteRenderer>()->color;
  Color b = s.findByPath("B")->getComponent<SpriteRenderer>()->color;
  // 128/255 has no exact float value, so a small tolerance is allowed. The values of the second
  // colour are exact in binary and can be compared for equality.
  EXPECT_NEAR(a.g, 128 / 255.0, 1e-6);
  EXPECT_NEAR(a.a, 128 / 255.0, 1e-6);
  // The extra parentheses keep the commas inside the braces from being read as separators of macro
  // arguments.
  EXPECT_EQ(b, (Color{0.5f, 0.25f, 1, 1}));
}

TEST_F(SceneLoaderTest, BrokenSceneLeavesTheOpenSceneInPlace) {
  // This scene belongs to the engine's own SceneManager. The failing load below goes through a
  // second manager on the same world, and the last check makes sure that it did not touch this
  // one.
  openJson(R"({"objects":[{"name":"Stay"}]})", "Good");
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::ofstream(dir.path() / "scenes" / "build.json")
      << R"({"scenes":[{"index":0,"name":"Good","file":"good.json"},{"index":3,"name":"Bad","file":"bad.json"}]})";
  // Valid JSON with an unknown component type, so the failure comes from building the scene and
  // not from parsing. `good.json` is listed but not written, which does no harm as long as it is
  // not opened.
  std::ofstream(dir.path() / "scenes" / "bad.json") << R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})";
  SceneManager manager(engine_->world(), dir.path());
  manager.readBuildList();
  // `open` returns true because index 3 is in the list; the file is looked at in `applyPending`,
  // which logs the failure and leaves this manager without an active scene.
  EXPECT_TRUE(manager.open(3));
  manager.applyPending();
  EXPECT_EQ(manager.active(), nullptr);
  EXPECT_THAT(logSince(), ::testing::Contains(::testing::HasSubstr("cannot open scene \"Bad\": scene ")));
  // An index that is not in the list is refused at once, so there is nothing to apply.
  EXPECT_FALSE(manager.open(7));
  EXPECT_THAT(logSince(), ::testing::Contains("cannot open scene 7: no scene has that build index"));
  EXPECT_EQ(engine_->scenes().activeName(), "Good");
}

TEST_F(SceneLoaderTest, FirstSceneHookRunsOnceAfterTheFirstLoad) {
  // Being static, the counter can be used by a lambda without captures and stays valid if the hook
  // is called after this test has ended.
  static int runs = 0;
  SceneManager::afterFirstSceneLoad([] { ++runs; });
  // Counting starts after the hook is registered, so whatever happened before the two loads below
  // is left out.
  runs = 0;
  SceneManager manager(engine_->world(), SG_TEST_DIR "/content");
  manager.readBuildList();
  manager.open("Probe");
  manager.applyPending();
  // The second load is a different scene, and the count must still be 1 after it.
  manager.open("Second");
  manager.applyPending();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(manager.activeName(), "Second");
}

TEST_F(SceneLoaderTest, ARedirectOpensItsSceneInsteadAndAnUnknownOneKeepsTheRequest) {
  SceneManager manager(engine_->world(), SG_TEST_DIR "/content");
  manager.readBuildList();
  std::string asked;
  // The hook gets the entry that was asked for and returns the name of the scene to open in its
  // place, or `nullopt` to leave the request as it is. `asked` records what it was given, to show
  // that it sees the request and not the replacement.
  manager.setOpenRedirect([&](const BuildEntry& e) -> std::optional<std::string> {
    asked = e.name;
    return e.name == "Second" ? std::optional<std::string>("Probe") : std::nullopt;
  });
  manager.open("Second");
  manager.applyPending();
  EXPECT_EQ(asked, "Second");
  EXPECT_EQ(manager.activeName(), "Probe");
  EXPECT_THAT(logSince(), ::testing::Contains("scene Second is replaced by Probe"));
  // This hook replaces the first one. It names a scene that is not in the list, so the manager
  // logs that and opens the requested scene; a bad redirect must not leave the game without one.
  manager.setOpenRedirect([](const BuildEntry&) { return std::optional<std::string>("Nowhere"); });
  manager.open("Second");
  manager.applyPending();
  EXPECT_EQ(manager.activeName(), "Second");
  EXPECT_THAT(logSince(), ::testing::Contains(::testing::HasSubstr("scene redirect names \"Nowhere\"")));
}

struct BrokenBuildList {
  const char* name;
  friend void PrintTo(const BrokenBuildList& c, std::ostream* os) { *os << c.name; }
  const char* json;
  const char* message;
};

// Reading a build list needs no world or engine, so this suite does without EngineTest.
class BuildListErrors : public ::testing::TestWithParam<BrokenBuildList> {};

TEST_P(BuildListErrors, RejectsWithMessage) {
  TempDir dir;
  auto file = dir.path() / "build.json";
  std::ofstream(file) << GetParam().json;
  try {
    BuildList::read(file);
    FAIL() << "read a broken build list";
  } catch (const SceneLoadError& e) {
    // The temp folder differs from run to run, so the expected text is put together here and the
    // rows hold just the part after the file name.
    std::string expected = "build list " + file.string() + ": " + GetParam().message;
    // For text that is not JSON, the message goes on with the parser's own words. The row leaves
    // `message` empty, the fixed part is added here, and StartsWith ignores what follows. Renaming
    // the `not_json` row would drop that added part.
    if (std::string(GetParam().name) == "not_json") expected += "not valid JSON: ";
    EXPECT_THAT(std::string(e.what()), ::testing::StartsWith(expected));
  }
}

// Entries are numbered from 0 and the later of two clashing entries is blamed: with index 1 on
// both A and B, the error names entry 1, which is B.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildListErrors,
    ::testing::Values(BrokenBuildList{"not_json", "{", ""},
                      BrokenBuildList{"no_list", R"({"scene":[]})", "expected an object with a `scenes` list"},
                      BrokenBuildList{"missing_file", R"({"scenes":[{"index":1,"name":"A"}]})",
                                      "entry 0: needs an integer `index`, a `name` and a `file`"},
                      BrokenBuildList{"duplicate_index",
                                      R"({"scenes":[{"index":1,"name":"A","file":"a.json"},{"index":1,"name":"B","file":"b.json"}]})",
                                      "entry 1: index 1 is used twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::test
