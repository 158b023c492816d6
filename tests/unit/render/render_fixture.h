// render_fixture.h — a headless engine drawing into a small offscreen target, with solid
// test pictures written as PNGs at run time, a scene opened from inline JSON, and a pointer
// fed the way the input system feeds it (presses offered to the UI first).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {

class RenderTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // Starts the engine with a target of this size (call after writing the pictures it needs).
  // With `drawEvery`, the target is the on-demand one headless runs get (0: screenshots only).
  // `prescale` false draws every scaled picture scaled each frame, to compare against.
  void start(int width, int height, std::optional<int> drawEvery = std::nullopt, bool prescale = true);
  // A sprite `name` of w x h pixels: `left` colour on the left half, `right` on the right.
  void writePng(const std::string& name, int w, int h, Color left, Color right);
  void writePng(const std::string& name, int w, int h, Color c) { writePng(name, w, h, c, c); }

  Scene& openJson(const std::string& json);
  void frames(int n = 1);
  Color pixel(int x, int y);

  // Pointer events, applied at the next frame as real ones are.
  void pointerDown(Vec2 p);
  void pointerUp(Vec2 p);
  void tap(Vec2 p);  // press and release within one frame

  std::vector<std::string> logSince() const;
  bool logged(const std::string& text) const;

  TempDir art_;
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  UiSystem* ui_ = nullptr;
  std::size_t logStart_ = 0;
};

// Colours compared to 2/255 a channel.
::testing::AssertionResult sameColor(Color expected, Color actual, float tolerance = 2.5f / 255);

}  // namespace sg::test
