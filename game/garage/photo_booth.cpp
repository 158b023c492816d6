/*
 * Takes a vehicle's picture and plays the little show around it. TakePhoto marks the vehicle
 * finished, starts the shutter sound, the flash and a short swell of the vehicle, then renders it
 * with the backdrop and saves the pixels. After a successful save showPrint loads the photo from
 * the album and flies it into the album icon through a chain of tweens. A failure before that
 * leaves lastSaved false and skips the print.
 */
#include "game/garage/photo_booth.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/garage/garage_keys.h"
#include "game/garage/photo_album.h"

namespace sg {

SG_REFLECT(PhotoBooth) {
  t.field("backdrop", &PhotoBooth::backdrop).required();
  t.field("flash", &PhotoBooth::flash).required();
  t.field("print", &PhotoBooth::print).required();
  t.field("album", &PhotoBooth::album).required();
  t.field("margin", &PhotoBooth::margin).within(0, 10);
  t.property<std::string>("lastVehicle", [](const PhotoBooth& p) { return p.lastVehicle(); });
  t.property<bool>("lastSaved", [](const PhotoBooth& p) { return p.lastSaved(); });
}

namespace {

// 360 / 240 = 1.5; without the cast the division would be in integers and give 1.
constexpr float kAspect = static_cast<float>(garage::kPhotoWidth) / garage::kPhotoHeight;
constexpr Color kStudio{0.93f, 0.96f, 1.0f, 1.0f};

// What the child sees of the vehicle: every picture of it that shows.
std::optional<Bounds2D> shownBox(GameObject& vehicle) {
  std::optional<Bounds2D> box;
  for (SpriteRenderer* sr : vehicle.getComponentsInChildren<SpriteRenderer>()) {
    // A disabled or fully transparent sprite would widen the frame around something nobody sees.
    if (!sr->enabled() || sr->color.a <= 0) continue;
    if (auto b = sr->worldBox()) {
      // Starting from the first sprite's box, not from an empty one at the origin, keeps the
      // origin out of the frame.
      if (!box) box = *b;
      box->encapsulate(b->min);
      box->encapsulate(b->max);
    }
  }
  return box;
}

}  // namespace

void PhotoBooth::TakePhoto(GameObject& vehicle) {
  const std::string name = vehicle.name();
  lastVehicle_ = name;
  // Cleared before the checks, so each early return below leaves this vehicle as not saved.
  lastSaved_ = false;
  if (!garage::isVehicleName(name)) {
    log::error("garage: no photo of `" + name + "`: that is not a vehicle's name");
    return;
  }
  Engine& engine = Engine::get();
  // Finished first: a refused photo must never cost the vehicle its place in the garage.
  if (engine.hasStore()) garage::markFinished(engine.store(), name);

  SoundManager::current().PlayEffectNamed("shutter");
  if (auto* f = flash->getComponent<SpriteRenderer>()) {
    f->color.a = 0.95f;
    tween::fade(*f, 0, 0.5f);
  }
  Transform& pose = vehicle.transform();
  // The size to return to is read before the swell starts, and copied into the callback because
  // that runs after this function has returned.
  const Vec3 size = pose.localScale();
  tween::scale(pose, Vec3{size.x * 1.06f, size.y * 1.06f, size.z}, 0.12f).onComplete([&pose, size] {
    tween::scale(pose, size, 0.18f);
  }, this);

  RenderSystem* render = RenderSystem::current();
  Camera* camera = Camera::main();
  auto box = shownBox(vehicle);
  if (!render || !camera || !box) {
    log::error("garage: no photo of " + name + ": nothing to take it with");
    return;
  }
  // A 3:2 frame round the vehicle, the backdrop filling it.
  Vec2 c = box->center(), s = box->size() + Vec2{2 * margin, 2 * margin};
  // Only the side that is too short grows, so nothing is cut off. With the default margin a 4 x 2
  // vehicle needs 4.9 x 2.9, wider than 3:2, and gets 4.9 x 3.27; a 2 x 2 one needs 2.9 x 2.9 and
  // gets 4.35 x 2.9.
  s = s.x / s.y < kAspect ? Vec2{s.y * kAspect, s.y} : Vec2{s.x, s.x / kAspect};
  Bounds2D frame{c - s * 0.5f, c + s * 0.5f};
  backdrop->transform().setPosition({c.x, c.y, 0});
  if (auto* b = backdrop->getComponent<SpriteRenderer>()) b->size = s;
  // Active just for the shot: photograph returns the finished pixels, so the backdrop can be
  // hidden again at once.
  backdrop->setActive(true);
  Pixels picture = render->photograph({backdrop.get(), &vehicle}, camera->boxOnScreen(frame), kStudio);
  backdrop->setActive(false);

  if (auto why = garage::savePhoto(name, picture)) {
    log::error("garage: the photo of " + name + " was not saved (" + *why + "); the round goes on");
    return;
  }
  // Set before the print, so it tells about the file even when the print cannot be shown.
  lastSaved_ = true;
  showPrint(name);
}

void PhotoBooth::showPrint(const std::string& name) {
  Transform* inside = print->transform().find("Photo");
  auto* picture = inside ? inside->gameObject().getComponent<SpriteRenderer>() : nullptr;
  auto photo = garage::loadPhoto(name);
  // Without a picture to fill or a photo to put in it, the print stays inactive and the album does
  // not bounce.
  if (!picture || !photo) return;
  picture->sprite = AssetRef<Sprite>("photos/" + name, photo);
  Transform& t = print->transform();
  Camera* camera = Camera::main();
  Vec3 at = camera ? camera->transform().position() : Vec3{};
  t.setPosition({at.x, at.y + 0.6f, 0});
  // The last flight left the print at 0.15 of its size, so it is set back before it shows.
  t.setLocalScale({1, 1, 1});
  print->setActive(true);
  tween::scale(t, 1.08f, kPrintShowSeconds).onComplete([this] {
    Transform& pt = print->transform();
    Vec3 to = album->transform().position();
    // The move and the shrink start together and last equally long, so the end of the shrink also
    // marks the arrival at the album.
    tween::move(pt, {to.x, to.y, 0}, kPrintFlySeconds);
    tween::scale(pt, 0.15f, kPrintFlySeconds).onComplete([this] {
      print->setActive(false);
      Transform& a = album->transform();
      const Vec3 rest = a.localScale();
      tween::scale(a, Vec3{rest.x * 1.25f, rest.y * 1.25f, rest.z}, 0.12f).onComplete([&a, rest] {
        tween::scale(a, rest, 0.2f);
      }, this);
    }, this);
  }, this);
}

}  // namespace sg
