// washing_scene.h — the wash station: the chosen vehicle rides (or flies) in with its dirt,
// its stage buttons come alive one at a time, each stage slides its tool in and counts the
// items the contact rules report, the bar fills and stars pop, and after the last stage the
// vehicle stands on the floor platform ready to sink out. Reached through `instance`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/wash/star_station.h"

namespace sg {

class WashingScene : public Component, public StarStation {
 public:
  static constexpr float kRideInSeconds = 4.0f;
  static constexpr float kFlyInSeconds = 2.0f;
  static constexpr float kArrivalOffset = 15.0f;
  static constexpr float kPlaneHeight = 3.0f;
  static constexpr float kWheelTurnSeconds = 1.5f;
  static constexpr float kReadyDelay = 1.0f;
  static constexpr float kToolSlideSeconds = 0.5f;
  static constexpr float kNextStageDelay = 0.5f;
  static constexpr float kFloorSinkSeconds = 4.0f;
  static constexpr float kFloorSinkY = -15.0f;
  static constexpr int kFrontSortingOrder = 50;

  static inline Ref<WashingScene> instance;

  std::vector<Vec2> PositionOFBtns;
  std::vector<Ref<GameObject>> ActiveLeaf;
  std::vector<Ref<GameObject>> ActivePaintColor;
  std::vector<Ref<GameObject>> ActiveBubbles;
  std::vector<Ref<GameObject>> ActiveStick;
  std::vector<Ref<GameObject>> ActiveDirt;
  std::vector<Ref<GameObject>> ActiveMud;
  std::int32_t LeafCounter = 0;
  std::int32_t Scene_counter = 0;
  std::int32_t PaintCounter = 0;
  std::int32_t BubbleCounter = 0;
  std::int32_t StickCounter = 0;
  Ref<GameObject> Blower;
  Ref<GameObject> Paint_Pipe;
  Ref<GameObject> Spounge;
  Ref<GameObject> Cutter;
  Ref<GameObject> WashingMac;
  Ref<GameObject> SelctedVehicle;
  Ref<GameObject> Water_Pipe;
  Ref<GameObject> Brush;
  Ref<GameObject> SelectiveDirtLayer;
  Ref<GameObject> FinalBTn;
  Ref<Slider> FillingBar;
  std::vector<Ref<Button>> AllBtns;
  std::vector<Ref<GameObject>> CarsSimpleCollection, CarsSportCollection, CarsEmergencyCollection, PlaneCollection;
  std::vector<Ref<GameObject>> CarsSimpleCollection_Dirt, CarsSportCollection_Dirt, CarsEmergencyCollection_Dirt,
      PlaneCollection_Dirt;
  Ref<GameObject> wheel_Front;
  Ref<GameObject> wheel_Back;
  Ref<GameObject> FrontBG;
  Ref<GameObject> Car_FloorBg;
  Ref<GameObject> Indication;
  std::vector<Ref<ParticleSystem>> StarPars;

  void start() override;

  void ActiveBtns();
  void CallingBtnsToPerFormActivity(int temp);
  void Checking_Left_ActiveLeaf();
  void Checking_Left_Active_Sticks();
  void Checking_Left_Active_PaintColor();
  void Checking_Left_Active_Bubbles();
  void Checking_Left_Active_DirtLayer();
  void Checking_Left_Active_MudLayer();
  void CompeletingWaterMac();
  void ActiveAddingBtn();
  void CarMoveToNExtSCen();

  bool starGiven(int n) const override { return n == 1 ? BoolStar1 : n == 2 ? BoolStar2 : BoolStar3; }
  const std::vector<Ref<Button>>& stageButtons() const override { return AllBtns; }
  std::size_t stagesDone() const override { return static_cast<std::size_t>(std::max(Scene_counter, 0)); }
  GameObject* finishButton() const override { return FinalBTn.get(); }

 private:
  void CallingForStarToMakeNoise();
  // Star 1, 2 or 3 for a bar at `fill`, with its sound, burst and buzz; false when none is due.
  bool giveStar(float fill);
  // A finished stage shows all three stars, however few items it had to count.
  void lightEveryStar();
  void arrived(bool isCar);
  // Every count of every stage: its row of the stage table says what to count and how.
  void countItem(int stage);
  void setButtonLive(std::size_t index, bool live);
  void setBar(float value);

  bool BoolStar1 = false;
  bool BoolStar2 = false;
  bool BoolStar3 = false;
};

}  // namespace sg
