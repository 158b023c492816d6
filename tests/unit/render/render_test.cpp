// World drawing read back from a small offscreen target: sorting, placement, colour, flips
// and rotation, the camera's background, and screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/asset_library.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/unit/render/render_fixture.h"

namespace sg::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};
// Must match backgroundColor in scene(), since tests compare empty pixels with it.
constexpr Color kSky{0.2f, 0.4f, 0.6f, 1};

// 64x48 target; orthographicSize 0.24 makes one pixel 0.01 units, so a 20 px sprite at 100
// pixels per unit covers 20 screen pixels and the world origin is pixel (32, 24).
std::string scene(const std::string& objects) {
  // The camera is the first array element, so `objects` must be empty or begin with a comma, as
  // the text from sprite() does. orthographicSize is half the view height, so the 48 rows cover
  // 0.48 units.
  return R"({ "objects": [ { "name": "Cam", "tag": "MainCamera", "components": [
             { "type": "Camera", "orthographicSize": 0.24, "backgroundColor": [0.2, 0.4, 0.6, 1] } ] } )" +
         objects + "] }";
}

// `extra` lands inside the SpriteRenderer and `pose` beside the object's name; each must be empty
// or start with its own comma.
std::string sprite(const std::string& name, const std::string& png, const std::string& extra, const std::string& pose = "") {
  return R"(, { "name": ")" + name + "\"" + pose + R"(, "components": [ { "type": "SpriteRenderer", "sprite": ")" + png +
         "\"" + extra + " } ] }";
}

class WorldDrawing : public RenderTest {
 protected:
  void SetUp() override {
    writePng("red", 20, 20, kRed);
    writePng("blue", 20, 20, kBlue);
    writePng("halves", 20, 20, kRed, kGreen);  // red left, green right
    writePng("white", 20, 20, kWhite);
    start(64, 48);
  }
};

