// animation_test.cpp — keyframe clips read from scene JSON and played by the real engine
// frame: poses at chosen times on the object and on children by path, loop or once, pause
// and resume through `enabled`, play and stop, events calling operations by name, and the
// messages a malformed clip gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace sg;
using nlohmann::json;

// An eighth of a second is exact in binary, so sums of frames carry no rounding error and the
// tests can compare times with EXPECT_EQ: four steps are exactly 0.5.
constexpr double kDt = 0.125;

// Notes the operations animation events call on it, with the playhead's time.
class AnimationTestRecorder : public Component {
 public:
  // Each entry joins the operation, its argument and the playhead's time, as in `Blink(3)@0.5`, so
  // one comparison checks order, argument and moment.
  std::vector<std::string> calls;
  void Honk() { calls.push_back("Honk@" + now()); }
  void Blink(int times) { calls.push_back("Blink(" + std::to_string(times) + ")@" + now()); }
  // Leaves no entry in the list; the test finds it through the log instead.
  void Crash() { throw std::runtime_error("wheel fell off"); }
  void StopIt() {
    // Noted before the stop, because stopping sets the playhead back to 0 and the entry would show
    // the wrong time.
    calls.push_back("StopIt@" + now());
    gameObject().getComponent<Animation>()->stop();
  }

 private:
  std::string now() const { return formatNumber(gameObject().getComponent<Animation>()->time()); }
};

// Clips name operations as text, and these entries are what the text is matched against. An
// operation left out here is refused when the clip names the component, or reported as missing
// when the event fires.
SG_REFLECT(AnimationTestRecorder) {
  t.op("Honk", &AnimationTestRecorder::Honk);
  t.op("Blink", &AnimationTestRecorder::Blink);
  t.op("Crash", &AnimationTestRecorder::Crash);
  t.op("StopIt", &AnimationTestRecorder::StopIt);
}

// The standard systems are left out so that the fixture's AnimationSystem alone plays the clips,
// and the fixed step makes each frame advance by the same time, however long it really takes.
EngineOptions simulated() {
  EngineOptions o;
  o.fixedFrameDelta = kDt;
  o.withSystems = false;
  return o;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() : engine_(simulated()) { engine_.addSystem(std::make_unique<AnimationSystem>(engine_)); }

  // Loads one object from scene JSON into the running world.
  GameObject& load(const json& object) {
    SceneLoader loader(SG_TEST_DIR "/unit/animation");
    auto scene = loader.loadJson({{"objects", {object}}}, "scene test", "test", 0);
    // The root is taken out of the loaded scene and given to the persistent one, so the returned
    // reference stays valid after the local scene is gone. A bad clip throws from loadJson above,
    // before the world is touched.
    auto root = scene->takeRoot(*scene->roots().front());
    return engine_.world().persistentScene().addRoot(std::move(root));
  }
  // Builds a car that has, besides the clips, a sprite renderer for colour tracks and a recorder
  // for events, so most tests supply just the clips.
  static json animated(json clips, json children = json::array(), json more = json::array()) {
    json components = {{{"type", "SpriteRenderer"}}, {{"type", "AnimationTestRecorder"}},
                       {{"type", "Animation"}, {"clips", std::move(clips)}}};
    for (auto& c : more) components.push_back(c);
    return {{"name", "Car"}, {"components", components}, {"children", std::move(children)}};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame();
  }

  Engine engine_;
};

// Gives no length, so the clip ends at its last key, 1 s. The slide is linear: 0.25 s gives (1,
// 0.5) and 0.5 s gives (2, 1), the values the tests below look for.
const json kSlide = R"({ "name": "slide", "tracks": [
  { "property": "localPosition", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [4, 2] } ] } ] })"_json;

