// The lifecycle order, recorded by a component that writes each call to one list and
// compared per case in one assertion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// Every Recorder in the process appends here, so the list outlives each test. A test that compares
// it must clear it before openJson, because awake already runs while the scene opens.
std::vector<std::string> gCalls;

// Writes one "label.call" entry per lifecycle call. The optional references let a scene make one
// object act on another in the middle of a phase, so a case can pin down what the engine does when
// the world changes while it is being walked.
class Recorder : public Component {
 public:
  std::string label;
  Ref<GameObject> activateOnStart;
  Ref<GameObject> destroyOnUpdate;
  Ref<GameObject> deactivateOnUpdate;
  bool throwOnAwake = false;

  void awake() override {
    note("awake");
    // Thrown after the note, so a failing awake still leaves its entry in the list.
    if (throwOnAwake) throw std::runtime_error("awake went wrong");
  }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    // An unset reference gives null here, so scenes that leave the field out simply record the
    // call.
    if (auto* o = activateOnStart.get()) o->setActive(true);
  }
  void update() override {
    note("update");
    // Once the target is gone get() gives null, so an update in a later frame does not destroy it
    // again. In destroyed_mid_frame, A's second update therefore only records itself.
    if (auto* o = destroyOnUpdate.get()) destroy(*o);
    if (auto* o = deactivateOnUpdate.get()) o->setActive(false);
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { gCalls.push_back(label + "." + what); }
};

// The scenes in this file name the type and these fields as strings, so renaming one here means
// changing the JSON as well.
SG_REFLECT(Recorder) {
  t.field("label", &Recorder::label);
  t.field("activateOnStart", &Recorder::activateOnStart);
  t.field("destroyOnUpdate", &Recorder::destroyOnUpdate);
  t.field("deactivateOnUpdate", &Recorder::deactivateOnUpdate);
  t.field("throwOnAwake", &Recorder::throwOnAwake);
}

// One scene, the number of frames to run after opening it, and the complete list of calls
// expected. The list is compared whole, so an extra call fails a case just as a missing or
// misplaced one does.
struct LifecycleCase {
  const char* name;
  friend void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }
  const char* scene;
  int frames;
  std::vector<std::string> expected;
};

// The TEST_F tests below share this fixture but have no parameter, so they must not call
// GetParam().
class LifecycleOrder : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrder, CallsComeInOrder) {
  gCalls.clear();
  openJson(GetParam().scene);
  frames(GetParam().frames);
  EXPECT_EQ(gCalls, GetParam().expected);
}

// With two active objects each one wakes and enables in turn, then both start, then both update.
// The cases vary that base: an object activated in A's start wakes, enables and starts before A's
// first update, while one deactivated in A's update is disabled on the spot and misses its own. An
// inactive object gets no awake at all, but a disabled component on an active object does. After a
// throwing awake the same component is still enabled, started and updated.
INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{"active_and_enabled",
                      R"({"objects":[{"name":"A","components":[{"type":"Recorder","label":"a"}]}]})", 2,
                      {"a.awake", "a.enable", "a.start", "a.update", "a.update"}},
        LifecycleCase{"inactive_object_sleeps",
                      R"({"objects":[{"name":"A","active":false,"components":[{"type":"Recorder","label":"a"}]}]})",
                      2, {}},
        LifecycleCase{"disabled_component_only_wakes",
                      R"({"objects":[{"name":"A","components":[{"type":"Recorder","label":"a","enabled":false}]}]})",
                      2, {"a.awake"}},
        LifecycleCase{"inactive_parent_keeps_child_asleep",
                      R"({"objects":[{"name":"P","active":false,"children":[
                           {"name":"C","components":[{"type":"Recorder","label":"c"}]}]}]})",
                      1, {}},
        LifecycleCase{"activated_during_start",
                      R"({"objects":[
                           {"name":"A","components":[{"type":"Recorder","label":"a","activateOnStart":"/B"}]},
                           {"name":"B","active":false,"components":[{"type":"Recorder","label":"b"}]}]})",
                      1, {"a.awake", "a.enable", "a.start", "b.awake", "b.enable", "b.start", "a.update", "b.update"}},
        // Like a destroy from anywhere, it waits for the end of the frame: B still updates once.
        LifecycleCase{"destroyed_mid_frame",
                      R"({"objects":[
                           {"name":"A","components":[{"type":"Recorder","label":"a","destroyOnUpdate":"/B"}]},
                           {"name":"B","components":[{"type":"Recorder","label":"b"}]}]})",
                      2, {"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start", "a.update",
                          "b.update", "b.disable", "b.destroy", "a.update"}},
        LifecycleCase{"deactivated_mid_frame_skips_update",
                      R"({"objects":[
                           {"name":"A","components":[{"type":"Recorder","label":"a","deactivateOnUpdate":"/B"}]},
                           {"name":"B","components":[{"type":"Recorder","label":"b"}]}]})",
                      1, {"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start", "a.update",
                          "b.disable"}},
        LifecycleCase{"throwing_awake_is_logged_and_others_go_on",
                      R"({"objects":[
                           {"name":"A","components":[{"type":"Recorder","label":"a","throwOnAwake":true}]},
                           {"name":"B","components":[{"type":"Recorder","label":"b"}]}]})",
                      1, {"a.awake", "a.enable", "b.awake", "b.enable", "a.start", "b.start", "a.update", "b.update"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the first activation brings awake and start; switching the object off and on adds just a
// disable and an enable. Disabling the component gives the last entry, and the second frame adds
// nothing because a disabled component gets no update.
TEST_F(LifecycleOrder, ReactivationEnablesWithoutSecondAwakeOrStart) {
  gCalls.clear();
  Scene& scene = openJson(R"({"objects":[{"name":"A","components":[{"type":"Recorder","label":"a"}]}]})");
  frames(1);
  GameObject& a = *scene.findByPath("A");
  a.setActive(false);
  a.setActive(true);
  a.getComponent<Recorder>()->setEnabled(false);
  frames(1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.disable", "a.enable",
                                              "a.disable"}));
}

