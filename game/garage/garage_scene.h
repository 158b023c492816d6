// garage_scene.h — My Garage: a wall of frames, one per vehicle of the game, and a showroom.
// A finished vehicle's frame brings that vehicle out onto the stand; there the child takes
// stickers from the sheet (tap one, then tap the vehicle; or drag it there), taps a placed
// sticker to peel it off, opens another sheet with the calendar's sparkles, or goes back.
// Nothing to read: pictures, sounds and the idle hand after 6 s. In one-switch play every
// control is a switch choice; once a sticker is picked the choices are a few spots on the
// vehicle (its child "Spots"), the picked sticker (to put it back) and Back. The store is the
// truth for stickers and sheets; every change is saved at once.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_handle.h"
#include "game/garage/garage_frame.h"
#include "game/garage/vehicle_stickers.h"

namespace sg {

class GarageTouch;

class GarageScene : public Component {
 public:
  static constexpr double kHandAfterSeconds = 6.0;
  static constexpr float kComeOutSeconds = 0.7f;
  enum class Touch { Down, Drag, Up };

  static inline Ref<GarageScene> instance;

  std::vector<Ref<GarageFrame>> frames;
  // The showroom's vehicle for each frame, same order; each one's body carries VehicleStickers.
  std::vector<Ref<VehicleStickers>> vehicles;
  Ref<GameObject> wall;
  Ref<GameObject> showroom;
  Vec2 stage{-2.6f, -0.3f};  // where the chosen vehicle stands
  // The places of the sheet, and one tab per sheet (a closed one shows its child "Lock").
  std::vector<Ref<SpriteRenderer>> sheetStickers;
  std::vector<Ref<GameObject>> tabs;
  Ref<SpriteRenderer> carried;  // the sticker under the finger while one is dragged
  Ref<GameObject> picked;       // the ring round the sticker a tap has picked
  Ref<GameObject> hand;         // the idle help's hand (a world sprite)

  void awake() override;
  void start() override;
  void update() override;

  void Choose(int frame);
  // Showroom: back to the wall. Wall: back to the main menu.
  void Back();
  void ShowSheet(int sheet);

  void touched(GarageTouch& touch, Touch phase);

  int chosen() const { return chosen_; }
  int sheet() const { return sheet_; }
  int pickedKind() const { return pickedKind_; }
  bool handShown() const { return hand && hand->activeSelf(); }

 private:
  void showWall();
  void fillSheet();
  void pick(int place);
  bool placeAt(Vec2 world, int kind);
  bool peelAt(Vec2 world);
  // A tap on the shown vehicle: peels the sticker there, or puts the picked one there, or hops.
  void tapVehicleAt(Vec2 world);
  // What one-switch play may press now: a picked sticker narrows it to the spots, itself and Back.
  void offerChoices();
  void offerPlacedStickers(bool offered);
  Vec2 pointerWorld() const;
  VehicleStickers* shownVehicle() const;
  void showHand();
  void hideHand();

  int chosen_ = -1;
  int sheet_ = 0;
  int pickedKind_ = -1;
  int pressedPlace_ = -1;
  bool dragging_ = false;
  double idle_ = 0;
  TweenHandle handWay_;
};

}  // namespace sg