// One clip with a track for each property, some on the car and some on its descendants, checked at
// its start, middle and end. The keys begin and end at different times so that holding a value and
// choosing the right pair of keys are covered too.
TEST_F(AnimationTest, PosesAtChosenTimesOnTheObjectAndOnChildrenByPath) {
  const json clip = R"({ "name": "show", "tracks": [
    { "property": "localPosition", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [4, 2] } ] },
    { "property": "rotation", "path": "Wheel", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": -360 } ] },
    { "property": "scale", "ease": "InQuad", "keys": [ { "time": 0, "value": [1, 1] }, { "time": 1, "value": [3, 3] } ] },
    { "property": "color", "keys": [ { "time": 0, "value": "#ffffff" }, { "time": 0.5, "value": [0, 0, 1, 1] } ] },
    { "property": "alpha", "path": "Wheel", "keys": [ { "time": 0.5, "value": 1 }, { "time": 1, "value": 0 } ] },
    { "property": "anchoredPosition", "path": "Wheel/Badge",
      "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.25, "value": [100, 0] }, { "time": 1, "value": [100, 300] } ] }
  ] })"_json;
  const json wheel = {{{"name", "Wheel"},
                       {"components", {{{"type", "SpriteRenderer"}}}},
                       {"children", {{{"name", "Badge"}, {"components", {{{"type", "RectTransform"}}}}}}}}};
  GameObject& car = load(animated({clip}, wheel));
  Transform& w = *car.transform().find("Wheel");
  auto& badge = *car.transform().find("Wheel/Badge")->gameObject().getComponent<RectTransform>();
  auto& anim = *car.getComponent<Animation>();

  // The starting frame does not advance the playhead, so after n frames the time is (n - 1) *
  // 0.125: one frame gives 0, five give 0.5 and nine give 1.
  frames(1);  // the frame it starts in shows the first pose
  EXPECT_EQ(anim.time(), 0);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(w.gameObject().getComponent<SpriteRenderer>()->color.a, 1);  // before its first key: held

  frames(4);  // 0.5 s
  EXPECT_EQ(anim.time(), 0.5);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{2, 1, 0}));
  EXPECT_FLOAT_EQ(w.localEulerAngles().z, -180);
  // Half the time squared is 0.25, and 1 + 0.25 * 2 gives 1.5.
  EXPECT_FLOAT_EQ(car.transform().localScale().x, 1.5f);  // in-quad: a quarter of the way
  // The scale keys hold two numbers, which leaves z at 1 instead of setting it to 0.
  EXPECT_EQ(car.transform().localScale().z, 1);
  // The playhead is exactly on the last colour key, given as a list of numbers while the first is
  // a hex string; both forms work in one track.
  EXPECT_EQ(car.getComponent<SpriteRenderer>()->color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(badge.anchoredPosition.x, 100);
  // The playhead is between the keys at 0.25 s and 1 s, a third of the way along, and a third of
  // 300 is 100. x is equal in both keys and so stays at 100.
  EXPECT_FLOAT_EQ(badge.anchoredPosition.y, 100);

  frames(4);  // 1 s: the end, exactly
  EXPECT_EQ(car.transform().localPosition(), (Vec3{4, 2, 0}));
  // The angle stays at -360 as written in the key; it is not folded back to 0, which would make a
  // full turn look like no turn.
  EXPECT_EQ(w.localEulerAngles().z, -360);
  EXPECT_EQ(w.gameObject().getComponent<SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(badge.anchoredPosition, (Vec2{100, 300}));
  EXPECT_FALSE(anim.isPlaying());  // played once

  // Moves the car by hand after the end. If a finished clip went on writing its last pose, the car
  // would jump back to (4, 2).
  car.transform().setLocalPosition({9, 9, 0});
  frames(3);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{9, 9, 0}));  // a finished clip lets go
}

