// tween_test.cpp — tweens driven by real engine frames: values at chosen times for every kind
// of target, the default easing, loops, kills, jumps, rotation beyond 360, when completion
// callbacks run, time scale, and targets that are destroyed under a running tween.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace sg;

constexpr double kDt = 0.125;  // exact in binary, so frame times add up exactly

// Leaves out the engine's own systems, so a test has tweens only if it adds a TweenSystem itself.
EngineOptions simulated() {
  EngineOptions o;
  o.fixedFrameDelta = kDt;
  o.withSystems = false;
  return o;
}

class TweenTest : public ::testing::Test {
 public:
  // The system is added before any test body runs, because making a tween without one throws.
  TweenTest() : engine_(simulated()) {
    engine_.addSystem(std::make_unique<TweenSystem>(engine_));
  }

  // The scene owns the object; the returned reference is good until the object is destroyed.
  GameObject& object(const std::string& name, Vec3 position = {}) {
    GameObject& o = engine_.world().persistentScene().addRoot(std::make_unique<GameObject>(name));
    o.transform().setLocalPosition(position);
    return o;
  }
  // Frames until `seconds` of game time have passed since the test began.
  void runUntil(double seconds) {
    while (Time::current().gameTime + 1e-9 < seconds) engine_.frame();
  }

  Engine engine_;
};

// Positions, colours and single numbers all become float lists, so one loop can compare every kind
// of target.
std::vector<float> xyz(Vec3 v) { return {v.x, v.y, v.z}; }
std::vector<float> rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