TEST_F(LifecycleOrder, ThrowingCallbackIsLoggedWithComponentAndObject) {
  openJson(R"({"objects":[{"name":"Boom","components":[{"type":"Recorder","label":"x","throwOnAwake":true}]}]})");
  // No frame is needed before looking at the log, since awake ran inside openJson. The text must
  // name the callback, the type, the object's path and the exception's message.
  EXPECT_THAT(logSince(), ::testing::Contains("exception in awake of Recorder on /Boom: awake went wrong"));
}

TEST_F(LifecycleOrder, SceneChangeEndsOldObjectsAndKeepsSurvivors) {
  gCalls.clear();
  Scene& first = openJson(R"({"objects":[{"name":"Keep","components":[{"type":"Recorder","label":"k"}]},
                                         {"name":"Old","components":[{"type":"Recorder","label":"o"}]}]})");
  frames(1);
  // Must come before the next scene opens, or Keep would end together with Old.
  engine_->world().keepAcrossScenes(*first.findByPath("Keep"));
  // Drops the calls of the first scene, so the list below holds only what the change itself and
  // the frame after it cause.
  gCalls.clear();
  openJson(R"({"objects":[{"name":"New","components":[{"type":"Recorder","label":"n"}]}]})", "Next");
  frames(1);
  // The old scene's objects end before the new ones wake. Keep shows only an update: it is not
  // disabled, enabled or started again, and it updates ahead of the new scene's objects.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"o.disable", "o.destroy", "n.awake", "n.enable", "n.start", "k.update",
                                              "n.update"}));
  EXPECT_EQ(engine_->scenes().activeName(), "Next");
  // The survivor is now a root of the persistent scene, and the only one.
  ASSERT_EQ(engine_->world().persistentScene().roots().size(), 1u);
  EXPECT_TRUE(engine_->world().persistentScene().roots()[0]->survivesSceneChange());
}

TEST_F(LifecycleOrder, InstantiateCopiesTreeAndRetargetsInnerReferences) {
  gCalls.clear();
  Scene& scene = openJson(R"({"objects":[{"name":"Src","active":true,"position":[1,2],
      "components":[{"type":"Recorder","label":"src","activateOnStart":"/Src/Kid","destroyOnUpdate":"/Other"}],
      "children":[{"name":"Kid","active":false}]},
      {"name":"Other"}]})");
  GameObject& src = *scene.findByPath("Src");
  // No frame is run after this, so no update gets the chance to destroy Other before the
  // references are compared.
  GameObject& copy = engine_->world().instantiate(src, Vec3{5, 0, 0});
  auto* rec = copy.getComponent<Recorder>();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->label, "src");
  EXPECT_EQ(copy.transform().childCount(), 1u);
  EXPECT_EQ(rec->activateOnStart.get(), &copy.transform().child(0).gameObject());  // inside: follows the copy
  EXPECT_EQ(rec->destroyOnUpdate.get(), scene.findByPath("Other"));             // outside: the same object
  // The given position replaces the source's (1,2) and is not added to it, which would give (6,2).
  EXPECT_EQ(copy.transform().position(), (Vec3{5, 0, 0}));
}

}  // namespace
}  // namespace sg::test
