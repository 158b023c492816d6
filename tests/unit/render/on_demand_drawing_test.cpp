// Headless targets draw only when someone looks: the frame loop skips drawing unless every
// Nth frame is asked for, and a screenshot still draws the very pixels an every-frame
// target shows.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/on_demand_video_device.h"
#include "tests/unit/render/render_fixture.h"

namespace sg::test {
namespace {

// Counts the frames drawn into it; draws nothing itself.
class CountingDevice final : public VideoDevice {
 public:
  explicit CountingDevice(int& cleared) : cleared_(cleared) {}
  void outputSize(int& width, int& height) override { width = 32, height = 24; }
  std::shared_ptr<Sprite> loadSprite(const std::filesystem::path&) override { return std::make_shared<Sprite>(); }
  // The tests take one clear as one drawn frame, so this is the call that counts.
  void clear(Color) override { ++cleared_; }
  void draw(const std::shared_ptr<void>&, const TextureDraw&) override {}
  std::shared_ptr<void> whiteTexture() override { return nullptr; }
  std::shared_ptr<void> dotTexture() override { return nullptr; }
  TextImage text(const std::string&, int, int, TextAlign) override { return {}; }
  void present() override {}
  Pixels readPixels() override { return {32, 24, std::vector<std::uint8_t>(32 * 24 * 4, 0)}; }
  void savePng(const std::filesystem::path&) override {}

 private:
  // Refers to the test's own counter, since the device is handed over to its wrapper and the test
  // keeps no handle to it. The counter has to outlive the device.
  int& cleared_;
};

TEST(OnDemandDrawing, TheFrameLoopDrawsOnlyTheFramesAskedFor) {
  struct Case {
    int drawEvery;
    int drawnOfTwelve;
  };
  // Zero draws nothing in the loop and one draws each frame. With five, twelve frames hold two
  // full fives, 12 / 5 = 2 with the rest dropped; drawing frames 1, 6 and 11 would give three.
  for (Case c : {Case{0, 0}, Case{1, 12}, Case{5, 2}}) {
    SCOPED_TRACE("draw every " + std::to_string(c.drawEvery));
    int cleared = 0;
    Engine engine({.fixedFrameDelta = 1.0 / 60.0, .headless = true, .withSystems = false});
    auto& render = engine.addSystem(std::make_unique<RenderSystem>(
        engine, std::make_unique<OnDemandVideoDevice>(std::make_unique<CountingDevice>(cleared), c.drawEvery)));
    for (int i = 0; i < 12; ++i) engine.frame();
    EXPECT_EQ(cleared, c.drawnOfTwelve);
    render.readFrame();  // someone looks: that frame is drawn whatever the setting
    EXPECT_EQ(cleared, c.drawnOfTwelve + 1);
  }
}

TEST(OnDemandDrawing, RefusesANegativeCountOrNoTarget) {
  int cleared = 0;
  EXPECT_THROW(OnDemandVideoDevice(std::make_unique<CountingDevice>(cleared), -1), std::invalid_argument);
  EXPECT_THROW(OnDemandVideoDevice(nullptr, 0), std::invalid_argument);
}

TEST(OnDemandDrawing, TheRenderSystemNeedsAnInjectedDevice) {
  Engine engine({.headless = true, .withSystems = false});
  // Given the engine alone, the render system has no device to draw into and throws at
  // construction, not at its first frame.
  EXPECT_THROW(RenderSystem{engine}, std::logic_error);
}

class OnDemandPixels : public RenderTest {
 protected:
  // A sprite moving right, a tinted one and a UI bar: what the frame shows after 30 frames.
  Pixels after30Frames(std::optional<int> drawEvery) {
    start(64, 48, drawEvery);
    openJson(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 0.24 } ] },
      { "name": "Mover", "components": [ { "type": "SpriteRenderer", "sprite": "halves" } ] },
      { "name": "Tinted", "position": [0.1, 0.1, 0], "rotation": [0, 0, 30], "components": [
        { "type": "SpriteRenderer", "sprite": "halves", "color": [1, 1, 1, 0.5], "sortingOrder": 2 } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [400, 100] },
                                          { "type": "Image", "filled": true, "fillAmount": 0.4 } ] } ] } ] })");
    GameObject& mover = *engine_->scenes().active()->findByPath("Mover");
    for (int i = 0; i < 30; ++i) {
      // Moved before the frame runs, so that frame already has the new position: x goes from -0.15
      // to 0.14 at i = 29. A target still holding an earlier frame would show the sprite
      // elsewhere.
      mover.transform().setPosition({-0.15f + i * 0.01f, 0, 0});
      frames();
    }
    return render_->readFrame();
  }
};

TEST_F(OnDemandPixels, AScreenshotShowsWhatAnEveryFrameTargetShows) {
  writePng("halves", 20, 20, {1, 0, 0, 1}, {0, 1, 0, 1});
  Pixels everyFrame = after30Frames(std::nullopt);
  // With zero the 30 frames of the loop go undrawn, so the picture comes from the draw that
  // readFrame causes.
  Pixels onDemand = after30Frames(0);
  ASSERT_EQ(everyFrame.width, onDemand.width);
  // Equal to the byte, with no tolerance. The comparison sits inside EXPECT_TRUE so that a failure
  // does not print the pixel vectors.
  EXPECT_TRUE(everyFrame.rgba == onDemand.rgba);
}

}  // namespace
}  // namespace sg::test