TEST_F(AnimationTest, ALoopingClipWrapsAround) {
  json clip = kSlide;
  clip["loop"] = true;
  GameObject& car = load(animated({clip}));
  // Eleven frames are ten steps, 1.25 s; with a length of 1 s that leaves 0.25 s into the second
  // round, so the car is a quarter of the way along.
  frames(11);  // 1.25 s
  EXPECT_TRUE(car.getComponent<Animation>()->isPlaying("slide"));
  EXPECT_EQ(car.getComponent<Animation>()->time(), 0.25);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{1, 0.5f, 0}));
  // 160 steps of 0.125 s make 20 whole rounds, so the time must be exactly what it was; any drift
  // at the wrap would show here.
  frames(160);
  EXPECT_EQ(car.getComponent<Animation>()->time(), 0.25);
}

TEST_F(AnimationTest, DisablingPausesWhereItIsAndEnablingContinues) {
  GameObject& car = load(animated({kSlide}));
  auto& anim = *car.getComponent<Animation>();
  frames(5);
  ASSERT_EQ(anim.time(), 0.5);
  anim.setEnabled(false);
  // Ten frames pass while the component is disabled, and none of them may count towards the
  // playhead.
  frames(10);
  EXPECT_EQ(anim.time(), 0.5);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{2, 1, 0}));
  // Despite the variable's name this is the field `playing`, which stays true through a pause and
  // so tells it apart from a stop.
  const FieldInfo* enabled = TypeRegistry::instance().infoOf(anim)->findField("playing");
  EXPECT_EQ(enabled->toText(&anim), "true");  // paused, not stopped
  anim.setEnabled(true);
  // Continuing is not a new start: both frames advance, from 0.5 s to 0.75 s, with no frame spent
  // on showing a first pose again.
  frames(2);
  EXPECT_EQ(anim.time(), 0.75);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{3, 1.5f, 0}));
}

TEST_F(AnimationTest, PlayStartsANamedClipStopEndsItAndUnknownNamesSayWhatThereIs) {
  const json spin = R"({ "name": "spin", "loop": true, "length": 2, "tracks": [
    { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 2, "value": 360 } ] } ] })"_json;
  GameObject& car = load(animated({kSlide, spin}));
  auto& anim = *car.getComponent<Animation>();
  // Set after loading but before the first frame, which is when the automatic start chooses its
  // clip.
  anim.defaultClip = "slide";
  frames(3);
  EXPECT_TRUE(anim.isPlaying("slide"));  // played automatically: the default

  anim.play("spin");  // between frames: the next frame is its first step
  frames(1);
  EXPECT_TRUE(anim.isPlaying("spin"));
  // Unlike the automatic start, a play call between frames lets the very next frame advance, so
  // the time is 0.125 after one frame and not 0.
  EXPECT_EQ(anim.time(), 0.125);
  frames(3);
  // Four steps make 0.5 s of the 2 s clip, a quarter of its 360 degrees.
  EXPECT_FLOAT_EQ(car.transform().localEulerAngles().z, 90);
  // The slide had reached 0.25 s when it was replaced. The new clip has no position track, so the
  // car keeps that place.
  EXPECT_EQ(car.transform().localPosition(), (Vec3{1, 0.5f, 0}));  // where slide left it

  // Stopping sets the time back to 0 but does not touch the pose, so the rotation is still 90 four
  // frames later.
  anim.stop();
  frames(4);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(anim.time(), 0);
  EXPECT_FLOAT_EQ(car.transform().localEulerAngles().z, 90);

  try {
    // An unknown name throws instead of being ignored, and the message lists the clips in the
    // order in which the scene defines them.
    anim.play("drift");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Animation on /Car has no clip `drift` (its clips: slide, spin)");
  }

  // Scenarios see and set `playing`.
  const FieldInfo* playing = TypeRegistry::instance().infoOf(anim)->findField("playing");
  // Writing true to the field while stopped plays the default clip, not the last one played, which
  // was `spin`.
  playing->fromText(&anim, "true");
  EXPECT_TRUE(anim.isPlaying("slide"));
  playing->fromText(&anim, "false");
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, EventsCallOperationsByNameWhenThePlayheadPasses) {
  const json clip = R"({ "name": "honk", "loop": true, "length": 1, "events": [
    { "time": 0, "operation": "Honk" },
    { "time": 0.5, "operation": "Blink", "arg": 3, "component": "AnimationTestRecorder" },
    { "time": 0.5, "operation": "Crash" },
    { "time": 0.75, "operation": "Nobody" } ] })"_json;
  GameObject& car = load(animated({clip}));
  // Cleared after loading so that the counts below cover the played frames only.
  log::clearHistory();
  // Eighteen frames reach 2.125 s, a little into the third round. The event at 0 fires three
  // times, at 0, 1 and 2 s, and those at 0.5 s twice, at 0.5 and 1.5 s. The wrap must neither skip
  // the event at 0 nor fire it twice.
  frames(18);  // 0 .. 2.125 s
  const std::vector<std::string> expected = {"Honk@0", "Blink(3)@0.5", "Honk@0", "Blink(3)@0.5", "Honk@0"};
  EXPECT_EQ(car.getComponent<AnimationTestRecorder>()->calls, expected);

  int crashes = 0, missing = 0;
  for (auto& line : log::history()) {
    crashes += line.text.find("wheel fell off") != std::string::npos;
    // The playhead passes 0.75 s in two rounds, but the missing operation is reported once, so a
    // looping clip does not flood the log.
    missing += line.text == "Animation on /Car: clip `honk`: event at 0.75 s: no component on /Car has operation `Nobody`";
  }
  EXPECT_EQ(crashes, 2);  // logged each time, and the clip plays on
  EXPECT_EQ(missing, 1);  // said once
}

