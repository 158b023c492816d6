// Delayed calls by name and routines: when they fire, and that they end with their component.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// Shared by all tests here; timer() empties it, so each test sees only what happens after its
// setup.
std::vector<std::string> gEvents;

class Timer : public Component {
 public:
  void Ring() { gEvents.push_back("ring " + formatNumber(Time::current().gameTime)); }
  // Takes an argument so that a test can check that a delayed call to it is refused.
  void Tick(int n) { gEvents.push_back("tick " + std::to_string(n)); }
  // Goes through the three kinds of wait in turn and stamps each step with the clock that wait
  // follows: the frame count, game time, then real time.
  Routine steps() {
    gEvents.push_back("step 0");
    co_await nextFrame();
    gEvents.push_back("step 1 frame " + std::to_string(Time::current().frameCount));
    co_await waitSeconds(0.5);
    gEvents.push_back("step 2 at " + formatNumber(Time::current().gameTime));
    co_await waitRealSeconds(0.25);
    gEvents.push_back("step 3 at " + formatNumber(Time::current().realTime));
  }
  // Waits a frame first, so the exception comes up when the scheduler resumes the routine and not
  // inside startRoutine.
  Routine failing() {
    co_await nextFrame();
    throw std::runtime_error("routine broke");
  }
};

SG_REFLECT(Timer) {
  t.op("Ring", &Timer::Ring);
  t.op("Tick", &Timer::Tick);
}

class SchedulerTest : public EngineTest {
 protected:
  // Leaves every test at frame 1 with game time 1/60, which the expected times below build on. The
  // component belongs to the opened scene, so the reference is good only until that object or
  // scene ends.
  Timer& timer() {
    Scene& s = openJson(R"({"objects":[{"name":"Clock","components":[{"type":"Timer"}]}]})");
    frames(1);  // gameTime 1/60
    gEvents.clear();
    return *s.findByPath("Clock")->getComponent<Timer>();
  }
};

TEST_F(SchedulerTest, DelayedCallFiresOnceAtItsTime) {
  Timer& t = timer();
  t.invoke("Ring", 0.5f);
  EXPECT_TRUE(t.isInvoking("Ring"));
  // Due at 1/60 + 0.5 = 0.516667. These frames reach 30/60 = 0.5, just short of it; the next one
  // lands on 31/60 and fires. The 60 after that show it does not repeat.
  frames(29);
  EXPECT_TRUE(gEvents.empty());
  frames(1);
  frames(60);
  EXPECT_THAT(gEvents, ::testing::ElementsAre("ring 0.516667"));
  EXPECT_FALSE(t.isInvoking("Ring"));
}

TEST_F(SchedulerTest, RepeatingCallAndCancel) {
  Timer& t = timer();
  t.invokeRepeating("Ring", 0.1f, 0.2f);
  frames(35);  // to 0.6: rings at ~0.117, 0.317, 0.517
  // The next ring would be due at about 0.717, so it falls inside the frames that follow if
  // cancelling fails.
  t.cancelInvoke("Ring");
  frames(60);
  EXPECT_EQ(gEvents.size(), 3u);
}

TEST_F(SchedulerTest, AnOperationThatCannotBeCalledIsAnErrorWhenScheduled) {
  Timer& t = timer();
  // Gives back the error text, or "scheduled" if nothing was thrown, so a missing error shows up
  // as a readable mismatch.
  auto message = [&](const char* op) {
    try {
      t.invoke(op, 1);
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("scheduled");
  };
  EXPECT_THAT(message("Rnig"), ::testing::HasSubstr("`Timer` has no operation `Rnig`; did you mean `Ring`?"));
  EXPECT_THAT(message("Tick"), ::testing::HasSubstr("`Timer.Tick` takes an argument"));  // a delayed call gives none
  EXPECT_FALSE(t.isInvoking("Rnig"));
  // One and a half seconds, longer than the one second delay, so a call scheduled despite the
  // error would have shown itself.
  frames(90);
  EXPECT_TRUE(gEvents.empty());
}

TEST_F(SchedulerTest, RoutineAwaitsFramesGameAndRealSeconds) {
  Timer& t = timer();
  engine_->time().timeScale = 0.5;
  t.startRoutine(t.steps());
  EXPECT_THAT(gEvents, ::testing::ElementsAre("step 0"));  // runs at once to its first wait
  frames(200);
  ASSERT_EQ(gEvents.size(), 4u);
  EXPECT_EQ(gEvents[1], "step 1 frame 2");
  // 0.5 game seconds at half speed take a real second
  EXPECT_EQ(gEvents[2], "step 2 at " + formatNumber(1.0 / 60 + 1.0 / 120 + 0.5));
  // Step 2 comes 60 half-speed frames after frame 2, at real time 62/60 = 1.033; a further 0.25
  // gives about 1.283, whatever the time scale.
  EXPECT_THAT(gEvents[3], ::testing::StartsWith("step 3 at 1.2"));
}

struct EndCase {
  const char* name;
  friend void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(SchedulerTest&, Timer&)> end;
};

// openOther is public because the case lambdas call it from outside the class.
class EndsWith : public SchedulerTest, public ::testing::WithParamInterface<EndCase> {
 public:
  void TestBody() override {}
  void openOther() { openJson(R"({"objects":[]})", "Other"); }
};

TEST_P(EndsWith, CallsAndRoutinesEndWithTheirComponent) {
  Timer& t = timer();
  t.invoke("Ring", 0.2f);
  t.startRoutine(t.steps());
  // The component may be gone from here on, so t must not be used again.
  GetParam().end(*this, t);
  frames(1);  // a destroy takes effect at the end of the frame; until then the routine may go on
  gEvents.clear();
  frames(120);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(gEvents.empty()) << gEvents.front();
  EXPECT_EQ(engine_->world().scheduler().pendingCount(), 0u);
}

// The cast to EndsWith holds because end is only called from the EndsWith test, with that test
// itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndsWith,
    ::testing::Values(EndCase{"destroyed_object", [](SchedulerTest&, Timer& t) { destroy(t.gameObject()); }},
                      EndCase{"destroyed_component", [](SchedulerTest&, Timer& t) { destroy(t); }},
                      EndCase{"scene_replaced",
                              [](SchedulerTest& self, Timer&) { static_cast<EndsWith&>(self).openOther(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, DeactivationStopsRoutinesButNotDelayedCalls) {
  Timer& t = timer();
  t.invoke("Ring", 0.2f);
  t.startRoutine(t.steps());
  t.gameObject().setActive(false);
  frames(60);
  EXPECT_THAT(gEvents, ::testing::ElementsAre("step 0", ::testing::StartsWith("ring")));
}

TEST_F(SchedulerTest, ThrowingRoutineIsLogged) {
  Timer& t = timer();
  t.startRoutine(t.failing());
  frames(2);
  EXPECT_THAT(logSince(), ::testing::Contains("exception in routine of Timer on /Clock: routine broke"));
  // A routine that threw is dropped, not kept for another try.
  EXPECT_EQ(engine_->world().scheduler().pendingCount(), 0u);
}

}  // namespace
}  // namespace sg::test
