#include "game/drive/plane_controller.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/animation/animation.h"
#include "engine/app/random.h"
#include "engine/core/engine.h"
#include "engine/core/require_component.h"
#include "engine/input/input.h"
#include "engine/physics/bounds2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(PlaneController) {
  t.field("CollectionPLane", &PlaneController::CollectionPLane);
  t.field("SelectedPlane", &PlaneController::SelectedPlane);
  t.field("RaceBtn", &PlaneController::RaceBtn);
  t.field("Coin", &PlaneController::Coin);
  t.field("needle", &PlaneController::needle);
  t.field("AdditonForce", &PlaneController::AdditonForce);
  t.field("Allow", &PlaneController::Allow);
  t.field("CoinsText", &PlaneController::CoinsText);
  t.field("ToolSound", &PlaneController::ToolSound);
  t.field("coinsCounter", &PlaneController::coinsCounter);
  t.field("location", &PlaneController::location);
  t.op("Adding_COins", &PlaneController::Adding_COins);
}

namespace {

// The world box a sprite covers as its transform stands now (turned and scaled sprites
// included), for hit-testing the throttle the way a child sees it.
Bounds2D spriteBox(const SpriteRenderer& s) {
  Vec2 size = s.size.x > 0 && s.size.y > 0 ? s.size : (s.sprite ? s.sprite->worldSize() : Vec2{0, 0});
  Vec2 pivot = s.sprite ? s.sprite->pivot : Vec2{0.5f, 0.5f};
  Vec2 lo{-pivot.x * size.x, -pivot.y * size.y};
  Vec2 hi{lo.x + size.x, lo.y + size.y};
  Affine2D toWorld = s.transform().localToWorld();
  Vec2 first = toWorld.apply(lo);
  Bounds2D box{first, first};
  for (Vec2 corner : {Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) box.encapsulate(toWorld.apply(corner));
  return box;
}

}  // namespace

void PlaneController::start() {
  instance = this;
  SelectedPlane = CollectionPLane.at(static_cast<std::size_t>(GameManager::Instance().carSelection));
  SelectedPlane->setActive(true);
  startRoutine(CoinGenerator());
}

void PlaneController::update() {
  const Input& input = Input::current();
  if (const Camera* camera = Camera::main()) {
    Vec2 p = input.pointerPosition();
    Vec3 w = camera->screenToWorld({p.x, p.y, 0});
    location = {w.x, w.y, 0};
  }
  if (!Allow || input.pointerClaimedByUi()) return;  // a press on a button or an ad is no throttle

  const bool onThrottle = pointerOnThrottle();
  if (input.pointerPressedThisFrame() && onThrottle) {
    SoundManager::current().PlayLoop(ToolSound.at(static_cast<std::size_t>(GameManager::Instance().carSelection)));
    tween::rotate(needle->transform(), {0, 0, kNeedleOpen}, kNeedleSeconds);
  }
  if (input.pointerHeld() && onThrottle) {
    if (auto* pulse = RaceBtn->getComponent<Animation>()) pulse->setEnabled(false);
    // Added every frame the finger is on the throttle; the next physics step spends it.
    requireComponent<Rigidbody2D>(*SelectedPlane, "rigid body").addForce({0, AdditonForce}, ForceMode2D::Force);
  }
  if (input.pointerReleasedThisFrame()) {
    requireComponent<Animation>(*RaceBtn, "pulse animation").setEnabled(true);
    SoundManager::current().StopLoop();
    tween::rotate(needle->transform(), {0, 0, kNeedleClosed}, kNeedleSeconds);
  }
}

bool PlaneController::pointerOnThrottle() const {
  return spriteBox(requireComponent<SpriteRenderer>(*RaceBtn, "sprite")).contains({location.x, location.y});
}

void PlaneController::Adding_COins() {
  coinsCounter += 1;
  CoinsText->text = std::to_string(coinsCounter);
}

Routine PlaneController::CoinGenerator() {
  Random& random = Engine::get().app().random();
  co_await waitSeconds(random.range(kCoinWaitMin, kCoinWaitMax));

  GameObject& coin = *Coin;
  Transform& lane = coin.transform();
  GameObject& copy = Engine::get().world().instantiate(coin, lane.position(), lane.parent());
  copy.setActive(true);

  // Where the next coin starts; this one keeps its place.
  const bool low = random.range(0, 2) == 1;
  Vec3 at = lane.position();
  lane.setPosition({at.x, low ? kLowCoinY : kHighCoinY, 0});

  // The fresh run is parked at its first wait before this one ends.
  startRoutine(CoinGenerator());
}

}  // namespace sg