// Both events are at 0.25 s and run in the order listed. Once the first has stopped the clip, the
// second must not run, although it was due in the same frame.
TEST_F(AnimationTest, AnEventThatStopsTheClipEndsTheFrameThere) {
  const json clip = R"({ "name": "park", "events": [
    { "time": 0.25, "operation": "StopIt" }, { "time": 0.25, "operation": "Honk" } ],
    "tracks": [ { "property": "localPosition", "keys": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [4, 0] } ] } ] })"_json;
  GameObject& car = load(animated({clip}));
  frames(8);
  EXPECT_EQ(car.getComponent<AnimationTestRecorder>()->calls, std::vector<std::string>{"StopIt@0.25"});
  // The pose of the stopping moment is kept: a quarter of the way to 4 is 1, and the remaining
  // frames do not move the car.
  EXPECT_EQ(car.transform().localPosition(), (Vec3{1, 0, 0}));
}

TEST_F(AnimationTest, AMissingChildIsReportedOnceAndTheOtherTracksPlay) {
  json clip = kSlide;
  // Added after the slide's own track, so it is number 1 in the message, as tracks are counted
  // from 0. `Roof` is not among the car's children.
  clip["tracks"].push_back(R"({ "property": "scale", "path": "Roof", "keys": [ { "time": 0, "value": [2, 2] } ] })"_json);
  log::clearHistory();
  GameObject& car = load(animated({clip}));
  frames(5);
  EXPECT_EQ(car.transform().localPosition(), (Vec3{2, 1, 0}));
  int said = 0;
  for (auto& line : log::history())
    said += line.text == "Animation on /Car: clip `slide`: track 1: path `Roof` names no descendant of /Car";
  EXPECT_EQ(said, 1);
}

