/*
 * Exercises the engine's application services: random ranges, the reachability override, callbacks
 * handed from another thread to the frame, quitting, and the filter on addresses to open. The
 * random test needs no engine; the others run on the EngineTest fixture, which supplies `engine_`,
 * steps it with `frames` and reads messages back through `logSince`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/app/application.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

TEST(RandomTest, SameSeedSameNumbersAndRangesHoldTheirEnds) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
  Random r(7);
  bool sawTop = false;
  for (int i = 0; i < 20000; ++i) {
    int n = r.range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);  // the top is never drawn
    sawTop |= n == 2;
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawTop);
  // Integer ranges exclude their top, so 5 to 5 holds no number at all; the low end comes back
  // instead.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);  // inclusive ends: a one-point range gives that point
}

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, ReachabilityOverrideWins) {
  Application& app = engine_->app();
  app.setReachabilityOverride(false);
  EXPECT_FALSE(app.internetReachable());
  app.setReachabilityOverride(true);
  EXPECT_TRUE(app.internetReachable());
}

TEST_F(ApplicationTest, CallbacksPostedFromAnotherThreadRunOnTheFrame) {
  std::vector<std::thread::id> ranOn;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) engine_->app().mainThread().post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  worker.join();
  // After the join all three posts are done, yet none has run: they wait for the next frame. The
  // worker never touches `ranOn` itself, so the vector needs no lock.
  EXPECT_TRUE(ranOn.empty());
  frames(1);
  ASSERT_EQ(ranOn.size(), 3u);
  for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ApplicationTest, QuitTellsListenersOnceAndStopsTheLoop) {
  int told = 0;
  engine_->app().onQuitting([&] { ++told; });
  // A throwing listener ends up as a log line; the exception must not escape quit().
  engine_->app().onQuitting([] { throw std::runtime_error("listener broke"); });
  engine_->app().quit();
  engine_->app().quit();
  EXPECT_EQ(told, 1);
  EXPECT_THAT(logSince(), ::testing::Contains(::testing::HasSubstr("listener broke")));
  engine_->run(5);  // returns at once
  EXPECT_EQ(engine_->time().frameCount, 0);
}

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  DesktopDeviceServices device;
  EXPECT_FALSE(device.openUrl("file:///etc/passwd"));
  EXPECT_FALSE(device.openUrl("$(reboot)"));
  EXPECT_THAT(logSince(), ::testing::Contains("not opening `$(reboot)`: only web addresses are opened"));
}

}  // namespace
}  // namespace sg::test
