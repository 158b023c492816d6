// Content the loader must refuse: values it cannot honour, names it does not know, fields
// left empty that must be set, nesting that would overflow the stack, and scene files that
// are not files or lie outside the content folder. Each refusal names file, object, field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "game/state/vehicle_category.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// A component with one field for each kind of value the loader checks: reference, list, enum,
// 32-bit integer and float. `Fire` does nothing; it is there to be named as a button operation.
class Checked : public Component {
 public:
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> items;
  VehicleCategory category = VehicleCategory::SimpleCars;
  std::int32_t small = 0;
  float ratio = 0;
  void Fire() {}
};

// `target` alone is required, so a JSON text that creates a Checked must set it unless the empty
// field is the fault under test. The order of registration shows in the message that lists the
// known fields.
SG_REFLECT(Checked) {
  t.field("target", &Checked::target).required();
  t.field("items", &Checked::items);
  t.field("category", &Checked::category);
  t.field("small", &Checked::small);
  t.field("ratio", &Checked::ratio);
  t.op("Fire", &Checked::Fire);
}

// Builds a scene that is valid until `fields` is added, so the refusal comes from the added text.
// `fields` is pasted right after `"target":"/T"` and must therefore start with a comma, as in
// `,"small":2147483648`. A second `target` key also works: the JSON parser keeps the last value,
// so `,"target":null` replaces `/T`.
std::string withChecked(const std::string& fields) {
  return R"({"objects":[{"name":"T"},{"name":"A","components":[{"type":"Checked","target":"/T")" + fields + "}]}]}";
}

// `json` and `message` own their text, since some rows build theirs by joining strings at run
// time.
struct Broken {
  const char* name;
  friend void PrintTo(const Broken& c, std::ostream* os) { *os << c.name; }
  std::string json;
  std::vector<std::string> message;  // all of these, in the one message
};

// EngineTest is a plain fixture, so the parameter comes in through WithParamInterface as a second
// base.
class ContentChecks : public EngineTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(ContentChecks, AreRefusedNamingWhereAndWhatWouldBeRight) {
  SceneLoader loader(SG_TEST_DIR "/content/prefabs");
  try {
    // The second argument is the label that error messages start with; the JSON comes from memory
    // and no such file is read.
    loader.loadJson(nlohmann::json::parse(GetParam().json), "scene broken.json", "Broken", 0);
    FAIL() << "loaded";
  } catch (const SceneLoadError& e) {
    // Each part is looked for on its own, so a row can check the important pieces of a long
    // message without fixing the text between them.
    for (const auto& part : GetParam().message) EXPECT_THAT(e.what(), ::testing::HasSubstr(part));
  }
}

const std::string kCl = "scene broken.json: object /A: component `Checked`: field ";

