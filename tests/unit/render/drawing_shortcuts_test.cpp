// The software path's shortcuts change no pixel: pictures kept at their on-screen size (also
// as the start of rotated copies, and opaque ones from their first frame, before they have a texture), sprites held at one angle turned once and then copied,
// opaque art copied without blending, pictures whose size or tint changes every frame
// stretched and tinted on the way, faded-out sprites
// skipped and plain rectangles filled draw the same frame as scaling and blending everything
// every frame, to within 3/255 (run-length encoded blending rounds up to 2/255 differently
// from SDL's plain blend, and a see-through pixel both tinted and faded up to 3/255).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.h"
#include "tests/unit/render/render_fixture.h"

namespace sg::test {
namespace {

class DrawingShortcuts : public RenderTest {
 protected:
  void SetUp() override {
    writePng("opaque", 40, 30, {1, 0.5f, 0, 1}, {0, 0.4f, 1, 1});
    writePng("glass", 24, 24, {1, 1, 1, 0.5f}, {0, 1, 0, 0.25f});
    // Held pictures of their own, as a tool and its splash are.
    writePng("tool", 30, 20, {0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.3f, 0.9f, 0.6f});
    writePng("splash", 22, 26, {0.3f, 0.7f, 1, 0.8f}, {1, 1, 1, 0.35f});
  }
  // Scaled up and down, tinted, faded, half off the edge, growing every frame, held at an
  // angle (a tool and its splash, one half off the edge), turning every frame, and tinted
  // and fading every frame.
  Pixels frameAfter(bool prescale, int frameCount) {
    start(96, 64, std::nullopt, prescale);
    openJson(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 0.32 } ] },
      { "name": "Backdrop", "scale": [2.7, 2.3, 1], "components": [ { "type": "SpriteRenderer", "sprite": "opaque" } ] },
      { "name": "Half", "position": [-0.45, 0.2, 0], "scale": [1.37, 0.8, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "opaque", "sortingOrder": 1 } ] },
      { "name": "Tinted", "position": [0.2, -0.1, 0], "scale": [0.6, 0.6, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "opaque", "color": [0.5, 1, 0.8, 1], "sortingOrder": 2 } ] },
      { "name": "Faded", "position": [0.1, 0.1, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "opaque", "color": [1, 1, 1, 0.4], "sortingOrder": 3 } ] },
      { "name": "Gone", "components": [ { "type": "SpriteRenderer", "sprite": "opaque", "color": [1, 1, 1, 0], "sortingOrder": 4 } ] },
      { "name": "Glass", "position": [0.3, 0.15, 0], "scale": [1.9, 1.6, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "glass", "sortingOrder": 5 } ] },
      { "name": "Held", "position": [-0.1, 0.05, 0], "rotation": [0, 0, 10], "scale": [1.3, 1.1, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "tool", "color": [1, 0.8, 0.8, 0.9], "sortingOrder": 7 } ] },
      { "name": "Flipped", "position": [0.35, -0.2, 0], "rotation": [0, 0, -30], "scale": [0.8, 0.8, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "opaque", "flipX": true, "sortingOrder": 8 } ] },
      { "name": "Splash", "position": [0.05, 0.12, 0], "rotation": [0, 0, 30], "scale": [1.45, 0.9, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "splash", "color": [0.6, 0.8, 1, 0.7], "flipY": true, "sortingOrder": 9 } ] },
      { "name": "Leaving", "position": [0.47, 0.28, 0], "rotation": [0, 0, 10], "scale": [1.2, 1.2, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "tool", "sortingOrder": 10 } ] },
      { "name": "Turning", "position": [-0.3, 0.1, 0], "scale": [0.9, 0.7, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "splash", "color": [1, 1, 0.6, 1], "sortingOrder": 11 } ] },
      { "name": "Growing", "position": [-0.2, -0.15, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "glass", "sortingOrder": 6 } ] },
      { "name": "Fading", "position": [0.25, -0.05, 0], "scale": [1.2, 0.9, 1], "components": [
        { "type": "SpriteRenderer", "sprite": "tool", "color": [0.55, 0.6, 0.85, 1], "sortingOrder": 12 } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Plain", "components": [ { "type": "RectTransform", "anchoredPosition": [-300, 100], "sizeDelta": [500, 300] },
                                            { "type": "Image", "color": [0.9, 0.3, 0.6, 1] } ] },
        { "name": "Veil", "components": [ { "type": "RectTransform", "anchoredPosition": [200, -80], "sizeDelta": [700, 260] },
                                           { "type": "Image", "color": [0.2, 0.8, 0.4, 0.45] } ] },
        { "name": "Bar", "components": [ { "type": "RectTransform", "anchoredPosition": [0, -350], "sizeDelta": [900, 120] },
                                          { "type": "Image", "filled": true, "fillAmount": 0.37 } ] } ] } ] })");
    GameObject& growing = *engine_->scenes().active()->findByPath("Growing");
    GameObject& turning = *engine_->scenes().active()->findByPath("Turning");
    auto& fading = *engine_->scenes().active()->findByPath("Fading")->getComponent<SpriteRenderer>();
    for (int i = 0; i < frameCount; ++i) {
      growing.transform().setLocalScale({1 + 0.13f * i, 1 + 0.13f * i, 1});
      turning.transform().setLocalEulerAngles({0, 0, 20.0f + 17 * i});
      fading.color.a = 0.9f - 0.15f * i;
      frames();  // copies at a size are made once the size holds
    }
    return render_->readFrame();
  }
};

// The first frame too (drawn before any other): pictures drawn for the first time have no
// texture yet on the software
// path, and each way of drawing must still find one or a copy.
TEST_F(DrawingShortcuts, DrawTheSamePixelsAsScalingEveryFrame) {
  constexpr float kTolerance = 3.5f / 255;
  for (int frameCount : {0, 4, 6}) {
    SCOPED_TRACE("after " + std::to_string(frameCount) + " frames");
    Pixels everyFrame = frameAfter(false, frameCount);
    Pixels shortcut = frameAfter(true, frameCount);
    ASSERT_EQ(everyFrame.rgba.size(), shortcut.rgba.size());
    int differing = 0;
    for (int y = 0; y < everyFrame.height; ++y)
      for (int x = 0; x < everyFrame.width; ++x)
        if (!sameColor(everyFrame.at(x, y), shortcut.at(x, y), kTolerance) && ++differing <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << ": "
                        << sameColor(everyFrame.at(x, y), shortcut.at(x, y), kTolerance).message();
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace sg::test
