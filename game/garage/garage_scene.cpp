/*
 * Runs two views of one scene, the wall of frames and the showroom with one vehicle and the
 * sticker sheets; chosen_ is -1 on the wall and otherwise the index of the vehicle shown. Touches
 * arrive in touched(), which sorts them by role and passes them on to choose a frame, change the
 * sheet, or pick, place and peel stickers. Sticker changes go to the store first, and the
 * vehicle's Refresh() follows. Each frame, update() handles the Back key, sets what one-switch
 * play may choose, and shows a helping hand after a quiet spell.
 */
#include "game/garage/garage_scene.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/switch_choice.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/garage/garage_touch.h"
#include "game/garage/sticker_book.h"
#include "game/garage/sticker_sheets.h"
#include "game/state/next_scene_calling.h"

namespace sg {

SG_REFLECT(GarageScene) {
  t.field("frames", &GarageScene::frames).required();
  t.field("vehicles", &GarageScene::vehicles).required();
  t.field("wall", &GarageScene::wall).required();
  t.field("showroom", &GarageScene::showroom).required();
  t.field("stage", &GarageScene::stage);
  t.field("sheetStickers", &GarageScene::sheetStickers).required();
  t.field("tabs", &GarageScene::tabs).required();
  t.field("carried", &GarageScene::carried).required();
  t.field("picked", &GarageScene::picked).required();
  t.field("hand", &GarageScene::hand).required();
  t.property<int>("chosen", [](const GarageScene& g) { return g.chosen(); });
  t.property<int>("sheet", [](const GarageScene& g) { return g.sheet(); });
  t.property<int>("pickedKind", [](const GarageScene& g) { return g.pickedKind(); });
  t.property<bool>("handShown", [](const GarageScene& g) { return g.handShown(); });
  t.op("Choose", &GarageScene::Choose);
  t.op("Back", &GarageScene::Back);
  t.op("ShowSheet", &GarageScene::ShowSheet);
}

namespace {

constexpr int kMainMenu = 1;
constexpr float kHandWaySeconds = 1.2f;

SoundManager* sound() { return SoundManager::instance.get(); }

// Without a sound manager this does nothing, so callers need no test of their own.
void play(const char* clip) {
  if (SoundManager* s = sound()) s->PlayEffectNamed(clip);
}

// Running tweens are ended before the angles are read, because e is the rest pose that the last
// step returns to. From z = 0 it swings to 8, then -6, then back to 0, in 0.3 s altogether.
void wobble(Transform& t, Component* owner) {
  tween::kill(t, true);
  Vec3 e = t.localEulerAngles();
  tween::rotate(t, {e.x, e.y, e.z + 8}, 0.08f).onComplete([&t, e, owner] {
    tween::rotate(t, {e.x, e.y, e.z - 6}, 0.12f).onComplete([&t, e] { tween::rotate(t, e, 0.1f); }, owner);
  }, owner);
}

// The sticker at a place of the sheet now shown, or -1.
int kindAt(const std::vector<Ref<SpriteRenderer>>& places, int place, int sheet) {
  auto all = garage::stickerKinds();
  int seen = 0;
  // The sheet is compared first, so seen counts only this sheet's kinds. If kinds 2, 3 and 4 are
  // on the sheet, place 2 gives kind 4. The order must match fillSheet(), or a tap would pick
  // another sticker than the one drawn.
  for (int k = 0; k < static_cast<int>(all.size()); ++k)
    if (all[k].sheet == sheet && seen++ == place) return k;
  (void)places;
  // Reached for a place beyond the sheet's stickers and for a place of -1, which seen never
  // equals.
  return -1;
}

// Objects without a SwitchChoice are left as they are.
void offer(GameObject& o, bool offered) {
  if (auto* choice = o.getComponent<SwitchChoice>()) choice->setEnabled(offered);
}

}  // namespace

void GarageScene::awake() { instance.reset(this); }

void GarageScene::start() {
  // Frames and vehicles are paired by index: Choose() uses the same number for both lists.
  if (frames.size() != vehicles.size())
    throw std::runtime_error("the garage has " + std::to_string(frames.size()) + " frames but " +
                             std::to_string(vehicles.size()) + " showroom vehicles: one each");
  showWall();
}

void GarageScene::showWall() {
  // From here shownVehicle() returns null, which stops placing, peeling and hopping while the wall
  // is up.
  chosen_ = -1;
  pickedKind_ = -1;
  for (auto& v : vehicles) v->gameObject().transform().parent()->gameObject().setActive(false);
  showroom->setActive(false);
  wall->setActive(true);
  // Frames read the store and album again, so the wall shows their present state.
  for (auto& f : frames) f->Show();
  hideHand();
}

void GarageScene::Choose(int frame) {
  GarageFrame& f = *frames.at(static_cast<std::size_t>(frame));
  if (!f.finished()) {  // not washed yet: it shakes its head and waits
    play("bump");
    wobble(f.transform(), this);
    return;
  }
  chosen_ = frame;
  hideHand();
  wall->setActive(false);
  showroom->setActive(true);
  GameObject& vehicle = vehicles.at(static_cast<std::size_t>(frame))->transform().parent()->gameObject();
  // All are hidden before the chosen one is shown, so only one vehicle is on the stand.
  for (auto& v : vehicles) v->transform().parent()->gameObject().setActive(false);
  vehicle.setActive(true);
  vehicles.at(static_cast<std::size_t>(frame))->Refresh();
  // Out of its frame and onto the stand with a hop.
  Transform& t = vehicle.transform();
  // Read before the scale is cut, as it is where the tween ends: a scale of 0.5 starts at 0.2 and
  // grows back to 0.5.
  const Vec3 rest = t.localScale();
  Vec3 from = f.transform().position();
  t.setPosition({from.x, from.y, 0});
  t.setLocalScale(rest * 0.4f);
  tween::jump(t, {stage.x, stage.y, 0}, 1.2f, 1, kComeOutSeconds);
  tween::scale(t, rest, kComeOutSeconds);
  play("cheer_1");
  // Asking for the current sheet again plays no click, but it drops any picked sticker and redraws
  // the sheet.
  ShowSheet(sheet_);
  log::info("garage: " + f.vehicle + " comes out");
}

// Goes back one level at a time: from the showroom to the wall, and from the wall to the main
// menu.
void GarageScene::Back() {
  hideHand();
  if (chosen_ >= 0) {
    play("whoosh");
    showWall();
    return;
  }
  if (auto* nav = Engine::get().world().findComponent<NextSceneCalling>()) nav->SelectAscene(kMainMenu);
}

void GarageScene::ShowSheet(int sheet) {
  if (sheet < 0 || sheet >= garage::sheetCount()) return;
  Engine& engine = Engine::get();
  // Without a store no sheet is locked, here as in fillSheet() and offerChoices().
  if (engine.hasStore() && !garage::sheetOpen(engine.store(), sheet)) {
    // A failed opening returns before anything changes: the old sheet and a picked sticker both
    // stay.
    if (!garage::openSheet(engine.store(), sheet)) {  // not enough sparkles yet: the lock shakes
      play("bump");
      wobble(tabs.at(static_cast<std::size_t>(sheet))->transform(), this);
      return;
    }
    play("sparkle");
  } else if (sheet != sheet_) {
    play("click");
  }
  sheet_ = sheet;
  // The pick belongs to a place on the sheet being left, so it is dropped; fillSheet() hides its
  // marker.
  pickedKind_ = -1;
  fillSheet();
}

void GarageScene::fillSheet() {
  Engine& engine = Engine::get();
  std::vector<int> kinds;
  auto all = garage::stickerKinds();
  for (int k = 0; k < static_cast<int>(all.size()); ++k)
    if (all[k].sheet == sheet_) kinds.push_back(k);
  // With 6 kinds and 8 places the last two places are hidden, and kindAt() gives -1 for them.
  for (std::size_t i = 0; i < sheetStickers.size(); ++i) {
    SpriteRenderer& place = *sheetStickers[i];
    const bool used = i < kinds.size();
    place.gameObject().setActive(used);
    if (used) place.sprite = AssetRef<Sprite>(garage::stickerSprite(kinds[i]));
  }
  for (std::size_t s = 0; s < tabs.size(); ++s) {
    const bool open = !engine.hasStore() || garage::sheetOpen(engine.store(), static_cast<int>(s));
    if (Transform* lock = tabs[s]->transform().find("Lock")) lock->gameObject().setActive(!open);
    tabs[s]->transform().setLocalScale(static_cast<int>(s) == sheet_ ? Vec3{1.15f, 1.15f, 1} : Vec3{1, 1, 1});
  }
  picked->setActive(false);
}


void GarageScene::pick(int place) {
  int kind = kindAt(sheetStickers, place, sheet_);
  if (kind < 0) return;
  if (kind == pickedKind_) {  // a second tap puts it back
    pickedKind_ = -1;
    picked->setActive(false);
    return;
  }
  // Picking only remembers the kind and moves the marker; the store changes when the vehicle is
  // tapped.
  pickedKind_ = kind;
  Vec3 at = sheetStickers.at(static_cast<std::size_t>(place))->transform().position();
  picked->transform().setPosition({at.x, at.y, 0});
  picked->setActive(true);
  play("pop");
}

VehicleStickers* GarageScene::shownVehicle() const {
  if (chosen_ < 0) return nullptr;
  return vehicles.at(static_cast<std::size_t>(chosen_)).get();
}

// Returns true only if a sticker was stored. The point must lie in the world box of the vehicle's
// own sprite, and it is stored in the vehicle's art coordinates, the ones peelAt() compares in.
bool GarageScene::placeAt(Vec2 world, int kind) {
  VehicleStickers* v = shownVehicle();
  Engine& engine = Engine::get();
  if (!v || !engine.hasStore()) return false;
  auto* body = v->gameObject().getComponent<SpriteRenderer>();
  auto box = body ? body->worldBox() : std::nullopt;
  if (!box || !box->contains(world)) return false;
  if (!garage::placeSticker(engine.store(), v->vehicleName(), kind, v->artPoint(world))) {
    play("bump");  // every place taken
    return false;
  }
  v->Refresh();
  play("pop");
  log::info("garage: sticker " + std::string(garage::stickerKinds()[kind].name) + " on " + v->vehicleName());
  return true;
}

bool GarageScene::peelAt(Vec2 world) {
  VehicleStickers* v = shownVehicle();
  Engine& engine = Engine::get();
  if (!v || !engine.hasStore()) return false;
  Vec2 art = v->artPoint(world);
  // The topmost (last placed) sticker under the finger.
  const float reach = v->stickerSize * 0.5f;
  auto placed = garage::placedStickers(engine.store(), v->vehicleName());
  // Walks from the last placed to the first, so of two overlapping stickers the upper one comes
  // off. The test is a square: with a stickerSize of 1, a sticker at x = 2 is hit from 1.5 to 2.5,
  // and likewise in y.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (std::abs(it->at.x - art.x) <= reach && std::abs(it->at.y - art.y) <= reach) {
      garage::removeSticker(engine.store(), v->vehicleName(), it->slot);
      v->Refresh();
      play("peel");
      log::info("garage: sticker " + std::string(garage::stickerKinds()[it->kind].name) + " off " + v->vehicleName());
      return true;
    }
  }
  return false;
}

