/*
 * Flies a coin across the sky and handles its pick-up. start() tweens it to the far side, where it
 * is removed. A touch by a "Plane" object cancels that flight, sounds and counts the coin, then
 * chains shrink, fade and removal while it rises.
 */
#include "game/drive/coin_generator.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/audio/telling.h"
#include "game/drive/plane_controller.h"

namespace sg {

SG_REFLECT(CoinGenerator) {}

void CoinGenerator::start() {
  tween::moveX(transform(), kFlyToX, kFlySeconds).onComplete([this] { remove(); }, this);
}

void CoinGenerator::onTriggerEnter(Collider2D& other) {
  if (!other.gameObject().compareTag("Plane")) return;
  // A second touch during the pick-up starts it over; the fly-by's removal goes too.
  tween::kill(gameObject());
  // The fade targets the sprite rather than the object, so it is killed separately.
  auto* sprite = gameObject().getComponent<SpriteRenderer>();
  if (sprite) tween::kill(*sprite);

  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(6));
  tell(Telling::Coin);  // the coin rises into the count as it sounds
  PlaneController::instance->Adding_COins();

  tween::moveY(transform(), other.transform().position().y + kRise, kRiseSeconds);
  // Shrinking and fading take 0.2 s each, so the coin goes after about 0.4 s, before the 0.5 s
  // rise has finished.
  tween::scale(transform(), {0.45f, 0.5f, 0.4f}, kShrinkSeconds).onComplete([this, sprite] {
    if (!sprite) return remove();
    tween::fade(*sprite, 0, kFadeSeconds).onComplete([this] { remove(); }, this);
  }, this);
}

void CoinGenerator::remove() { destroy(gameObject()); }

}  // namespace sg
