// render_system.h — draws every frame: the main camera's background, the sprites of the world
// (by sorting layer, then order in layer, then scene order) with colour, rotation, scale and
// flips, and the particles of every particle system among them; then the screen-space UI,
// canvas by canvas. It owns the video device the engine's options make (a window, or an
// offscreen target when headless), draws only the frames that device wants drawn, and
// loads sprites for the asset library.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/video_device.h"

namespace sg {

class Camera;
class Engine;
class GameObject;
class ParticleSystem;
class SpriteRenderer;

class RenderSystem final : public EngineSystem {
 public:
  // Uses the device of EngineOptions::videoDevice; throws std::logic_error without one.
  explicit RenderSystem(Engine& engine);
  // Uses the given device (tests may pass their own target).
  RenderSystem(Engine& engine, std::unique_ptr<VideoDevice> device);
  ~RenderSystem() override;

  // Draws the frame and shows it, when the device draws this frame.
  void render() override;
  // Short of memory: pictures decoded ahead but not drawn yet are let go of (decoded again when drawn).
  void appLife(AppLife event) override;
  // On a frame that draws, pictures not drawn before start decoding while its starts and
  // updates run (a new scene's all at once).
  void beginFrame() override;
  // Draws the current state into the target without showing it.
  void drawFrame();
  // The current frame as RGBA pixels, drawn afresh so that nothing shown has been lost.
  Pixels readFrame();
  // Writes the current frame as a PNG; false (and a logged error) when it cannot.
  bool captureFrame(const std::filesystem::path& png);
  // Draws only the world sprites of `subjects` and their children (no particles, no UI) over
  // `background`, as the main camera sees them, and reads back `area` of it: a photo of a few
  // objects, whatever else is on screen. Nothing is shown; the next frame is drawn as ever.
  Pixels photograph(const std::vector<GameObject*>& subjects, ScreenRect area, Color background);

  VideoDevice& device() { return *device_; }
  // The running engine's render system, or null.
  static RenderSystem* current();

 private:
  // Every visible sprite and particle system, or only the sprites `only` accepts.
  void drawWorld(const std::function<bool(SpriteRenderer&)>& only = {});
  void drawSprite(const Camera& camera, float unitsPerPixel, SpriteRenderer& sprite);
  void drawParticles(const Camera& camera, float unitsPerPixel, ParticleSystem& particles);
  void drawUi();
  void installSpriteLoader();
  // Asks the device to decode ahead the pictures about to be drawn for the first time.
  void decodeAhead(const std::vector<SpriteRenderer*>& sprites);

  std::unique_ptr<VideoDevice> device_;
  bool reportedNoCamera_ = false;
  bool reportedNoFont_ = false;
  bool firstFrameShown_ = false;
  long aheadForScene_ = 0;  // the scene whose first frame let go of its unused ahead decodes
};

}  // namespace sg