Vec2 GarageScene::pointerWorld() const {
  Camera* camera = Camera::main();
  if (!camera) return {};
  Vec2 p = Input::current().pointerPosition();
  return camera->screenToWorld({p.x, p.y, 10}).xy();
}

void GarageScene::touched(GarageTouch& touch, Touch phase) {
  idle_ = 0;
  hideHand();
  // True only on release, and only if the gesture was a tap, so letting go after a drag does not
  // choose or pick.
  const bool tap = phase == Touch::Up && Input::current().gesture().kind() == GestureKind::Tap;
  if (touch.role == "frame") {
    if (tap) Choose(touch.index);
  } else if (touch.role == "tab") {
    if (tap) ShowSheet(touch.index);
  } else if (touch.role == "sticker") {
    if (phase == Touch::Down) {
      // Remembers where the press began; the drag and the release look up their sticker from this
      // place.
      pressedPlace_ = touch.index;
      dragging_ = false;
    } else if (phase == Touch::Drag && Input::current().gesture().kind() == GestureKind::Drag) {
      int kind = kindAt(sheetStickers, pressedPlace_, sheet_);
      if (kind < 0) return;
      // The carried picture appears on the first step that counts as a drag, so a plain tap never
      // shows it.
      if (!dragging_) {
        dragging_ = true;
        carried->sprite = AssetRef<Sprite>(garage::stickerSprite(kind));
        carried->gameObject().setActive(true);
      }
      Vec2 w = pointerWorld();
      carried->transform().setPosition({w.x, w.y, 0});
    } else if (phase == Touch::Up) {
      if (dragging_) {
        int kind = kindAt(sheetStickers, pressedPlace_, sheet_);
        carried->gameObject().setActive(false);
        // Cleared before the drop is tried, so the drag is over whether or not the sticker lands.
        dragging_ = false;
        if (kind >= 0 && !placeAt(pointerWorld(), kind)) play("whoosh");  // missed: it flies home
      } else if (tap) {
        pick(touch.index);
      }
      pressedPlace_ = -1;
    }
  } else if (touch.role == "vehicle" && tap) {
    tapVehicleAt(pointerWorld());
  } else if (touch.role == "spot" && tap) {
    // The switch's tap on a spot is a tap on the vehicle there: the same peel or place.
    Vec3 at = touch.transform().position();
    tapVehicleAt({at.x, at.y});
  }
}

