/*
 * Runs an engine on an offscreen target so that a test can step frames and read pixels back.
 * Pictures go into a temporary folder that the engine takes as generated content, and start()
 * builds the engine with just a pointer pump, the UI and a renderer added. openJson(), frames()
 * and pixel() use that engine, so start() has to come first. Input and the log history outlive
 * each engine, which is why input is reset and the log position is remembered.
 */
#include "tests/unit/render/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/system_registry.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/on_demand_video_device.h"
#include "engine/core/asset_library.h"
#include "tests/unit/support/content_index_writer.h"
#include "engine/reflect/field_traits.h"

namespace sg::test {

namespace {

// Rounds to nearest: 0.2 gives 51 and 0.5 gives 128. Channels must lie in 0 to 1, since the cast
// wraps instead of clamping.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(v * 255)); }

// What the input system does each frame: apply the fed events, then offer a press to the UI.
class PointerPump final : public EngineSystem {
 public:
  void beginFrame() override { Input::current().beginFrame(); }
  void beforeUpdate() override {
    Input& in = Input::current();
    if (in.pointerPressedThisFrame() && in.uiPressHandler()) in.uiPressHandler()(in.pointerPressPosition());
  }
};

}  // namespace

// render_ and ui_ point at systems the engine owns, so they are good only until this reset.
void RenderTest::TearDown() {
  engine_.reset();
  Input::current().reset();
}

void RenderTest::start(int width, int height, std::optional<int> drawEvery, bool prescale) {
  engine_.reset();  // one engine at a time
  Input::current().reset();
  // The index has to list the pictures before the engine is built over the folder.
  test::writeContentIndex(art_.path());
  engine_ = std::make_unique<Engine>(EngineOptions{.contentDir = SG_TEST_DIR "/content",
                                                    .generatedContent = {art_.path()},
                                                    .fixedFrameDelta = 1.0 / 60.0,
                                                    .headless = true,
                                                    .screenWidth = width,
                                                    .screenHeight = height,
                                                    .withSystems = false});
  engine_->addSystem(std::make_unique<PointerPump>());
  ui_ = &engine_->addSystem(std::make_unique<UiSystem>(*engine_));
  std::unique_ptr<VideoDevice> device = createSdlVideo({.headless = true, .width = width, .height = height, .prescale = prescale});
  // Tests whether a value was given, not the value, so 0 still wraps the device.
  if (drawEvery) device = std::make_unique<OnDemandVideoDevice>(std::move(device), *drawEvery);
  render_ = &engine_->addSystem(std::make_unique<RenderSystem>(*engine_, std::move(device)));
  // Taken last, so lines logged during startup stay out of logSince().
  logStart_ = log::history().size();
}

void RenderTest::writePng(const std::string& name, int w, int h, Color left, Color right) {
  std::filesystem::create_directories(art_.path() / "art");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  // The right half takes the odd column: a width of 5 splits into 2 and 3.
  SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
  SDL_FillRect(s, &l, SDL_MapRGBA(s->format, byte(left.r), byte(left.g), byte(left.b), byte(left.a)));
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, byte(right.r), byte(right.g), byte(right.b), byte(right.a)));
  std::string file = (art_.path() / "art" / (name + ".png")).string();
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  // Checked after the surface is freed, because a failed ASSERT returns at once.
  ASSERT_EQ(rc, 0) << IMG_GetError();
  // A picture made while the engine runs is found as a rebuilt one would be.
  test::writeContentIndex(art_.path());
  if (engine_) AssetLibrary::instance().setRoots({art_.path()});
}

// Malformed JSON throws from parse. No frame is run here.
Scene& RenderTest::openJson(const std::string& json) {
  auto scene = engine_->scenes().loader().loadJson(nlohmann::json::parse(json), "scene render_test", "RenderTest", 0);
  engine_->scenes().replaceActive(std::move(scene));
  // The local pointer has been moved from, so the scene is fetched back from the engine.
  return *engine_->scenes().active();
}

// Each frame advances 1/60 s, so 60 make one simulated second; zero or less runs none.
void RenderTest::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->frame();
}

Color RenderTest::pixel(int x, int y) { return render_->readFrame().at(x, y); }

void RenderTest::pointerDown(Vec2 p) { Input::current().feedPointerDown(p); }
void RenderTest::pointerUp(Vec2 p) { Input::current().feedPointerUp(p); }
void RenderTest::tap(Vec2 p) {
  pointerDown(p);
  pointerUp(p);
  frames();
}

std::vector<std::string> RenderTest::logSince() const {
  std::vector<std::string> out;
  const auto& lines = log::history();
  for (std::size_t i = logStart_; i < lines.size(); ++i) out.push_back(lines[i].text);
  return out;
}

// Matches case-sensitively within a single line, so text split over two lines is not found.
bool RenderTest::logged(const std::string& text) const {
  for (const auto& line : logSince())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

::testing::AssertionResult sameColor(Color e, Color a, float tol) {
  // Alpha is not compared. At the default tolerance a channel may be off by 2/255, but 3/255
  // fails.
  bool ok = std::abs(e.r - a.r) <= tol && std::abs(e.g - a.g) <= tol && std::abs(e.b - a.b) <= tol;
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected colour " << FieldTraits<Color>::toText(e) << ", got "
                                       << FieldTraits<Color>::toText(a);
}

}  // namespace sg::test
