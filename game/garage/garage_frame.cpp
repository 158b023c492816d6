/*
 * Picks one of three looks for a frame from two facts read in Show(): whether the store says the
 * vehicle is finished, and whether its photo could be loaded.
 */
#include "game/garage/garage_frame.h"

#include "engine/core/engine.h"
#include "engine/input/switch_choice.h"
#include "engine/reflect/type_registry.h"
#include "game/garage/photo_album.h"

namespace sg {

SG_REFLECT(GarageFrame) {
  t.field("vehicle", &GarageFrame::vehicle).required();
  t.field("photo", &GarageFrame::photo).required();
  t.field("likeness", &GarageFrame::likeness).required();
  t.field("sparkle", &GarageFrame::sparkle).required();
  t.property<bool>("finished", [](const GarageFrame& f) { return f.finished(); });
  t.property<bool>("hasPhoto", [](const GarageFrame& f) { return f.hasPhoto(); });
}

namespace {
constexpr Color kSilhouette{0.16f, 0.2f, 0.42f, 0.55f};
}  // namespace

void GarageFrame::Show() {
  Engine& engine = Engine::get();
  finished_ = engine.hasStore() && garage::finished(engine.store(), vehicle);
  // The album is asked only for a finished vehicle; a null picture means the likeness stands in
  // for the photo.
  std::shared_ptr<Sprite> picture = finished_ ? garage::loadPhoto(vehicle) : nullptr;
  hasPhoto_ = picture != nullptr;
  if (hasPhoto_) photo->sprite = AssetRef<Sprite>("photos/" + vehicle, picture);
  photo->gameObject().setActive(hasPhoto_);
  likeness->setActive(!hasPhoto_);
  // Finished without a photo gives the plain pictures, unfinished the dark tint. Both are set each
  // time, so a later Show() can undo the silhouette.
  for (SpriteRenderer* sr : likeness->getComponentsInChildren<SpriteRenderer>(true))
    sr->color = finished_ ? Color{1, 1, 1, 1} : kSilhouette;
  sparkle->setActive(!finished_);
  // One-switch play offers only what opens: a silhouette would just shake its head.
  if (auto* choice = gameObject().getComponent<SwitchChoice>()) choice->setEnabled(finished_);
}

}  // namespace sg