void GarageScene::tapVehicleAt(Vec2 w) {
  if (!shownVehicle()) return;
  // Peeling comes first: with a sticker in hand, a tap on a placed one takes that off instead of
  // covering it.
  if (peelAt(w)) return;
  if (pickedKind_ >= 0) {
    // The pick is kept, so further taps place more of the same kind until it is put back or the
    // sheet changes.
    placeAt(w, pickedKind_);
    return;
  }
  // Nothing in hand: the vehicle hops for joy.
  Transform& t = shownVehicle()->transform().parent()->gameObject().transform();
  // A hop begun in mid-air would take that height as its landing point, so a vehicle still in
  // motion is left alone.
  if (!tween::isTweening(t.gameObject())) {
    Vec3 p = t.position();
    tween::jump(t, p, 0.6f, 1, 0.45f);
    play("hop");
  }
}

void GarageScene::offerChoices() {
  Engine& engine = Engine::get();
  const bool holding = pickedKind_ >= 0;
  // With a sticker in hand, its own place is the only one on the sheet still offered, since
  // pressing it puts the sticker back; the tabs are withdrawn as well.
  for (std::size_t i = 0; i < sheetStickers.size(); ++i) {
    const int kind = kindAt(sheetStickers, static_cast<int>(i), sheet_);
    offer(sheetStickers[i]->gameObject(), !holding || kind == pickedKind_);
  }
  for (std::size_t s = 0; s < tabs.size(); ++s) {
    const int sheet = static_cast<int>(s);
    // A closed sheet the sparkles do not reach yet would only shake: no choice to wait through.
    offer(*tabs[s], !holding && sheet != sheet_ && (!engine.hasStore() || garage::canOpenSheet(engine.store(), sheet)));
  }
  // The spots show only to a switch child holding a sticker; a finger puts it anywhere.
  const bool spotsWanted = holding && Input::current().switchMode();
  for (auto& v : vehicles)
    if (Transform* spots = v->transform().find("Spots")) {
      // Only the shown vehicle's spots come on; those of the others are switched off in the same
      // pass.
      const bool on = spotsWanted && v.get() == shownVehicle();
      spots->gameObject().setActive(on);
    }
  offerPlacedStickers(spotsWanted);
}