// Each row has one mistake, and the whole message is compared, so the wording is fixed here:
// change a message and its row together. Messages name the clip once its name is known, then the
// track, keyframe or event by its number from 0.
TEST(AnimationClipJson, MalformedClipsAreRejectedWithWhereAndWhat) {
  struct Case {
    const char* clip;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "tracks": [] })", "a clip needs a `name`"},
      {R"({ "name": "pulse", "trakcs": [] })",
       "clip `pulse`: unknown key `trakcs` (expected name, length, loop, tracks, events)"},
      {R"({ "name": "pulse", "tracks": [] })", "clip `pulse`: has no tracks and no events"},
      {R"({ "name": "pulse", "tracks": [ { "property": "colour", "keys": [] } ] })",
       "clip `pulse`: track 0: `property` must be one of localPosition, rotation, scale, color, alpha, anchoredPosition, got `colour`"},
      {R"({ "name": "pulse", "tracks": [ { "property": "scale", "keys": [] } ] })",
       "clip `pulse`: track 0: needs `keys`: a list of at least one { \"time\": s, \"value\": v }"},
      {R"({ "name": "pulse", "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": [1, 1] } ] },
                                         { "property": "alpha", "keys": [ { "time": 0, "value": 1 } ] },
                                         { "property": "scale", "keys": [ { "time": 0.6, "value": [1, 1] },
                                                                          { "time": 0.5, "value": [2, 2] } ] } ] })",
       "clip `pulse`: track 2: keyframe times must increase (keyframe 1 at 0.5 s comes after 0.6 s)"},
      {R"({ "name": "pulse", "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": [1] } ] } ] })",
       "clip `pulse`: track 0: keyframe 0: expected [x, y] or [x, y, z], got [1]"},
      {R"({ "name": "pulse", "tracks": [ { "property": "alpha", "keys": [ { "time": -1, "value": 1 } ] } ] })",
       "clip `pulse`: track 0: keyframe 0: times must be zero or more seconds, got -1"},
      {R"({ "name": "pulse", "tracks": [ { "property": "alpha", "ease": "InOutSin", "keys": [ { "time": 0, "value": 1 } ] } ] })",
       "clip `pulse`: track 0: unknown easing \"InOutSin\" (use names such as \"Linear\", \"InOutSine\")"},
      {R"({ "name": "pulse", "length": 0.5, "tracks": [ { "property": "alpha", "keys": [ { "time": 1, "value": 1 } ] } ] })",
       "clip `pulse`: `length` 0.5 s is shorter than its last key or event at 1 s"},
      {R"({ "name": "pulse", "loop": true, "events": [ { "time": 0, "operation": "Honk" } ] })",
       "clip `pulse`: a looping clip needs a `length` above zero"},
      {R"({ "name": "pulse", "events": [ { "time": 0.5 } ] })", "clip `pulse`: event 0: needs the `operation` to call, by name"},
      {R"({ "name": "pulse", "events": [ { "time": 0.5, "operation": "Honk", "component": "Horn" } ] })",
       "clip `pulse`: event 0: no component class `Horn`"},
      {R"({ "name": "pulse", "events": [ { "time": 0.5, "operation": "Hoot", "component": "AnimationTestRecorder" } ] })",
       "clip `pulse`: event 0: `AnimationTestRecorder` has no operation `Hoot`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    try {
      AnimationClip::fromJson(json::parse(c.clip));
      // Records a failure without leaving the loop, so one clip wrongly accepted does not hide the
      // results of the rows after it.
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(AnimationTest, ASceneWithABadClipIsRejectedNamingTheObjectAndField) {
  json bad = kSlide;
  // Gives the second key the same time as the first. Equal times are refused like falling ones,
  // since two keys at one moment leave no span to blend over.
  bad["tracks"][0]["keys"][1]["time"] = 0;
  try {
    // The good clip comes first, so the error has to point to entry 1 and not just to the field.
    load(animated({kSlide, bad}));
    FAIL() << "accepted";
  } catch (const SceneLoadError& e) {
    EXPECT_STREQ(e.what(),
                 "scene test: object /Car: component `Animation`: field `clips`: entry 1: clip `slide`: track 0: "
                 "keyframe times must increase (keyframe 1 at 0 s comes after 0 s)");
  }
  try {
    // Clips are played by name, so two with the same name in one component are refused even though
    // each is valid by itself.
    load(animated({kSlide, kSlide}));
    FAIL() << "accepted";
  } catch (const SceneLoadError& e) {
    EXPECT_NE(std::string(e.what()).find("entry 1: clip `slide` is defined twice"), std::string::npos) << e.what();
  }
}

}  // namespace
