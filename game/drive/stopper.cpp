/*
 * Turns the trigger and collision events of one named object into events of the drive. A trigger
 * is sorted by the other object's name into the finish, a coin or a box, while a solid hit counts
 * only for boxes. Whatever is met loses its collider: at once after a trigger, or a second later
 * after a solid hit, with tesr holding the box until the delayed call.
 */
#include "game/drive/stopper.h"

#include "engine/core/require_component.h"
#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/audio/telling.h"
#include "game/drive/car_controller.h"
#include "game/drive/main_scene.h"

namespace sg {

SG_REFLECT(Stopper) {
  t.field("tesr", &Stopper::tesr);
  t.op("SwitchitOff", &Stopper::SwitchitOff);
}

namespace {

void switchOffCollider(GameObject& o) {
  if (auto* collider = o.getComponent<Collider2D>()) collider->setEnabled(false);
}

void playBoxAnimation(GameObject& box) {
  if (auto* animation = box.getComponent<Animation>()) animation->setEnabled(true);
}

void playSingle(std::size_t clip) {
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(clip));
}

}  // namespace

bool Stopper::isStopper() const { return gameObject().name() == "Stopper"; }

void Stopper::onTriggerEnter(Collider2D& other) {
  if (!isStopper()) return;
  GameObject& o = other.gameObject();
  // The three tests run one after another, as the names were met.
  if (o.name() == "EndCollider") finish(o);
  if (o.name() == "Coincollider") pickUp(o);
  if (o.name() == "Boxes") {
    switchOffCollider(o);
    playBoxAnimation(o);
  }
}

void Stopper::finish(GameObject& line) {
  // Off first, so that the line cannot trigger a second finish.
  switchOffCollider(line);
  MainScene& drive = MainScene::current();
  CarController& car = requireComponent<CarController>(*drive.SelctedCar);
  car.Race->setActive(false);
  car.Reverse->setActive(false);
  car.OnUp();
  SoundManager::current().FinalTaskP();
  drive.Active_FinalBtn();
}

void Stopper::pickUp(GameObject& coin) {
  playSingle(6);
  tell(Telling::Coin);  // the coin rises into the count as it sounds
  // With its collider off the coin counts once, though the object stays for its animation.
  switchOffCollider(coin);
  MainScene::current().Adding_COins();
  Transform& t = coin.transform();
  tween::moveY(t, t.position().y + kCoinRise, kCoinRiseSeconds);
  Ref<GameObject> picked = &coin;
  // Shrink and fade take 0.2 s each and end at 0.4 s, before the rise does at 0.5 s. The callback
  // tests its Ref because the coin may be gone by then.
  tween::scale(t, {0.45f, 0.5f, 0.4f}, kCoinShrinkSeconds).onComplete([picked] {
    if (auto* sprite = picked ? picked->getComponent<SpriteRenderer>() : nullptr)
      tween::fade(*sprite, 0, kCoinFadeSeconds);
  });
}

void Stopper::onCollisionEnter(const Collision2D& collision) {
  if (!isStopper() || collision.gameObject.name() != "Boxes") return;
  playSingle(7);
  playBoxAnimation(collision.gameObject);
  tesr = &collision.gameObject;
  // The call goes by name, so this string and the one registered in SG_REFLECT must change
  // together.
  invoke("SwitchitOff", kBoxColliderSeconds);
}

void Stopper::SwitchitOff() {
  if (auto* box = tesr.get()) switchOffCollider(*box);
}

}  // namespace sg