void GarageScene::offerPlacedStickers(bool offered) {
  // A sticker a finger put somewhere no spot is can still come off on one switch: it is a
  // choice of its own, and its press is a tap on the vehicle there, which peels it.
  VehicleStickers* v = shownVehicle();
  if (!v) return;
  Transform& body = v->transform();
  Transform* spots = body.find("Spots");
  for (std::size_t i = 0; i < body.childCount(); ++i) {
    GameObject& child = body.child(i).gameObject();
    // Placed stickers are known by how their name begins. One already queued for destruction is
    // passed over, so it is not offered again.
    if (child.name().rfind("Sticker", 0) != 0 || child.destroyQueued()) continue;
    bool onSpot = false;
    const Vec3 at = child.transform().position();
    const auto* picture = child.getComponent<SpriteRenderer>();
    // Half the sticker's width in world units: a size of 1.2 at a scale of 0.5 gives 0.3. A spot
    // within that distance on both axes already covers this sticker.
    const float reach = picture ? picture->size.x * body.lossyScale().x * 0.5f : 0;
    for (std::size_t k = 0; spots && k < spots->childCount(); ++k) {
      const Vec3 spot = spots->child(k).position();
      onSpot = onSpot || (std::abs(spot.x - at.x) <= reach && std::abs(spot.y - at.y) <= reach);
    }
    // A choice is added at most once per sticker; after that, offer() only switches it on and off.
    if (!child.getComponent<SwitchChoice>() && offered && !onSpot) child.addComponent<SwitchChoice>();
    offer(child, offered && !onSpot);
  }
}

