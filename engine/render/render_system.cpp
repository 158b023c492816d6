/*
 * Draws the game through a VideoDevice: the world's sprites and particles as the main camera sees
 * them, then the UI canvases on top. render() is the per-frame path and draws only when the device
 * wants that frame, while readFrame and captureFrame always draw afresh, and photograph draws
 * chosen objects alone. They share one target, so each drawing path clears it first. The system
 * also gives the asset library its sprite loaders, which hold a plain pointer to the device and
 * are therefore removed before it is destroyed.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/asset_library.h"
#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/log/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/picture_ops.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace sg {

namespace {

// The system built last; not owned. The constructor sets it and the destructor clears it.
RenderSystem* gCurrent = nullptr;

// Multiplies channel by channel, alpha included, so a tint can darken and fade in one step.
Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// How a button shows its state on its own image.
constexpr Color kPressedTint{0.8f, 0.8f, 0.8f, 1};
constexpr Color kNotInteractableTint{0.75f, 0.75f, 0.75f, 0.6f};

std::unique_ptr<VideoDevice> injectedDevice(const EngineOptions& o) {
  if (!o.videoDevice) throw std::logic_error("the render system has no video device: set EngineOptions::videoDevice");
  return o.videoDevice();
}

// Places a w x h box so that its pivot lands on pivotPx. The fraction counts up from the bottom
// while screen y runs down, hence 1 - y: a 40x20 box with pivot (0.5, 0) at (100, 100) gets its
// top-left corner at (80, 80).
ScreenRect pivotFrame(Vec2 pivotPx, Vec2 pivotFraction, float w, float h) {
  return {pivotPx.x - pivotFraction.x * w, pivotPx.y - (1 - pivotFraction.y) * h, w, h};
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : RenderSystem(engine, injectedDevice(engine.options())) {}

// The device is checked before gCurrent is set, so a failed construction leaves the current system
// in place.
RenderSystem::RenderSystem(Engine&, std::unique_ptr<VideoDevice> device) : device_(std::move(device)) {
  if (!device_) throw std::logic_error("the render system needs a video device");
  gCurrent = this;
  installSpriteLoader();
}

RenderSystem::~RenderSystem() {
  AssetLibrary::instance().setLoader("sprite", {});
  AssetLibrary::instance().setAhead("sprite", {});
  // A system built later may have taken the place; then it stays current.
  if (gCurrent == this) gCurrent = nullptr;
}

RenderSystem* RenderSystem::current() { return gCurrent; }

// The lambdas capture the raw device pointer, not this, so they are valid only as long as device_
// lives.
void RenderSystem::installSpriteLoader() {
  VideoDevice* device = device_.get();
  AssetLibrary::instance().setLoader(
      "sprite", [device](const std::filesystem::path& png) -> std::shared_ptr<void> { return device->loadSprite(png); });
  AssetLibrary::instance().setAhead("sprite", [device](const std::filesystem::path& png) { device->decodeAhead(png); });
}

void RenderSystem::appLife(AppLife event) {
  // Drops pictures decoded ahead of use to give memory back.
  if (event == AppLife::LowMemory) device_->forgetAhead();
}

void RenderSystem::render() {
  // The camera and the UI follow the target's size on frames that are not drawn too.
  device_->outputSize(Screen::current().width, Screen::current().height);
  // Skipping a frame leaves out both drawing and present; the size above and the release below
  // still happen.
  if (device_->drawsFrame(Time::current().frameCount)) {
    drawFrame();
    device_->present();
    if (!firstFrameShown_) {  // startup timing and people reading the log both look for this
      firstFrameShown_ = true;
      const Screen& s = Screen::current();
      log::info("first frame drawn: " + std::to_string(s.width) + "x" + std::to_string(s.height));
    }
  }
  // Pictures decoded ahead that a scene's first frame did not draw after all are let go: they
  // may never show, and decode again, ahead, on the frame they first do.
  if (long opened = Engine::get().scenes().scenesOpened(); opened != aheadForScene_) {
    aheadForScene_ = opened;
    device_->forgetAhead();
  }
}

// Starts decoding the pictures of visible sprites on frames that will be drawn. Their order here
// is the world's, not the drawing order; drawWorld asks again with the sorted list.
void RenderSystem::beginFrame() {
  if (!device_->drawsFrame(Time::current().frameCount)) return;
  std::vector<SpriteRenderer*> shown;
  for (const auto& e : Engine::get().world().entriesOf<SpriteRenderer>())
    if (auto* sr = static_cast<SpriteRenderer*>(e.component); sr && sr->isActiveAndEnabled() && sr->color.a > 0)
      shown.push_back(sr);
  decodeAhead(shown);
}

void RenderSystem::decodeAhead(const std::vector<SpriteRenderer*>& sprites) {
  // Pictures drawn for the first time decode side by side: the world's in the order given,
  // then the interface's, which meanwhile waits for the world to be drawn.
  auto ahead = [](const AssetRef<Sprite>& sprite) {
    // Pictures already loaded and fields naming no sprite are passed over, so repeated calls ask
    // only for what is still to come.
    if (!sprite.loaded() && !sprite.empty()) AssetLibrary::instance().loadAhead(Sprite::kAssetKind, sprite.name());
  };
  for (SpriteRenderer* sr : sprites) ahead(sr->sprite);
  for (const auto& e : Engine::get().world().entriesOf<Image>())
    if (auto* img = static_cast<Image*>(e.component); img && img->isActiveAndEnabled()) ahead(img->sprite);
}

// Reads the size itself because readFrame and captureFrame come here without going through
// render(). The world goes first: it clears the target, and would wipe out a UI drawn before it.
void RenderSystem::drawFrame() {
  Screen& screen = Screen::current();
  device_->outputSize(screen.width, screen.height);
  drawWorld();
  drawUi();
}

// Without a filter this clears the target and draws sprites and particles. With one, the caller
// must have cleared already, and only the sprites it accepts are drawn, with no particles.
void RenderSystem::drawWorld(const std::function<bool(SpriteRenderer&)>& only) {
  Camera* camera = Camera::main();
  if (!only) device_->clear(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
  if (!camera) {
    // Logged once per loss of the camera, not every frame; the flag resets as soon as a camera is
    // found again.
    if (!reportedNoCamera_) log::error("nothing of the world is drawn: the scene has no active camera");
    reportedNoCamera_ = true;
    return;
  }
  reportedNoCamera_ = false;

  // Sprites and particle systems sort together; equal keys keep scene order.
  struct Item {
    int layer, order;
    std::uint64_t sceneOrder;
    SpriteRenderer* sprite;
    ParticleSystem* particles;
  };
  std::vector<Item> items;
  World& world = Engine::get().world();
  for (const auto& e : world.entriesOf<SpriteRenderer>()) {
    auto* sr = static_cast<SpriteRenderer*>(e.component);
    if (sr && sr->isActiveAndEnabled() && sr->color.a > 0 && (!only || only(*sr)))  // faded out: nothing shows
      items.push_back({sortingLayerRank(sr->sortingLayerName), sr->sortingOrder, e.order, sr, nullptr});
  }
  for (const auto& e : world.entriesOf<ParticleSystem>()) {
    if (only) break;
    auto* ps = static_cast<ParticleSystem*>(e.component);
    if (!ps || !ps->isActiveAndEnabled() || ps->particles().empty()) continue;
    auto* look = ps->gameObject().getComponent<ParticleRenderer>();
    // Particles without a ParticleRenderer sort in the "Default" layer at order 0.
    items.push_back({sortingLayerRank(look ? look->sortingLayerName : "Default"), look ? look->sortingOrder : 0, e.order,
                     nullptr, ps});
  }
  // std::sort does not keep the order of equal items, so the scene order is compared explicitly;
  // otherwise overlapping sprites could swap places.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sceneOrder < b.sceneOrder;
  });

  std::vector<SpriteRenderer*> drawn;
  for (const Item& item : items)
    if (item.sprite) drawn.push_back(item.sprite);
  // Asked in drawing order, so the picture needed first is also requested first.
  decodeAhead(drawn);

  float upp = camera->unitsPerPixel();
  for (const Item& item : items) {
    if (item.sprite) drawSprite(*camera, upp, *item.sprite);
    else drawParticles(*camera, upp, *item.particles);
  }
}

// Turns world units into pixels by dividing by upp: size 2 at scale -1.5 and 0.02 units per pixel
// is 150 pixels wide. The sign of the scale shows up as a flip instead.
void RenderSystem::drawSprite(const Camera& camera, float upp, SpriteRenderer& sr) {
  std::shared_ptr<Sprite> sprite = sr.sprite.get();
  if (!sprite) return;  // a missing sprite was logged when it failed to load
  Transform& t = sr.transform();
  Vec3 scale = t.lossyScale();
  // The renderer's own size counts only when both sides are positive; otherwise the sprite's
  // natural size is used.
  Vec2 size = (sr.size.x > 0 && sr.size.y > 0) ? sr.size : sprite->worldSize();
  float w = size.x * std::abs(scale.x) / upp, h = size.y * std::abs(scale.y) / upp;
  Vec2 at = camera.worldToScreen(t.position()).xy();
  TextureDraw q;
  q.dest = pivotFrame(at, sprite->pivot, w, h);
  // The turning point is measured from the top-left corner of dest, so it lies on the same spot
  // pivotFrame placed at the object's position.
  q.pivot = {sprite->pivot.x * w, (1 - sprite->pivot.y) * h};
  q.angleDeg = -t.eulerAngles().z;  // counter-clockwise in the world is clockwise on screen
  // A flip flag and a negative scale cancel each other out.
  q.flipX = sr.flipX != (scale.x < 0);
  q.flipY = sr.flipY != (scale.y < 0);
  q.color = sr.color;
  device_->draw(sprite->texture, q);
}

void RenderSystem::drawParticles(const Camera& camera, float upp, ParticleSystem& ps) {
  std::shared_ptr<void> texture;
  auto* look = ps.gameObject().getComponent<ParticleRenderer>();
  if (look && !look->sprite.empty()) {
    auto sprite = look->sprite.get();
    // A named sprite that cannot be had draws nothing; the dot stands in only when no sprite is
    // named.
    if (!sprite) return;
    texture = sprite->texture;
  } else {
    texture = device_->dotTexture();
  }
  for (const Particle& p : ps.particles()) {
    // Each particle is a square centred on its position, whatever the sprite's shape or pivot:
    // size 0.5 at 0.01 units per pixel is 50 pixels.
    float d = p.size / upp;
    Vec2 at = camera.worldToScreen(Vec3(ps.worldPosition(p))).xy();
    TextureDraw q;
    q.dest = {at.x - d / 2, at.y - d / 2, d, d};
    q.pivot = {d / 2, d / 2};
    q.angleDeg = -p.rotation;
    q.color = p.color;
    device_->draw(texture, q);
  }
}

void RenderSystem::drawUi() {
  for (Canvas* canvas : canvasesInDrawOrder()) {
    forEachUiObject(
        *canvas,
        [&](GameObject& o, const UiNode& n) {
          TextureDraw q;
          q.dest = n.rect;
          q.angleDeg = n.angleDeg;
          // Image and text both start from this quad and turn about the same pivot point.
          q.pivot = {n.pivot.x * n.rect.w, (1 - n.pivot.y) * n.rect.h};

          if (auto* img = o.getComponent<Image>(); img && img->enabled()) {
            std::shared_ptr<void> texture;
            // An image without a sprite becomes a plain rectangle in its colour; one whose sprite
            // fails to load leaves texture null and is not drawn.
            if (img->sprite.empty()) texture = device_->whiteTexture();
            else if (auto sprite = img->sprite.get()) texture = sprite->texture;
            Color tint{1, 1, 1, 1};
            if (auto* b = o.getComponent<Button>(); b && b->enabled()) {
              // Not being interactable wins over being pressed.
              if (!b->interactable) tint = kNotInteractableTint;
              else if (b->pressed()) tint = kPressedTint;
            }
            TextureDraw iq = q;
            iq.color = img->color * tint;
            if (img->filled) {  // the bar fills from the left
              float f = std::clamp(img->fillAmount, 0.0f, 1.0f);
              // Target and source shrink together, so the picture is cut off rather than squashed:
              // at 0.25 a 200 pixel bar shows its left quarter, 50 pixels wide. The left edge
              // stays, so the pivot still fits.
              iq.dest.w *= f;
              iq.source.w = f;
            }
            if (texture) device_->draw(texture, iq);
          }

          if (auto* text = o.getComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            int px = static_cast<int>(std::lround(text->fontSize * n.scale.y));
            // The alignment value counts row by row through a 3x3 grid: 5 gives column 2 and row
            // 1, right and middle.
            int column = static_cast<int>(text->alignment) % 3, row = static_cast<int>(text->alignment) / 3;
            TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
            TextImage image;
            try {
              image = device_->text(text->text, px, text->wrap ? static_cast<int>(n.rect.w) : 0, align);
            } catch (const std::exception& e) {
              // Reported once for this system's lifetime. The return leaves only this object's
              // callback, and its image has been drawn by then.
              if (!reportedNoFont_) log::error(std::string("texts are not drawn: ") + e.what());
              reportedNoFont_ = true;
              return;
            }
            if (!image.texture) return;
            TextureDraw tq = q;
            float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
            // Column and row share out the spare room in halves: 60 pixels of text in a 100 pixel
            // box start at 0, 20 or 40.
            tq.dest = {n.rect.x + (n.rect.w - w) * column * 0.5f, n.rect.y + (n.rect.h - h) * row * 0.5f, w, h};
            Vec2 pivot = n.pivotPoint();
            // The text quad has its own corner, so the pivot is measured again from there; a
            // turned text then stays aligned with its box.
            tq.pivot = {pivot.x - tq.dest.x, pivot.y - tq.dest.y};
            tq.color = text->color;
            device_->draw(image.texture, tq);
          }
        },
        /*pressedLook=*/true);
  }
}