// The numeric rows sit at or past the edge of their type: 2147483648 is one more than a 32-bit
// integer holds, and 1e300 fits a double but not a float. The misspelt names are close to a real
// one and expect a suggestion, while `zzzzzz` is close to none and expects the list of fields
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentChecks,
    ::testing::Values(
        Broken{"order_out_of_range",
               R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sortingOrder":1e12}]}]})",
               {"object /A: component `SpriteRenderer`: field `sortingOrder`: the number 1000000000000 is out of range",
                "-2147483648 to 2147483647"}},
        Broken{"int_just_past_the_top", withChecked(R"(,"small":2147483648)"), {kCl + "`small`", "out of range"}},
        Broken{"float_past_float", withChecked(R"(,"ratio":1e300)"), {kCl + "`ratio`", "out of range"}},
        Broken{"sorting_layer_typo",
               R"({"objects":[{"name":"A","components":[{"type":"SpriteRenderer","sortingLayerName":"Foregruond"}]}]})",
               {"field `sortingLayerName`: `Foregruond` is not a sorting layer (known: Background, Default, Drag_Layer, "
                "Foreground, UI); did you mean `Foreground`?"}},
        Broken{"enum_by_unknown_name", withChecked(R"(,"category":"Trucks")"),
               {kCl + "`category`: `Trucks` is not one of SimpleCars (0), SportCars (1), EmergencyVehicles (2), Planes (3)"}},
        Broken{"enum_by_unknown_number", withChecked(R"(,"category":7)"), {kCl + "`category`: 7 is not one of SimpleCars (0)"}},
        Broken{"unknown_field_without_a_near_name", withChecked(R"(,"zzzzzz":1)"),
               {kCl + "`zzzzzz`: `Checked` has no such field; its fields are target, items, category, small, ratio"}},
        Broken{"unknown_component_type",
               R"({"objects":[{"name":"A","components":[{"type":"SpriteRendrer"}]}]})",
               {"unknown component type `SpriteRendrer`; did you mean `SpriteRenderer`?"}},
        Broken{"button_operation_missing",
               R"({"objects":[{"name":"A","components":[{"type":"Checked","target":"/A"},
                   {"type":"Button","onClick":[{"target":"/A","component":"Checked","operation":"Fier"}]}]}]})",
               {"component `Button`: field `onClick`: entry 0: `Checked` has no operation `Fier`; did you mean `Fire`?"}},
        Broken{"required_field_left_empty", R"({"objects":[{"name":"A","components":[{"type":"Checked"}]}]})",
               {kCl + "`target`: is required but left empty"}},
        Broken{"required_field_set_to_null", withChecked(R"(,"target":null)"), {kCl + "`target`: is required but left empty"}},
        // What the coin flows reach for once they have begun to pay: refused here, not found out mid-payment.
        Broken{"drive_without_its_coin_text",
               R"({"objects":[{"name":"P"},{"name":"A","components":[{"type":"MainScene","NExtBtn":"/P"}]}]})",
               {"object /A: component `MainScene`: field `CoinsText`: is required but left empty"}},
        Broken{"coin_video_without_the_panel_it_hides",
               R"({"objects":[{"name":"N"},{"name":"A","components":[{"type":"RewardedVideo1","nointernet":"/N",
                   "DoubleCoins":"DoubleCoins","DoubleCoinbtn":"/N","NextBtn":"/N"}]}]})",
               {"object /A: component `RewardedVideo1`: field `ClainBtn`: is required when `DoubleCoins` is \"DoubleCoins\" "
                "but left empty"}},
        Broken{"coin_offer_without_its_pop_up",
               R"({"objects":[{"name":"N"},{"name":"A","components":[{"type":"RewardedVideo1","nointernet":"/N",
                   "RewadingExtra":"RewadingExtra"}]}]})",
               {"field `PopUp`: is required when `RewadingExtra` is \"RewadingExtra\" but left empty"}},
        Broken{"wallet_without_its_text",
               R"({"objects":[{"name":"A","components":[{"type":"MainCoinController"}]}]})",
               {"component `MainCoinController`: field `CoinsContainer`: is required but left empty"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A field required in one mode only: the other mode loads without it.
TEST_F(EngineTest, AFieldRequiredInOneModeIsNotRequiredInTheOther) {
  // Setting `RewadingExtra` makes `PopUp` required, and it is given. `DoubleCoins` is left out, so
  // its own required fields, such as `ClainBtn`, may stay empty.
  SceneLoader loader(SG_TEST_DIR "/content/prefabs");
  EXPECT_NO_THROW(loader.loadJson(nlohmann::json::parse(R"({"objects":[{"name":"N"},{"name":"A","components":[
      {"type":"RewardedVideo1","nointernet":"/N","PopUp":"/N","RewadingExtra":"RewadingExtra"}]}]})"),
                                  "scene offer.json", "Offer", 0));
}