TEST_F(TweenTest, ValuesAtChosenTimesEndExactlyOnTheEndValue) {
  struct Sample {
    double time;
    std::vector<float> expected;
  };
  struct Case {
    const char* name;
    // Makes the target and its tween; returns how to read the tweened value.
    std::function<std::function<std::vector<float>()>(TweenTest&)> make;
    std::vector<Sample> samples;  // the last one is at or after the end: compared exactly
  };
  const std::vector<Case> cases = {
      {"move, linear, to an end that does not add up exactly",
       [](TweenTest& f) {
         // Halfway from 0.1 to 0.7 is 0.4, and from 0.3 to -0.9 is -0.3. Start plus change can
         // miss the end by a rounding step, which the exact comparison at 1.0 would catch.
         GameObject& o = f.object("Car", {0.1f, 0.3f, 0});
         tween::move(o.transform(), {0.7f, -0.9f, 0}, 1).setEase(Ease::Linear);
         return [&o] { return xyz(o.transform().position()); };
       },
       {{0.5, {0.4f, -0.3f, 0}}, {1.0, {0.7f, -0.9f, 0}}}},
      {"moveX, default out-quad, leaves y alone",
       [](TweenTest& f) {
         // Out-quad has covered 0.75 of the way at half time: 1 + 2 * 0.75 = 2.5.
         GameObject& o = f.object("Car", {1, 5, 0});
         tween::moveX(o.transform(), 3, 1);
         return [&o] { return xyz(o.transform().position()); };
       },
       {{0.5, {2.5f, 5, 0}}, {1.0, {3, 5, 0}}}},
      {"moveY, in-quad, over two seconds",
       [](TweenTest& f) {
         // One second is half of the duration, where in-quad gives 0.25, so y is 2. The second
         // sample lies past the end and must hold at 8.
         GameObject& o = f.object("Plane", {2, 0, 0});
         tween::moveY(o.transform(), 8, 2).setEase(Ease::InQuad);
         return [&o] { return xyz(o.transform().position()); };
       },
       {{1.0, {2, 2, 0}}, {2.5, {2, 8, 0}}}},
      {"world move of a child under a moved parent",
       [](TweenTest& f) {
         // The target is in world space: 14 under a parent at 10 means a local x of 4, and 2 at
         // half time.
         GameObject& parent = f.object("Lift", {10, 0, 0});
         GameObject& child = parent.addChild(std::make_unique<GameObject>("Car"));
         tween::move(child.transform(), {14, 2, 0}, 1).setEase(Ease::Linear);
         return [&child] { return xyz(child.transform().localPosition()); };
       },
       {{0.5, {2, 1, 0}}, {1.0, {4, 2, 0}}}},
      {"localMoveX of a child",
       [](TweenTest& f) {
         // Here the tween is local and the reading is in world space: 10 + 2 * 0.25 = 10.5.
         GameObject& parent = f.object("Lift", {10, 0, 0});
         GameObject& child = parent.addChild(std::make_unique<GameObject>("Car"));
         tween::localMoveX(child.transform(), 2, 1).setEase(Ease::Linear);
         return [&child] { return xyz(child.transform().position()); };
       },
       {{0.25, {10.5f, 0, 0}}, {1.0, {12, 0, 0}}}},
      {"uniform scale, in-out sine",
       [](TweenTest& f) {
         GameObject& o = f.object("Sponge");
         tween::scale(o.transform(), 3.0f, 1).setEase(Ease::InOutSine);
         return [&o] { return xyz(o.transform().localScale()); };
       },
       {{0.5, {2, 2, 2}}, {1.0, {3, 3, 3}}}},
      {"rotate the shortest way across 360",
       [](TweenTest& f) {
         GameObject& o = f.object("Wheel");
         // From 350 to 10 the short way is 20 degrees forward, so the middle reads 360. The end
         // reads 10 and not 370, so the angle lands on the value as it was given.
         o.transform().setLocalEulerAngles({0, 0, 350});
         tween::rotate(o.transform(), {0, 0, 10}, 1).setEase(Ease::Linear);
         return [&o] { return xyz(o.transform().eulerAngles()); };
       },
       {{0.5, {0, 0, 360}}, {1.0, {0, 0, 10}}}},
      {"rotate the shortest way to -360 stays put",
       [](TweenTest& f) {
         GameObject& o = f.object("Wheel");
         // A full turn back is the same orientation, so the shortest way is no turn at all.
         tween::rotate(o.transform(), {0, 0, -360}, 1).setEase(Ease::Linear);
         return [&o] { return xyz(o.transform().eulerAngles()); };
       },
       {{0.5, {0, 0, 0}}}},
      {"rotate beyond 360 turns once fully",
       [](TweenTest& f) {
         GameObject& o = f.object("Wheel");
         // In this mode the angle is taken as written: -90 for each quarter of a second.
         tween::rotate(o.transform(), {0, 0, -360}, 1, RotateMode::Beyond360).setEase(Ease::Linear);
         return [&o] { return xyz(o.transform().eulerAngles()); };
       },
       {{0.25, {0, 0, -90}}, {0.5, {0, 0, -180}}, {0.75, {0, 0, -270}}, {1.0, {0, 0, -360}}}},
      {"anchored position",
       [](TweenTest& f) {
         auto& r = f.object("Panel").addComponent<RectTransform>();
         tween::anchorPos(r, {100, -50}, 1).setEase(Ease::Linear);
         return [&r] { return std::vector<float>{r.anchoredPosition.x, r.anchoredPosition.y}; };
       },
       {{0.5, {50, -25}}, {1.0, {100, -50}}}},
      {"anchored x leaves y alone",
       [](TweenTest& f) {
         auto& r = f.object("Panel").addComponent<RectTransform>();
         r.anchoredPosition = {0, 40};
         // The default out-quad gives -300 * 0.75 = -225 at half time.
         tween::anchorPosX(r, -300, 1);
         return [&r] { return std::vector<float>{r.anchoredPosition.x, r.anchoredPosition.y}; };
       },
       {{0.5, {-225, 40}}, {1.0, {-300, 40}}}},
      {"sprite colour",
       [](TweenTest& f) {
         auto& s = f.object("Car").addComponent<SpriteRenderer>();
         // The sprite starts out white and opaque, so green is halfway from 1 to 0.5, which is
         // 0.75.
         tween::color(s, {0, 0.5f, 1, 0.5f}, 1).setEase(Ease::Linear);
         return [&s] { return rgba(s.color); };
       },
       {{0.5, {0.5f, 0.75f, 1, 0.75f}}, {1.0, {0, 0.5f, 1, 0.5f}}}},
      {"fade leaves the tint alone",
       [](TweenTest& f) {
         auto& s = f.object("Bubble").addComponent<SpriteRenderer>();
         s.color = {0.2f, 0.4f, 0.6f, 1};
         // Alpha goes from 1 to 0 with out-quad, leaving 1 - 0.75 = 0.25 at half time.
         tween::fade(s, 0, 1);
         return [&s] { return rgba(s.color); };
       },
       {{0.5, {0.2f, 0.4f, 0.6f, 0.25f}}, {1.0, {0.2f, 0.4f, 0.6f, 0}}}},
      {"fill amount stays within 0..1 while in-back winds up",
       [](TweenTest& f) {
         auto& i = f.object("FillBar").addComponent<Image>();
         i.fillAmount = 0;
         // In-back is below zero at both early samples, about -0.088 at 0.5, so an unclamped fill
         // would turn negative.
         tween::fillAmount(i, 1, 1).setEase(Ease::InBack);
         return [&i] { return std::vector<float>{i.fillAmount}; };
       },
       {{0.25, {0}}, {0.5, {0}}, {1.0, {1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = c.make(*this);
    // The cases share one engine whose clock keeps running, so sample times are counted from here.
    const double begin = Time::current().gameTime;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
      const Sample& s = c.samples[i];
      runUntil(begin + s.time);
      std::vector<float> got = read();
      ASSERT_EQ(got.size(), s.expected.size());
      for (std::size_t k = 0; k < got.size(); ++k) {
        // Exact only for a last sample at 1.0 or later, when the tween has ended. The shortest-way
        // -360 row stops at 0.5 and is compared with the tolerance.
        if (i + 1 == c.samples.size() && s.time >= 1.0) EXPECT_EQ(got[k], s.expected[k]) << "t=" << s.time << " #" << k;
        else EXPECT_NEAR(got[k], s.expected[k], 1e-4f) << "t=" << s.time << " #" << k;
      }
    }
    // That -360 row is still running at this point; killing everything keeps one case out of the
    // next.
    tween::manager().killAll();
  }
}

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
  GameObject& a = object("A");
  GameObject& b = object("B");
  tween::moveX(a.transform(), 1, 1);
  tween::moveX(b.transform(), 1, 1).setEase(Ease::OutQuad);
  // Out-quad at a quarter of the time is 1 - 0.75 * 0.75 = 0.4375.
  runUntil(0.25);
  EXPECT_FLOAT_EQ(a.transform().position().x, 1 - 0.75f * 0.75f);
  runUntil(0.625);
  EXPECT_FLOAT_EQ(a.transform().position().x, b.transform().position().x);
}

TEST_F(TweenTest, LoopsRestartFromTheStartEndlesslyOrForACount) {
  GameObject& endless = object("Endless");
  GameObject& twice = object("Twice");
  int endlessDone = 0, twiceDone = 0;
  // A count of -1 repeats without end, so this callback must not run; a count of 2 plays the tween
  // twice in all.
  TweenHandle e = tween::moveX(endless.transform(), 2, 1).setEase(Ease::Linear).setLoops(-1).onComplete([&] { ++endlessDone; });
  TweenHandle t = tween::moveX(twice.transform(), 2, 1).setEase(Ease::Linear).setLoops(2).onComplete([&] { ++twiceDone; });

  runUntil(0.5);
  EXPECT_FLOAT_EQ(endless.transform().position().x, 1);
  // A quarter of the second pass: 2 * 0.25 = 0.5.
  runUntil(1.25);  // both restarted from 0
  EXPECT_FLOAT_EQ(endless.transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(twice.transform().position().x, 0.5f);
  // The last pass stops on the end value instead of going back to 0, and the callback runs once
  // for the whole tween, not once per pass.
  runUntil(2.0);
  EXPECT_EQ(twice.transform().position().x, 2.0f);
  EXPECT_EQ(twiceDone, 1);
  EXPECT_FALSE(t.isActive());

  // Halfway through the 101st pass.
  runUntil(100.5);
  EXPECT_NEAR(endless.transform().position().x, 1, 1e-4f);
  EXPECT_TRUE(e.isActive());
  EXPECT_EQ(endlessDone, 0);
  EXPECT_EQ(twiceDone, 1);
}

TEST_F(TweenTest, KillOfATargetStopsItsTweensWhereTheyAreOrCompletesThem) {
  GameObject& car = object("Car");
  auto& sprite = car.addComponent<SpriteRenderer>();
  GameObject& other = object("Other");
  int callbacks = 0;
  TweenHandle moveX = tween::moveX(car.transform(), 4, 1).setEase(Ease::Linear).onComplete([&] { ++callbacks; });
  tween::moveY(car.transform(), 4, 1).setEase(Ease::Linear).onComplete([&] { ++callbacks; });
  tween::fade(sprite, 0, 1).setEase(Ease::Linear).onComplete([&] { ++callbacks; });
  tween::moveX(other.transform(), 4, 1).setEase(Ease::Linear);

  runUntil(0.5);
  // The count is the number of tweens stopped. An object and its transform are the same target,
  // while a component such as the sprite is a target of its own.
  EXPECT_EQ(tween::kill(car.transform()), 2);  // the object's tweens, not its sprite's
  EXPECT_FALSE(moveX.isActive());
  EXPECT_FALSE(tween::isTweening(car));
  EXPECT_TRUE(tween::isTweening(sprite));
  runUntil(2);
  // Both stay where the kill left them, at half of 4, although their end time has passed.
  EXPECT_FLOAT_EQ(car.transform().position().x, 2);
  EXPECT_FLOAT_EQ(car.transform().position().y, 2);
  EXPECT_EQ(other.transform().position().x, 4);
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(callbacks, 1);  // only the fade's

  // Completing: at once, at the end value, with the callback.
  tween::moveX(car.transform(), -1, 1).onComplete([&] { ++callbacks; });
  // Only a quarter of the duration has gone, so reaching -1 below is the work of the kill and not
  // of time.
  runUntil(2.25);
  EXPECT_EQ(tween::kill(car, true), 1);
  EXPECT_EQ(car.transform().position().x, -1);
  EXPECT_EQ(callbacks, 2);
  // With nothing left to complete, the count is 0 and the callback does not run again.
  EXPECT_EQ(tween::kill(car, true), 0);
  EXPECT_EQ(tween::manager().activeCount(), 0u);
}

TEST_F(TweenTest, JumpsLandExactlyOnTheirEndPoint) {
  GameObject& frog = object("Frog", {0.1f, 0.2f, 0});
  // Height 2, three hops and 1.5 seconds make each hop half a second long.
  tween::jump(frog.transform(), {5.3f, 1.7f, 0}, 2, 3, 1.5f).setEase(Ease::Linear);
  runUntil(0.25);  // top of the first hop: a sixth of the way, plus the full jump height
  // The straight line rises 1.7 - 0.2 = 1.5, and 0.25 of 1.5 seconds is a sixth of it: 0.2 + 0.25
  // + 2 = 2.45.
  EXPECT_NEAR(frog.transform().position().y, 0.2f + 1.5f / 6 + 2, 1e-4f);
  runUntil(0.5);  // first landing: on the straight line
  EXPECT_NEAR(frog.transform().position().y, 0.2f + 1.5f / 3, 1e-4f);
  runUntil(1.5);
  EXPECT_EQ(frog.transform().position(), (Vec3{5.3f, 1.7f, 0}));

  // Snapped, with the default easing, on a UI rect: whole pixels all the way, exact landing.
  auto& badge = object("Badge").addComponent<RectTransform>();
  badge.anchoredPosition = {10, 10};
  tween::jumpAnchorPos(badge, {-333, 77}, 120, 2, 0.75f, true);
  // 0.75 seconds is six frames of 0.125, so the last pass is also the landing.
  for (int i = 0; i < 6; ++i) {
    engine_.frame();
    EXPECT_EQ(badge.anchoredPosition.x, std::round(badge.anchoredPosition.x));
    EXPECT_EQ(badge.anchoredPosition.y, std::round(badge.anchoredPosition.y));
  }
  EXPECT_EQ(badge.anchoredPosition, (Vec2{-333, 77}));

  // A jump needs at least one hop; zero is refused.
  EXPECT_THROW(tween::jump(frog.transform(), {}, 1, 0, 1), std::invalid_argument);
}

TEST_F(TweenTest, BlendableColoursAddTheirChanges) {
  auto& s = object("Car").addComponent<SpriteRenderer>();
  s.color = {0, 0, 0, 1};
  // Both tweens work on the same colour at once. Each contributes only its own change, so neither
  // wipes out the other: after one second red has its full 1 and green is at half.
  tween::blendableColor(s, {1, 0, 0, 1}, 1).setEase(Ease::Linear);
  tween::blendableColor(s, {0, 1, 0, 1}, 2).setEase(Ease::Linear);
  runUntil(1);
  EXPECT_NEAR(s.color.r, 1, 1e-5f);
  EXPECT_NEAR(s.color.g, 0.5f, 1e-5f);
  // The red tween ended a second ago, and its share stays while green finishes.
  runUntil(2);
  EXPECT_NEAR(s.color.r, 1, 1e-5f);
  EXPECT_NEAR(s.color.g, 1, 1e-5f);
  EXPECT_NEAR(s.color.a, 1, 1e-5f);
}

// Starts a zero-length tween in its own update and notes the frames.
class Starter : public Component {
 public:
  // -1 stands for not yet, as frame numbers seen here start at 1.
  long startedIn = -1, completedIn = -1;
  void update() override {
    // update runs every frame; without this guard each one would start another tween.
    if (startedIn >= 0) return;
    startedIn = Time::current().frameCount;
    // Passing this as the owner drops the callback if the component is destroyed first, so it
    // cannot write to a dead object.
    tween::scale(transform(), 2.0f, 0).onComplete([this] { completedIn = Time::current().frameCount; }, this);
  }
};

TEST_F(TweenTest, CompletionCallbacksRunInALaterFrameThanTheTweenWasMadeIn) {
  auto& starter = object("Starter").addComponent<Starter>();
  engine_.frame();
  ASSERT_EQ(starter.startedIn, 1);
  // Even a zero-length tween does nothing in the frame that made it: no callback, and the scale is
  // still 1.
  EXPECT_EQ(starter.completedIn, -1);
  EXPECT_EQ(starter.transform().localScale().x, 1);
  engine_.frame();
  EXPECT_EQ(starter.completedIn, 2);
  EXPECT_EQ(starter.transform().localScale().x, 2);

  // A callback may start the next tween; that one waits for the next frame too.
  GameObject& car = object("Car");
  std::vector<long> frames;
  // Made between frames 2 and 3 and one frame long, so it completes in frame 3. The zero-length
  // tween made in its callback waits for frame 4.
  tween::moveX(car.transform(), 1, 0.125f).onComplete([&] {
    frames.push_back(Time::current().frameCount);
    tween::moveX(car.transform(), 0, 0).onComplete([&] { frames.push_back(Time::current().frameCount); });
  });
  engine_.frame();
  engine_.frame();
  EXPECT_EQ(frames, (std::vector<long>{3, 4}));
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
  GameObject& a = object("A");
  GameObject& b = object("B");
  bool bDone = false;
  // Both tweens end in the same frame, so the exception is thrown while the other callback is
  // still due or has just run.
  tween::moveX(a.transform(), 1, 0.25f).onComplete([] { throw std::runtime_error("bucket tipped over"); });
  tween::moveX(b.transform(), 1, 0.25f).onComplete([&] { bDone = true; });
  // Clears what came before, so the search below finds only lines from these frames.
  log::clearHistory();
  runUntil(0.5);
  EXPECT_TRUE(bDone);
  bool logged = false;
  for (auto& line : log::history())
    logged |= line.level == log::Line::Level::Error && line.text.find("bucket tipped over") != std::string::npos &&
              line.text.find("/A") != std::string::npos;
  // The error line must carry both the exception's text and the path of the tween's object, so
  // that the failing callback can be traced.
  EXPECT_TRUE(logged);
}

TEST_F(TweenTest, RunsOnScaledGameTimeUnlessToldToIgnoreIt) {
  GameObject& game = object("Game");
  GameObject& menu = object("Menu");
  tween::moveX(game.transform(), 1, 1).setEase(Ease::Linear);
  tween::moveX(menu.transform(), 1, 1).setEase(Ease::Linear).setIgnoreTimeScale();
  Time::current().timeScale = 0.5;
  // Four frames of 0.125 are 0.5 seconds, of which the scaled clock counts 0.25.
  for (int i = 0; i < 4; ++i) engine_.frame();  // half a second of real time
  EXPECT_FLOAT_EQ(game.transform().position().x, 0.25f);
  EXPECT_FLOAT_EQ(menu.transform().position().x, 0.5f);
  Time::current().timeScale = 0;  // paused
  // With the scale at 0 the game tween holds its place, while these four frames give the menu
  // tween the second half of its duration.
  for (int i = 0; i < 4; ++i) engine_.frame();
  EXPECT_FLOAT_EQ(game.transform().position().x, 0.25f);
  EXPECT_EQ(menu.transform().position().x, 1);
}

TEST_F(TweenTest, ADelayedTweenStartsFromWhereItsTargetIsWhenTheDelayEnds) {
  GameObject& car = object("Car");
  tween::moveX(car.transform(), 10, 1).setEase(Ease::Linear).setDelay(0.5f);
  runUntil(0.25);
  // Moved during the delay, before the tween has taken its start value.
  car.transform().setPosition({6, 0, 0});
  runUntil(0.5);
  // The delay is just over and the tween stands at its start, which is 6 and not the 0 from when
  // it was made.
  EXPECT_EQ(car.transform().position().x, 6);
  runUntil(1.0);
  // Halfway from 6 to 10; a start value of 0 would give 5.
  EXPECT_FLOAT_EQ(car.transform().position().x, 8);
  runUntil(1.5);
  EXPECT_EQ(car.transform().position().x, 10);
}

TEST_F(TweenTest, ATweenDiesQuietlyWithItsTarget) {
  GameObject& car = object("Car");
  auto& sprite = object("Bubble").addComponent<SpriteRenderer>();
  bool called = false;
  TweenHandle move = tween::moveX(car.transform(), 5, 1).onComplete([&] { called = true; });
  tween::fade(sprite, 0, 1).onComplete([&] { called = true; });
  // The target lives on, but the component whose callback this is goes away first.
  GameObject& lift = object("Lift");
  auto& owner = object("Owner").addComponent<SpriteRenderer>();
  // The second argument names the owner of the callback, which here is neither the target nor on
  // the same object.
  TweenHandle raise = tween::moveY(lift.transform(), 3, 1).onComplete([&] { called = true; }, &owner);
  // Lets the tweens get under way, so the targets vanish in the middle of a run.
  runUntil(0.25);
  destroy(car);
  destroy(sprite);
  // Losing the owner cancels only the callback, while losing the target, as with the two above,
  // ends the tween.
  destroy(owner);
  runUntil(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(move.isActive());
  // This one ended by running its full second, as the position below shows.
  EXPECT_FALSE(raise.isActive());
  EXPECT_EQ(lift.transform().position().y, 3);  // it still moved all the way
  EXPECT_EQ(tween::manager().activeCount(), 0u);
}

TEST_F(TweenTest, StaleHandlesAreDetected) {
  GameObject& car = object("Car");
  TweenHandle old = tween::moveX(car.transform(), 1, 0.125f);
  // Two frames, enough for the one-frame tween to finish and its handle to go stale.
  runUntil(0.25);
  ASSERT_FALSE(old.isActive());
  TweenHandle fresh = tween::moveX(car.transform(), 3, 1);  // may reuse the old slot
  EXPECT_NE(old, fresh);
  // Changing a finished tween is an error, but asking about it or killing it is not: those just
  // return false.
  EXPECT_THROW(old.setEase(Ease::Linear), std::logic_error);
  EXPECT_FALSE(old.kill());
  EXPECT_TRUE(fresh.isActive());
  // A handle that never had a tween behaves like a stale one.
  EXPECT_FALSE(TweenHandle().isActive());
  EXPECT_THROW(TweenHandle().setLoops(2), std::logic_error);
  // -1 is the lowest loop count allowed. The refused call leaves the tween running, as the kill
  // below still finds it.
  EXPECT_THROW(fresh.setLoops(-2), std::invalid_argument);
  EXPECT_TRUE(fresh.kill());
  EXPECT_FALSE(fresh.isActive());
}

// A plain TEST, because the fixture would add the very system that has to be absent here.
TEST(TweenWithoutSystem, SaysHowToGetOne) {
  Engine engine(simulated());
  GameObject car("Car");
  try {
    tween::move(car.transform(), {1, 0, 0}, 1);
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    // The message has to name the class to add, so that the reader knows what the engine lacks.
    EXPECT_NE(std::string(e.what()).find("TweenSystem"), std::string::npos) << e.what();
  }
}

}  // namespace
