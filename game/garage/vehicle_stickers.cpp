/*
 * Rebuilds a vehicle's sticker children from the store, and converts points between the body's art
 * pixels and the world or the window. A refresh removes the old children, works out the vehicle's
 * name, then adds one child for each placed sticker, a world sprite or a UI image to match the
 * body. Sizes and positions are scaled by the body's drawn width over its picture's width, so
 * stickers keep their place at whatever size a scene draws the vehicle.
 */
#include "game/garage/vehicle_stickers.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "game/garage/garage_keys.h"
#include "game/garage/sticker_book.h"

namespace sg {

SG_REFLECT(VehicleStickers) {
  t.field("vehicle", &VehicleStickers::vehicle);
  t.field("stickerSize", &VehicleStickers::stickerSize).within(1, 1000);
  t.property<int>("shown", [](const VehicleStickers& v) { return v.shown(); });
  t.op("Refresh", &VehicleStickers::Refresh);
}

namespace {

constexpr std::string_view kPicturePrefix = "wash/vehicles/";
constexpr std::string_view kPictureSuffix = "_body";

// The world sprite wins when an object has both components. The pointer leads into the component,
// so use it only while that component lives.
const AssetRef<Sprite>* bodyPicture(const GameObject& o) {
  if (auto* sr = o.getComponent<SpriteRenderer>()) return &sr->sprite;
  if (auto* img = o.getComponent<Image>()) return &img->sprite;
  return nullptr;
}

// Searching back from position 0 can match only at the start, so this is a prefix test. clearShown
// removes whatever passes it, so a child that is no sticker needs a name that begins otherwise.
bool startsSticker(const GameObject& child) { return child.name().rfind("Sticker", 0) == 0; }

}  // namespace

std::string VehicleStickers::vehicleName() const {
  if (!vehicle.empty()) return vehicle;
  const AssetRef<Sprite>* picture = bodyPicture(gameObject());
  if (!picture) return {};
  std::string_view n = picture->name();
  // "wash/vehicles/_body" is 14 + 5 = 19 characters, exactly prefix and suffix, and is turned down
  // because no name is left between them.
  if (n.substr(0, kPicturePrefix.size()) != kPicturePrefix || n.size() <= kPicturePrefix.size() + kPictureSuffix.size() ||
      n.substr(n.size() - kPictureSuffix.size()) != kPictureSuffix)
    return {};
  // "wash/vehicles/bus_body" has 22 characters: 22 - 14 - 5 leaves 3, "bus".
  return std::string(n.substr(kPicturePrefix.size(), n.size() - kPicturePrefix.size() - kPictureSuffix.size()));
}

void VehicleStickers::clearShown() {
  Transform& t = transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.child(i).gameObject();
    // A child already queued by an earlier refresh may still be in the list; it is not destroyed
    // twice.
    if (startsSticker(child) && !child.destroyQueued()) Engine::get().world().destroy(child);
  }
  shown_ = 0;
}

void VehicleStickers::Refresh() {
  // Clearing comes before the checks, so an early return leaves the body bare with a count of 0,
  // not with stale stickers.
  clearShown();
  Engine& engine = Engine::get();
  const std::string name = vehicleName();
  if (!engine.hasStore() || !garage::isVehicleName(name)) return;
  const AssetRef<Sprite>* picture = bodyPicture(gameObject());
  std::shared_ptr<Sprite> body = picture ? picture->get() : nullptr;
  // The width divides below, so an unloaded or empty picture has to end here.
  if (!body || body->width <= 0) return;

  auto* worldBody = gameObject().getComponent<SpriteRenderer>();
  auto* uiBody = gameObject().getComponent<RectTransform>();
  for (const garage::PlacedSticker& placed : garage::placedStickers(engine.store(), name)) {
    auto& sticker = gameObject().addChild(std::make_unique<GameObject>("Sticker" + std::to_string(placed.slot)));
    if (worldBody) {
      // Over the body and its wheels, under the dirt, wax and tools a scene draws above them.
      const float unitsPerArt = worldBody->size.x > 0 ? worldBody->size.x / body->width : 1.0f / body->pixelsPerUnit;
      auto& sr = sticker.addComponent<SpriteRenderer>();
      sr.sprite = AssetRef<Sprite>(garage::stickerSprite(placed.kind));
      sr.sortingLayerName = worldBody->sortingLayerName;
      sr.sortingOrder = worldBody->sortingOrder + 1;
      // A picture 512 pixels wide drawn 4 units wide gives 4 / 512 units a pixel, so a 96-pixel
      // sticker is 0.75 units across. A body with no size of its own uses the picture's
      // pixelsPerUnit instead.
      sr.size = {stickerSize * unitsPerArt, stickerSize * unitsPerArt};
      sticker.transform().setLocalPosition({placed.at.x * unitsPerArt, placed.at.y * unitsPerArt, 0});
    } else if (uiBody) {
      const float perArt = uiBody->sizeDelta.x / body->width;
      auto& r = sticker.addComponent<RectTransform>();
      r.anchoredPosition = {placed.at.x * perArt, placed.at.y * perArt};
      r.sizeDelta = {stickerSize * perArt, stickerSize * perArt};
      auto& img = sticker.addComponent<Image>();
      img.sprite = AssetRef<Sprite>(garage::stickerSprite(placed.kind));
      // Keeps the sticker out of UI hit tests, so it does not take touches meant for what lies
      // under it.
      img.raycastTarget = false;
    }
    ++shown_;
  }
}

Vec2 VehicleStickers::artPoint(Vec2 p) const {
  const AssetRef<Sprite>* picture = bodyPicture(gameObject());
  std::shared_ptr<Sprite> body = picture ? picture->get() : nullptr;
  if (!body || body->width <= 0) return {};
  if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
    const float unitsPerArt = sr->size.x > 0 ? sr->size.x / body->width : 1.0f / body->pixelsPerUnit;
    Vec2 local = transform().inverseTransformPoint(p);
    return {local.x / unitsPerArt, local.y / unitsPerArt};
  }
  auto node = uiNode(const_cast<GameObject&>(gameObject()));
  if (!node || node->rect.w <= 0) return {};
  const float perArt = node->rect.w / body->width;
  Vec2 c = node->rect.center();
  // Window y grows downwards and art y upwards, hence the swapped subtraction. With the centre at
  // (400, 300) and 0.5 window pixels per art pixel, (450, 280) becomes (100, 40).
  return {(p.x - c.x) / perArt, (c.y - p.y) / perArt};
}

// The inverse of artPoint: both must use the same scale and the same y flip, or a point taken
// there and back would move.
Vec2 VehicleStickers::worldOrScreenPoint(Vec2 art) const {
  const AssetRef<Sprite>* picture = bodyPicture(gameObject());
  std::shared_ptr<Sprite> body = picture ? picture->get() : nullptr;
  if (!body || body->width <= 0) return {};
  if (auto* sr = gameObject().getComponent<SpriteRenderer>()) {
    const float unitsPerArt = sr->size.x > 0 ? sr->size.x / body->width : 1.0f / body->pixelsPerUnit;
    return transform().transformPoint({art.x * unitsPerArt, art.y * unitsPerArt});
  }
  auto node = uiNode(const_cast<GameObject&>(gameObject()));
  if (!node) return {};
  const float perArt = node->rect.w / body->width;
  Vec2 c = node->rect.center();
  return {c.x + art.x * perArt, c.y - art.y * perArt};
}

}  // namespace sg
