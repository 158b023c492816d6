/*
 * Moves small props and ties the washing machine's prop to the station. Being enabled or disabled
 * starts and stops the machine's looped sound, and its closing call moves the station on to the
 * next stage. The leaf and the UI element work alone, one stepping towards its target on each
 * update, the other handing its slide to a tween.
 */
#include "game/wash/wash_props.h"

#include "engine/app/application.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/wash/washing_scene.h"

namespace sg {

SG_REFLECT(StopAnim) {
  t.field("Shower", &StopAnim::Shower);
  t.field("ToolSound", &StopAnim::ToolSound);
  t.op("StopingAnim", &StopAnim::StopingAnim);
}

SG_REFLECT(LeafsMov) {
  t.field("DestinationPoint", &LeafsMov::DestinationPoint);
  t.field("isAllow", &LeafsMov::isAllow);
}

SG_REFLECT(ContentObjMove) { t.field("finalPos", &ContentObjMove::finalPos); }

void StopAnim::onEnable() {
  if (!ToolSound.empty()) SoundManager::current().PlayLoop(ToolSound);
}

void StopAnim::onDisable() {
  // At scene end the sound service may be gone first; then nothing plays anyway.
  if (!ToolSound.empty() && SoundManager::instance) SoundManager::instance->StopLoop();
}

// Ends the machine's stage, which the item count cannot do because its row is StageEnd::ByProp.
// WashingScene::instance must be set by then.
void StopAnim::StopingAnim() {
  if (auto* shower = Shower.get()) shower->setActive(false);
  WashingScene& station = *WashingScene::instance;
  // Undoes the switching on of the bubble colliders done when the machine's stage began.
  for (auto& bubble : station.ActiveBubbles)
    if (bubble)
      if (auto* collider = bubble->getComponent<Collider2D>()) collider->setEnabled(false);
  station.ActiveAddingBtn();
}

void LeafsMov::start() {
  // Keeps the x set in the scene and draws a new y, so leaves sharing a target spread out.
  DestinationPoint = {DestinationPoint.x, Application::current().random().range(-2.0f, 2.0f), 0};
}

void LeafsMov::update() {
  if (!isAllow) return;
  Vec3 at = transform().position();
  Vec3 to = DestinationPoint - at;
  float step = kSpeed * static_cast<float>(Time::current().deltaTime());
  float distance = to.length();
  // A frame of 0.02 s gives a step of 0.1 units. Within that distance the leaf lands exactly on
  // the target, which is what lets the exact comparison of x below succeed.
  transform().setPosition(distance <= step || distance == 0 ? DestinationPoint : at + to * (step / distance));
  if (transform().position().x == DestinationPoint.x) isAllow = false;
}

void ContentObjMove::start() {
  auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) throw std::runtime_error("ContentObjMove on " + gameObject().path() + " needs a RectTransform");
  tween::anchorPosX(*rect, finalPos, kSlideSeconds).setEase(Ease::Linear);
}

}  // namespace sg
