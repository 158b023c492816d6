// The app's life as a phone tells it: each move told once, the clock standing still away,
// what waits saved before the system may end the app, and memory let go of on request.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/asset_library.h"
#include "engine/core/engine.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/faulty_disk.h"

namespace sg::test {
namespace {

using L = AppLife;

TEST(AppLife, EachMoveIsToldOnceWhateverSendsIt) {
  struct Case {
    const char* name;
    std::vector<L> sent;
    std::vector<std::string> told;
  } cases[] = {
      {"a phone's whole trip away and back",
       {L::WillEnterBackground, L::DidEnterBackground, L::WillEnterForeground, L::DidEnterForeground},
       {"will-enter-background", "did-enter-background", "will-enter-foreground", "did-enter-foreground"}},
      {"focus lost on top of the system's own events",
       {L::WillEnterBackground, L::DidEnterBackground, L::WillEnterBackground, L::DidEnterBackground},
       {"will-enter-background", "did-enter-background"}},
      {"only the last half of each move (the first is told before it)",
       {L::DidEnterBackground, L::DidEnterForeground},
       {"will-enter-background", "did-enter-background", "will-enter-foreground", "did-enter-foreground"}},
      {"back to the front while there already", {L::WillEnterForeground, L::DidEnterForeground}, {}},
      {"low memory and the end are told every time",
       {L::LowMemory, L::LowMemory, L::Terminating},
       {"low-memory", "low-memory", "terminating"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Application app;
    std::vector<std::string> told;
    app.onLife([&](AppLife e) { told.emplace_back(appLifeName(e)); });
    for (AppLife e : c.sent) app.lifeEvent(e);
    EXPECT_EQ(told, c.told);
  }
}

TEST(AppLife, FocusTakesTheSamePathAndAThrowingListenerStopsNoOther) {
  Application app;
  std::vector<std::string> told;
  app.onLife([](AppLife) { throw std::runtime_error("a listener that fails"); });
  app.onLife([&](AppLife e) { told.emplace_back(appLifeName(e)); });
  app.setFocus(false);
  EXPECT_FALSE(app.hasFocus());
  EXPECT_TRUE(app.inBackground());
  app.setFocus(true);
  EXPECT_TRUE(app.hasFocus());
  EXPECT_EQ(told, (std::vector<std::string>{"will-enter-background", "did-enter-background", "will-enter-foreground",
                                            "did-enter-foreground"}));
}

TEST(AppLife, AwayTheGamesTimeStandsStillAndComesBackWhereItWas) {
  TempDir data;
  Engine engine({.dataDir = data.path(), .fixedFrameDelta = 0.1, .headless = true, .withSystems = false});
  for (int i = 0; i < 5; ++i) engine.frame();
  const double before = Time::current().gameTime;
  engine.app().lifeEvent(L::DidEnterBackground);
  for (int i = 0; i < 50; ++i) engine.frame();
  EXPECT_DOUBLE_EQ(Time::current().gameTime, before);
  EXPECT_DOUBLE_EQ(Time::current().unscaledDelta, 0);
  engine.app().lifeEvent(L::DidEnterForeground);
  engine.frame();
  EXPECT_NEAR(Time::current().gameTime, before + 0.1, 1e-9);
}

// A write the full disk refused, room made since: going away saves it, so the system ending
// the app there (a kill, with no goodbye) loses nothing.
TEST(AppLife, GoingAwayOrEndingSavesWhatTheDiskRefusedEarlier) {
  for (L moment : {L::WillEnterBackground, L::Terminating}) {
    SCOPED_TRACE(std::string(appLifeName(moment)));
    TempDir data;
    {
      FaultyDisk disk;
      Engine engine({.dataDir = data.path(), .store = {.vfs = FaultyDisk::kName}, .fixedFrameDelta = 0.1,
                     .headless = true, .withSystems = false});
      disk.fill();
      engine.store().setInt("Total_Coin", 940);
      ASSERT_TRUE(engine.store().hasUnsavedChanges());
      disk.makeRoom();
      engine.app().lifeEvent(moment);
      EXPECT_FALSE(engine.store().hasUnsavedChanges());
      // What the disk holds now, read as the next start would read it after a kill.
      Store fresh(data.path());
      EXPECT_EQ(fresh.getInt("Total_Coin"), 940);
    }
  }
}

TEST(AppLife, LowMemoryLetsGoOfAssetsNothingHoldsAndKeepsTheOnesInUse) {
  TempDir data;
  Engine engine({.dataDir = data.path(), .fixedFrameDelta = 0.1, .headless = true, .withSystems = false});
  AssetLibrary& lib = AssetLibrary::instance();
  lib.setLoader("sprite", [](const std::filesystem::path& f) { return std::make_shared<std::string>(f.string()); });
  std::shared_ptr<void> held = lib.load("sprite", "car_red");
  ASSERT_NE(held, nullptr);
  std::weak_ptr<void> dropped = lib.load("sprite", "bubble");
  ASSERT_FALSE(dropped.expired());
  engine.app().lifeEvent(L::LowMemory);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(lib.load("sprite", "car_red"), held);  // the one in use is the same object still
  EXPECT_NE(lib.load("sprite", "bubble"), nullptr);  // the other loads again when asked for
  lib.setLoader("sprite", {});
}

}  // namespace
}  // namespace sg::test
