// sdl_device_test.cpp — the SDL device services: only web addresses go to the system, a bad
// vibration is refused, a machine with nothing to rumble says so at debug level, and a
// headless engine keeps the desktop services so no test ever opens a browser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backends/sdl/sdl_device.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace sg {
namespace {

std::vector<log::Line> linesSince(std::size_t start) {
  const auto& all = log::history();
  return {all.begin() + static_cast<long>(std::min(start, all.size())), all.end()};
}

TEST(SdlDeviceServices, OnlyWebAddressesAreHandedToTheSystem) {
  SdlDeviceServices device;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://example.org", "HTTP:/x"}) {
    SCOPED_TRACE(url);
    std::size_t start = log::history().size();
    EXPECT_FALSE(device.openUrl(url));
    auto lines = linesSince(start);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, log::Line::Level::Error);
    EXPECT_THAT(lines[0].text, ::testing::HasSubstr("only web addresses"));
  }
}

TEST(SdlDeviceServices, VibrationIsRefusedWhenBadAndLoggedWhenNothingRumbles) {
  SdlDeviceServices device;
  std::size_t start = log::history().size();
  device.vibrate(0);
  device.vibrate(-20);
  auto refused = linesSince(start);
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_THAT(refused[1].text, ::testing::HasSubstr("got -20"));

  if (SDL_NumJoysticks() > 0 || SDL_NumHaptics() > 0) GTEST_SKIP() << "this machine has a rumble device";
  start = log::history().size();
  device.vibrate(120);
  auto lines = linesSince(start);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, log::Line::Level::Debug);
  EXPECT_THAT(lines[0].text, ::testing::HasSubstr("120 ms"));
}

TEST(SdlDeviceSystem, InstalledInAWindowAndNeverHeadless) {
  for (bool headless : {true, false}) {
    SCOPED_TRACE(headless ? "headless" : "window");
    Engine engine({.headless = headless, .withSystems = false});
    auto& system = engine.addSystem(std::make_unique<SdlDeviceSystem>(engine));
    EXPECT_EQ(dynamic_cast<SdlDeviceServices*>(&engine.app().device()) != nullptr, !headless);
    (void)system;
  }
}

}  // namespace
}  // namespace sg