void GarageScene::update() {
  Input& input = Input::current();
  // Handled before offerChoices(), so the choices fit the view that Back() leaves behind.
  if (input.keyReleasedThisFrame(Key::Escape)) Back();  // the Back key is the back button
  offerChoices();
  // On one switch the ring is the help; a hand showing a drag would only mislead.
  if (input.pointerHeld() || input.pointerPressedThisFrame() || input.switchMode()) {
    idle_ = 0;
    hideHand();
    return;
  }
  idle_ += Time::current().deltaTime();
  // The handShown() test keeps showHand() from starting a new endless tween every frame.
  if (idle_ >= kHandAfterSeconds && !handShown()) showHand();
}

void GarageScene::showHand() {
  // Wall: at the first finished frame (or, with none yet, at the way out to play). Showroom:
  // from the sheet's first sticker onto the vehicle.
  Vec3 from, to;
  if (chosen_ < 0) {
    GarageFrame* target = nullptr;
    for (auto& f : frames)
      if (f->finished()) {
        target = f.get();
        break;
      }
    if (!target) return;
    // Equal ends mean there is no way to show, so the hand pulses in place instead of travelling.
    from = to = target->transform().position();
  } else {
    if (sheetStickers.empty() || !shownVehicle()) return;
    from = sheetStickers.front()->transform().position();
    to = shownVehicle()->transform().position();
  }
  hand->transform().setPosition({from.x, from.y, 0});
  hand->setActive(true);
  // -1 loops without end, so the tween is kept in handWay_ for hideHand() to stop.
  if (from.x != to.x || from.y != to.y) handWay_ = tween::move(hand->transform(), {to.x, to.y, 0}, kHandWaySeconds).setLoops(-1);
  else handWay_ = tween::scale(hand->transform(), 1.15f, 0.5f).setLoops(-1);
}

void GarageScene::hideHand() {
  if (!hand || !hand->activeSelf()) return;
  // The tween is stopped before the scale is reset, or it could write its own scale again. The
  // reset matters after a pulse, which may stop anywhere between 1 and 1.15.
  handWay_.kill();
  hand->transform().setLocalScale({1, 1, 1});
  hand->setActive(false);
}

}  // namespace sg