// Both sprites sit at the origin, so the centre pixel shows whichever was drawn last.
TEST_F(WorldDrawing, OverlapsResolveByLayerThenOrderThenSceneOrder) {
  struct Case {
    const char* what;
    std::string first, second;  // extra fields of the red sprite (first in scene) and the blue one
    Color top;
    const char* codeLayer = nullptr;  // set on the red sprite after loading
  };
  // In the layer case red has order 0 in Foreground and blue has order 50 in Default, and red
  // still wins: the order counts only between sprites of the same layer.
  const Case cases[] = {
      {"equal: later in the scene on top", "", "", kBlue},
      {"higher order in layer wins", R"(, "sortingOrder": 1)", "", kRed},
      {"order does not beat the layer", R"(, "sortingLayerName": "Foreground")", R"(, "sortingOrder": 50)", kRed},
      {"background under default", R"(, "sortingLayerName": "Background", "sortingOrder": 9)", R"(, "sortingOrder": -9)", kBlue},
      // Scenes may only name known layers; code may still set another, which sorts after Default.
      {"unknown layer after Default", "", R"(, "sortingOrder": 99)", kRed, "Suds"},
      {"unknown layer before Drag_Layer", "", R"(, "sortingLayerName": "Drag_Layer")", kBlue, "Suds"},
      {"a disabled sprite draws nothing", "", R"(, "enabled": false)", kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& s = openJson(scene(sprite("A", "red", c.first) + sprite("B", "blue", c.second)));
    if (c.codeLayer) s.findByPath("A")->getComponent<SpriteRenderer>()->sortingLayerName = c.codeLayer;
    EXPECT_TRUE(sameColor(c.top, pixel(32, 24)));
    // A sprite at the origin covers columns 22 to 41 and rows 14 to 33, so (5, 5) lies outside
    // both.
    EXPECT_TRUE(sameColor(kSky, pixel(5, 5)));  // the camera's background around them
  }
}

// Columns 26 and 38 lie 6 px either side of the centre, one in each half of the picture, so
// swapping the halves changes the colour seen there.
TEST_F(WorldDrawing, TransformPlacesScalesTurnsAndFlipsTheSprite) {
  struct Case {
    const char* what;
    std::string extra, pose;
    int x, y;  // a pixel to look at
    Color seen;
  };
  // The edge cases look close to the expected border. Scale 2 gives 40 px, columns 12 to 51, so 13
  // is red and 10 is sky. A size of 0.4 by 0.1 units is 40 by 10 px, rows 19 to 28, so 22 is red
  // and 18 is sky. Moving up by 0.15 centres the sprite on row 9, which still covers row 12.
  const Case cases[] = {
      {"at the origin, red half left", "", "", 26, 24, kRed},
      {"at the origin, green half right", "", "", 38, 24, kGreen},
      {"flipX swaps the halves", R"(, "flipX": true)", "", 26, 24, kGreen},
      {"negative x scale flips too", "", R"(, "scale": [-1, 1])", 38, 24, kRed},
      {"half a turn swaps the halves", "", R"(, "rotation": [0, 0, 180])", 26, 24, kGreen},
      {"moved 0.15 right: left edge at x 37", "", R"(, "position": [0.15, 0])", 38, 24, kRed},
      {"moved 0.15 right: nothing at the old place", "", R"(, "position": [0.15, 0])", 25, 24, kSky},
      {"y up in the world is up on screen", "", R"(, "position": [0, 0.15])", 26, 12, kRed},
      {"scale 2 reaches 20 px out", "", R"(, "scale": [2, 2])", 13, 24, kRed},
      {"scale 2: not 22 px out", "", R"(, "scale": [2, 2])", 10, 24, kSky},
      {"size overrides the picture's", R"(, "size": [0.4, 0.1])", "", 13, 22, kRed},
      {"size: thin in y", R"(, "size": [0.4, 0.1])", "", 13, 18, kSky},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openJson(scene(sprite("S", "halves", c.extra, c.pose)));
    EXPECT_TRUE(sameColor(c.seen, pixel(c.x, c.y)));
  }
}

TEST_F(WorldDrawing, ColourTintsAndAlphaBlendsOverWhatIsBehind) {
  // White times the tint is red, and at alpha 0.5 it mixes evenly with the blue drawn before it:
  // half red plus half blue gives (0.5, 0, 0.5). The tolerance is a little wider than the default
  // to allow for rounding in the blend.
  openJson(scene(sprite("Back", "blue", "") + sprite("Tint", "white", R"(, "color": [1, 0, 0, 0.5])")));
  EXPECT_TRUE(sameColor({0.5f, 0, 0.5f, 1}, pixel(32, 24), 3.0f / 255));
}

TEST_F(WorldDrawing, WithoutACameraTheWorldIsNotDrawnAndThatIsSaidOnce) {
  openJson(R"({ "objects": [ { "name": "S", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ] } ] })");
  // Several frames run so that a message repeated on each of them would be counted more than once.
  frames(3);
  EXPECT_TRUE(sameColor({0, 0, 0, 1}, pixel(32, 24)));
  int said = 0;
  // The comparison adds 1 for a matching line and 0 for any other.
  for (const auto& line : logSince()) said += line.find("no active camera") != std::string::npos;
  EXPECT_EQ(said, 1);
}

TEST_F(WorldDrawing, ParticlesDrawAsTintedDotsSortedWithTheSprites) {
  // The component list is left open so that `look` can add a ParticleRenderer; the closing
  // brackets are added where the scene is built. With playOnAwake off and speed 0, the one
  // particle comes from emit(1) and stays at the origin.
  const std::string emitter = R"(, { "name": "Puff", "components": [
      { "type": "ParticleSystem", "playOnAwake": false, "startSpeed": 0, "startSize": 0.1, "startColor": [0, 1, 0, 1] } )";
  struct Case {
    const char* what;
    std::string look;  // a ParticleRenderer, or nothing
    Color centre;
  };
  // Order -1 puts the particle under the red sprite, whose order is 0. The white sprite multiplied
  // by the green startColor looks the same as the green dot.
  const Case cases[] = {
      {"a green dot over the earlier sprite", "", kGreen},
      {"behind a sprite of a higher order", R"(, { "type": "ParticleRenderer", "sortingOrder": -1 })", kRed},
      {"a named sprite instead of the dot", R"(, { "type": "ParticleRenderer", "sprite": "white" })", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openJson(scene(sprite("Under", "red", "") + emitter + c.look + " ] }"));
    engine_->scenes().active()->findByPath("Puff")->getComponent<ParticleSystem>()->emit(1);
    EXPECT_TRUE(sameColor(c.centre, pixel(32, 24)));
    // A startSize of 0.1 is 10 px, columns 27 to 36, so column 24 shows the sprite underneath.
    EXPECT_TRUE(sameColor(kRed, pixel(24, 24)));  // a 10 px particle leaves the sprite's edge alone
  }
}

// Short of memory mid-scene: what the scene shows is held and draws the same; a picture let go
// of (nothing held it) draws again from its file when a sprite next asks for it.
TEST_F(WorldDrawing, LowMemoryLeavesTheFrameAsItWasAndLetGoPicturesComeBack) {
  Scene& s = openJson(scene(sprite("A", "halves", "") + sprite("B", "blue", R"(, "sortingOrder": 1)")));
  AssetLibrary::instance().load("sprite", "red");  // loaded once, held by nothing now
  frames(2);
  Pixels before = render_->readFrame();
  engine_->app().lifeEvent(AppLife::LowMemory);
  frames(2);
  EXPECT_EQ(render_->readFrame().rgba, before.rgba);
  s.findByPath("B")->getComponent<SpriteRenderer>()->sprite = AssetRef<Sprite>("red");
  frames(2);
  EXPECT_TRUE(sameColor(kBlue, before.at(32, 24)));
  EXPECT_TRUE(sameColor(kRed, pixel(32, 24)));
}

TEST_F(WorldDrawing, CaptureWritesThePixelsOfTheCurrentFrame) {
  openJson(scene(sprite("S", "halves", "")));
  frames();
  // Nothing has made the `shots` folder yet, so captureFrame has to create it.
  auto file = art_.path() / "shots" / "frame.png";
  ASSERT_TRUE(render_->captureFrame(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The PNG may load in another pixel layout. RGBA32 fixes the bytes in the order R, G, B, A,
  // which the indexing below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 64);
  EXPECT_EQ(rgba->h, 48);
  Pixels frame = render_->readFrame();
  // One point in each half of the sprite and one on the background.
  for (auto [x, y] : {std::pair{26, 24}, {38, 24}, {2, 2}}) {
    // pitch is the length of a row in bytes and may include padding, so rows are stepped by it and
    // not by w * 4.
    auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    EXPECT_TRUE(sameColor(frame.at(x, y), {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1})) << x << "," << y;
    EXPECT_EQ(p[3], 255);
  }
  SDL_FreeSurface(rgba);
  // A file stands where the folder would have to be.
  EXPECT_FALSE(render_->captureFrame(art_.path() / "art" / "red.png" / "x.png"));
  EXPECT_TRUE(logged("screenshot failed"));
}

TEST(PixelsTest, ReadingOutsideTheFrameIsAnError) {
  // 2 x 2 pixels of 4 bytes each make the 16 bytes.
  Pixels p{2, 2, std::vector<std::uint8_t>(16, 0)};
  EXPECT_NO_THROW(p.at(1, 1));
  // (2, 0) would still index inside the buffer, at the first pixel of row 1, so x has to be
  // checked by itself.
  EXPECT_THROW(p.at(2, 0), std::out_of_range);
  EXPECT_THROW(p.at(0, -1), std::out_of_range);
}

}  // namespace
}  // namespace sg::test
