/*
 * Runs the plane flight: start() activates the chosen plane and starts the coin routine, and
 * update() turns a pointer held on RaceBtn into upward force, with a loop sound and a needle to
 * match. The throttle answers only while `Allow` is true, which FlightOpening sets after its
 * intro. Coins reach the count through Adding_COins(), and PayCoins() hands the total to the
 * wallet.
 */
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
#include "game/rewards/main_coin_controller.h"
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
  t.op("PayCoins", &PlaneController::PayCoins);
  t.property<bool>("paid", [](const PlaneController& p) { return p.paid(); });
}

void PlaneController::start() {
  instance = this;
  // The same selection later indexes ToolSound, so the two lists must run in the same order; a
  // value outside either one throws.
  SelectedPlane = CollectionPLane.at(static_cast<std::size_t>(GameManager::Instance().carSelection));
  SelectedPlane->setActive(true);
  startRoutine(CoinGenerator());
}

void PlaneController::update() {
  const Input& input = Input::current();
  // Done before the `Allow` check, so `location` follows the pointer even while the throttle is
  // closed.
  if (const Camera* camera = Camera::main()) {
    Vec2 p = input.pointerPosition();
    Vec3 w = camera->screenToWorld({p.x, p.y, 0});
    location = {w.x, w.y, 0};
  }
  if (!Allow || input.pointerClaimedByUi()) return;  // a press on a button or an ad is no throttle

  const bool onThrottle = pointerOnThrottle();
  // Sound and needle belong to the press itself, while the force below belongs to the hold: a
  // finger that lands elsewhere and slides onto the throttle gets the force alone.
  if (input.pointerPressedThisFrame() && onThrottle) {
    SoundManager::current().PlayLoop(ToolSound.at(static_cast<std::size_t>(GameManager::Instance().carSelection)));
    tween::rotate(needle->transform(), {0, 0, kNeedleOpen}, kNeedleSeconds);
  }
  if (input.pointerHeld() && onThrottle) {
    if (auto* pulse = RaceBtn->getComponent<Animation>()) pulse->setEnabled(false);
    // Added every frame the finger is on the throttle; the next physics step spends it.
    requireComponent<Rigidbody2D>(*SelectedPlane, "rigid body").addForce({0, AdditonForce}, ForceMode2D::Force);
  }
  // Not tied to the throttle's box, so a finger that slid off before lifting still stops the loop,
  // closes the needle and brings the pulse back.
  if (input.pointerReleasedThisFrame()) {
    requireComponent<Animation>(*RaceBtn, "pulse animation").setEnabled(true);
    SoundManager::current().StopLoop();
    tween::rotate(needle->transform(), {0, 0, kNeedleClosed}, kNeedleSeconds);
  }
}

// Tests the button sprite's world box, not a collider; a sprite that yields no box counts as not
// touched.
bool PlaneController::onThrottle(Vec3 at) const {
  if (!RaceBtn) return false;
  std::optional<Bounds2D> box = requireComponent<SpriteRenderer>(*RaceBtn, "sprite").worldBox();
  return box && box->contains({at.x, at.y});
}

bool PlaneController::holdsPointerAt(Vec2 screenPx) const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  return onThrottle(camera->screenToWorld({screenPx.x, screenPx.y, 0}));
}

void PlaneController::PayCoins() {
  if (paid_) return;  // a second tap on the way out pays nothing more
  // Set even when there are no coins, so the first call settles the flight whatever the count.
  paid_ = true;
  if (coinsCounter > 0) MainCoinController::current().addingCoin(coinsCounter);
}

void PlaneController::Adding_COins() {
  coinsCounter += 1;
  CoinsText->text = std::to_string(coinsCounter);
}

// One run makes one coin: it waits a random time, copies the template, moves the template for the
// next coin and starts a successor. The chain therefore goes on without a loop, with a fresh
// random wait before each coin.
Routine PlaneController::CoinGenerator() {
  Random& random = Engine::get().app().random();
  co_await waitSeconds(random.range(kCoinWaitMin, kCoinWaitMax));

  GameObject& coin = *Coin;
  Transform& lane = coin.transform();
  // The copy takes the template's position as the previous run left it, so the height picked below
  // applies to the next coin, not to this one.
  GameObject& copy = Engine::get().world().instantiate(coin, lane.position(), lane.parent());
  copy.setActive(true);

  // Where the next coin starts; this one keeps its place.
  const bool low = random.range(0, 2) == 1;
  Vec3 at = lane.position();
  // Only the height changes between coins; x is kept, so they all set out from the same distance.
  lane.setPosition({at.x, low ? kLowCoinY : kHighCoinY, 0});

  // The fresh run is parked at its first wait before this one ends.
  startRoutine(CoinGenerator());
}

}  // namespace sg