TEST(Registration, AFieldOrOperationNamedTwiceIsCaughtWhenTheClassRegisters) {
  // Two different members are registered under one name, which shows that the clash is judged by
  // name and not by member.
  struct Twice : Component {
    int a = 0, b = 0;
    void Go() {}
  };
  auto& registry = TypeRegistry::instance();
  EXPECT_THAT([&] {
    // The unary plus turns the captureless lambda into a plain function pointer.
    registry.add<Twice>("TwiceFields", +[](TypeBuilder<Twice>& t) {
      t.field("speed", &Twice::a);
      t.field("speed", &Twice::b);
    });
  }, ::testing::ThrowsMessage<std::logic_error>(::testing::HasSubstr("`TwiceFields` registers the field `speed` twice")));
  EXPECT_THAT([&] {
    registry.add<Twice>("TwiceOps", +[](TypeBuilder<Twice>& t) {
      t.op("Go", &Twice::Go);
      t.op("Go", &Twice::Go);
    });
  }, ::testing::ThrowsMessage<std::logic_error>(::testing::HasSubstr("registers the operation `Go` twice")));
  // A registration that throws must leave no half-built class behind to be found by name.
  EXPECT_EQ(registry.find("TwiceFields"), nullptr);
}

// Files on disk: nesting limits, numbers JSON cannot hold, and what the build list names.
class ContentFiles : public EngineTest {
 protected:
  // `rel` may contain folders, which are created first because an ofstream does not make them. The
  // temporary stream closes at the end of its statement, so the text is on disk before the path is
  // returned.
  std::filesystem::path write(const std::string& rel, const std::string& text) {
    auto file = content_.path() / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
  }
  // Gives the error text, or `loaded` when nothing was thrown. A missing refusal then shows up as
  // a readable mismatch in the caller's matcher. Prefabs are looked up in the temp folder, so a
  // test has to write those it uses.
  std::string loadError(const std::filesystem::path& file) {
    SceneLoader loader(content_.path() / "prefabs");
    try {
      loader.loadFile(file, "x", 0);
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    return "loaded";
  }
  // Opens build index `index` of the temp content's build list; the error it logged.
  std::string openError(const std::string& buildJson, int index) {
    // The list must be on disk before `readBuildList` runs. Faults in the list itself are thrown
    // from there and returned as text, whereas faults in a scene are logged later, by
    // `applyPending`.
    write("scenes/build.json", buildJson);
    SceneManager scenes(engine_->world(), content_.path());
    try {
      scenes.readBuildList();
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    // Log lines from before this point are skipped, so an older error cannot be taken for this
    // one.
    std::size_t from = log::history().size();
    // `open` requests the scene and `applyPending` does the loading. An index the list does not
    // hold makes `open` return false, and with no error logged and no active scene the result is
    // `nothing`.
    if (scenes.open(index)) scenes.applyPending();
    for (std::size_t i = from; i < log::history().size(); ++i)
      if (log::history()[i].level == log::Line::Level::Error) return log::history()[i].text;
    return scenes.active() ? "opened" : "nothing";
  }
  // GoogleTest builds a new fixture object for each test, so each one starts with its own folder.
  TempDir content_;
};

// A scene of one chain of objects, each the only child of the one before.
std::string nestedObjects(int levels) {
  // `levels` counts the objects above the leaf: 2 gives n, n, leaf. Each level adds two levels of
  // JSON nesting, the object and its `children` list.
  std::string children;
  for (int i = 0; i < levels; ++i) children += R"({"name":"n","children":[)";
  children += R"({"name":"leaf"})";
  for (int i = 0; i < levels; ++i) children += "]}";
  return R"({"objects":[)" + children + "]}";
}

TEST_F(ContentFiles, DeepNestingIsRefusedNotAStackOverflow) {
  // 30000 levels make about 60000 nested JSON values. The text is well-formed, so depth is the one
  // reason to refuse it.
  EXPECT_THAT(loadError(write("scenes/deep.json", nestedObjects(30000))),
              ::testing::HasSubstr("deep.json: values are nested deeper than"));

  // Here the depth is inside a single value and not in the objects, so a limit on object levels
  // alone would not stop it. The brackets are balanced to keep the JSON valid.
  std::string value(100000, '[');
  value += std::string(100000, ']');
  EXPECT_THAT(loadError(write("scenes/value.json", R"({"objects":[{"name":"A","position":)" + value + "}]}")),
              ::testing::HasSubstr("value.json: values are nested deeper than"));

  // Nesting that stays within the JSON limit still stops at the object limit.
  EXPECT_THAT(loadError(write("scenes/objects.json", nestedObjects(150))),
              ::testing::HasSubstr("objects are nested deeper than 100 levels"));

  // Each prefab file is shallow and names the next one, so the depth appears only as prefabs are
  // expanded, out of reach of a limit on any single file. The last file names `chain10000`, which
  // is not written; the limit of 16 has to stop the loader long before that.
  for (int i = 0; i < 10000; ++i)
    write("prefabs/chain" + std::to_string(i) + ".json",
          R"({"name":"c","children":[{"prefab":"chain)" + std::to_string(i + 1) + R"("}]})");
  EXPECT_THAT(loadError(write("scenes/chain.json", R"({"objects":[{"prefab":"chain0"}]})")),
              ::testing::HasSubstr("prefabs are nested deeper than 16"));
}

TEST_F(ContentFiles, ANumberJsonCannotHoldRejectsTheSceneNamingTheFile) {
  // 1e400 is beyond the largest double, about 1.8e308, so the JSON parser itself fails. The error
  // must still carry the scene and file names, which the parser does not know.
  write("scenes/big.json", R"({"objects":[{"name":"A","position":[1e400, 0]}]})");
  EXPECT_THAT(openError(R"({"scenes":[{"index":0,"name":"Big","file":"big.json"}]})", 0),
              ::testing::AllOf(::testing::HasSubstr("cannot open scene \"Big\""), ::testing::HasSubstr("big.json"),
                               ::testing::HasSubstr("number overflow")));
}

TEST_F(ContentFiles, BuildListEntriesThatNameNoSceneFileAreRefused) {
  // File names are taken relative to the `scenes` folder, so `.` is that folder itself.
  // `../scenes/../../x.json` goes up to the content folder, into `scenes`, back up, and then once
  // more to the folder above the content, although part of the way lies inside.
  struct Case {
    const char* file;
    const char* error;
  } cases[] = {
      {".", "is not a file"},
      {"/etc/passwd", "is outside the content folder"},
      {"../../../../../../../../etc/passwd", "is outside the content folder"},
      {"../scenes/../../x.json", "is outside the content folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The entry is first in the list but has build index 3, and it is opened by that index, not by
    // its position.
    std::string build = R"({"scenes":[{"index":3,"name":"S","file":")" + std::string(c.file) + R"("}]})";
    EXPECT_THAT(openError(build, 3), ::testing::AllOf(::testing::HasSubstr("cannot open scene \"S\""),
                                                      ::testing::HasSubstr(c.error)));
  }
  // A file name that is empty or cut short by a NUL is refused with the list, naming it and the entry.
  for (const char* file : {"", "\\u0000", "s.json\\u0000.txt"}) {
    SCOPED_TRACE(file);
    const std::string build = R"({"scenes":[{"index":3,"name":"S","file":"s.json"},{"index":5,"name":"T","file":")" +
                              std::string(file) + R"("}]})";
    EXPECT_THAT(openError(build, 3), ::testing::AllOf(::testing::HasSubstr("scenes/build.json: entry 1 (\"T\"): `file`"),
                                                      ::testing::AnyOf(::testing::HasSubstr("is empty"),
                                                                       ::testing::HasSubstr("holds a NUL character"))));
  }
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits. Index 0 is the one
  // requested, so a silent cut would look like a match.
  EXPECT_THAT(openError(R"({"scenes":[{"index":4294967296,"name":"S","file":"s.json"}]})", 0),
              ::testing::HasSubstr("index 4294967296 does not fit a build index"));
  EXPECT_THAT(openError(R"({"scenes":[{"index":-9999999999,"name":"S","file":"s.json"}]})", 0),
              ::testing::HasSubstr("does not fit a build index"));
}

}  // namespace
}  // namespace sg::test