Pixels RenderSystem::readFrame() {
  drawFrame();
  return device_->readPixels();
}

// Exceptions from creating the folder, drawing or saving end here as a log line and false, so a
// failed screenshot does not stop the caller.
bool RenderSystem::captureFrame(const std::filesystem::path& png) {
  try {
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path());
    drawFrame();
    device_->savePng(png);
    log::info("screenshot written: " + png.string());
    return true;
  } catch (const std::exception& e) {
    log::error(std::string("screenshot failed: ") + e.what());
    return false;
  }
}

// Draws the subjects and the sprites below them on a plain background and returns the part inside
// area, in screen pixels. It overwrites the target's contents. Null subjects are skipped; with no
// subjects or no active camera only the background is seen.
Pixels RenderSystem::photograph(const std::vector<GameObject*>& subjects, ScreenRect area, Color background) {
  Screen& screen = Screen::current();
  device_->outputSize(screen.width, screen.height);
  device_->clear(background);
  drawWorld([&](SpriteRenderer& sr) {
    for (GameObject* s : subjects)
      if (s && (&sr.gameObject() == s || sr.transform().isChildOf(s->transform()))) return true;
    return false;
  });
  return cropped(device_->readPixels(), area);
}

SG_ENGINE_SYSTEM(RenderSystem, 500);

}  // namespace sg
