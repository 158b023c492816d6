// polish_scene.h — the polish and fuel station: the clean vehicle is lowered in on its lift,
// the cloth waxes every polish layer on, the buffer buffs them off again, the nozzle fills the
// tank, and then the car drives away (or the plane flies off) before the finish button leads
// to the drive or the flight. The contact rules report here through `instance`.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/garage/photo_booth.h"
#include "game/wash/star_station.h"

namespace sg {

class PolishScene : public Component, public StarStation {
 public:
  static constexpr float kLiftHeight = 3.0f;
  static constexpr float kLiftSeconds = 2.0f;
  static constexpr float kToolOffset = 15.0f;
  static constexpr float kToolSlideSeconds = 0.5f;
  static constexpr float kFillSeconds = 5.0f;
  static constexpr float kNozzleDropSeconds = 0.5f;
  static constexpr float kDriveOutDelay = 2.0f;
  static constexpr float kDriveOutDistance = 20.0f;
  static constexpr float kDriveOutSeconds = 5.0f;
  static constexpr float kFlyOutRise = 2.0f;
  static constexpr float kFlyOutSeconds = 2.5f;
  static constexpr int kDriveScene = 6;
  static constexpr int kFlightScene = 7;

  static inline Ref<PolishScene> instance;

  std::vector<Ref<GameObject>> ActivePolish;
  std::vector<Ref<GameObject>> CollecitonOfTools;
  std::vector<Ref<GameObject>> CarsSimpleCollection, CarsSportCollection, CarsEmergencyCollection, PlaneCollection;
  std::vector<Ref<GameObject>> CarsSimpleCollection_Dirt, CarsSportCollection_Dirt, CarsEmergencyCollection_Dirt,
      PlaneCollection_Dirt;
  std::int32_t PolishCounter = 0;
  std::int32_t BufferCounter = 0;
  Ref<GameObject> PolishCloth;
  Ref<GameObject> Buffer;
  Ref<GameObject> Fuel;
  Ref<GameObject> SelctedVehicle;
  Ref<GameObject> SelectiveDirtLayer;
  Ref<GameObject> ActiveCollider;
  Ref<Slider> FillingBar;
  Ref<Image> FillingValue;
  Ref<GameObject> BgBlack;
  Ref<GameObject> wheel_Front;
  Ref<GameObject> wheel_Back;
  std::vector<Ref<Button>> CollectionBtn;
  Ref<ParticleSystem> ShineyPars;
  Ref<Button> FinalBtnCar;
  std::vector<Ref<ParticleSystem>> StarPars;
  // Takes the finished vehicle's photo for the garage; a station without one takes none.
  Ref<PhotoBooth> Photo;
  bool BoolStar1 = false;
  bool BoolStar2 = false;
  bool BoolStar3 = false;

  void start() override;

  void CallingBtns(int temp);
  void CallingNextSCene();
  void Checking_ActivePolish();
  void Checking_ActivePolish_Disapear();
  void FilledFuel();
  void FilledDone();
  void VehicleOut();
  void CallingForStarToMakeNoise();

  bool starGiven(int n) const override { return n == 1 ? BoolStar1 : n == 2 ? BoolStar2 : BoolStar3; }
  const std::vector<Ref<Button>>& stageButtons() const override { return CollectionBtn; }
  std::size_t stagesDone() const override { return stagesDone_; }
  GameObject* finishButton() const override { return FinalBtnCar ? &FinalBtnCar->gameObject() : nullptr; }

 private:
  // One finished layer of the cloth (stage 0) or buffer (stage 1) stage.
  void countItem(int number);
  void setButton(std::size_t index, bool usable, bool pulse);
  void setBar(float value);
  // Star 1, 2 or 3 for a bar at `fill`, with its sound, burst and buzz; false when none is due.
  bool giveStar(float fill);
  // A finished stage shows all three stars, however few items it had to count.
  void lightEveryStar();
  // The cloth or buffer leaves to the right once its last layer is done.
  void slideOut(GameObject& tool, std::function<void()> then);
  bool isPlane() const;

  std::size_t stagesDone_ = 0;  // the cloth, the buffer and the fuel, as each is finished
};

}  // namespace sg
