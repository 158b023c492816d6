/*
 * Runs the station from the vehicle's arrival to its exit. start claims the tool contacts, picks
 * the vehicle and lowers it; CallingBtns then brings in one tool, whose contacts lead to countItem
 * for the cloth and buffer or to FilledFuel for the nozzle. A finished stage opens the next
 * button, and the fuel stage goes on through FilledDone to the exit by timed calls and tweens. The
 * bar and the three star flags are shared by all stages, so CallingBtns clears them each time.
 */
#include "game/polish/polish_scene.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_manager.h"
#include "game/state/next_scene_calling.h"
#include "game/polish/polish_stages.h"
#include "game/tools/stage_contacts.h"
#include "game/tools/tool_drag.h"
#include "game/wash/station_vehicle.h"

namespace sg {

SG_REFLECT(PolishScene) {
  t.field("ActivePolish", &PolishScene::ActivePolish);
  t.field("CollecitonOfTools", &PolishScene::CollecitonOfTools);
  t.field("CarsSimpleCollection", &PolishScene::CarsSimpleCollection);
  t.field("CarsSportCollection", &PolishScene::CarsSportCollection);
  t.field("CarsEmergencyCollection", &PolishScene::CarsEmergencyCollection);
  t.field("PlaneCollection", &PolishScene::PlaneCollection);
  t.field("CarsSimpleCollection_Dirt", &PolishScene::CarsSimpleCollection_Dirt);
  t.field("CarsSportCollection_Dirt", &PolishScene::CarsSportCollection_Dirt);
  t.field("CarsEmergencyCollection_Dirt", &PolishScene::CarsEmergencyCollection_Dirt);
  t.field("PlaneCollection_Dirt", &PolishScene::PlaneCollection_Dirt);
  t.field("PolishCounter", &PolishScene::PolishCounter);
  t.field("BufferCounter", &PolishScene::BufferCounter);
  t.field("PolishCloth", &PolishScene::PolishCloth);
  t.field("Buffer", &PolishScene::Buffer);
  t.field("Fuel", &PolishScene::Fuel);
  t.field("SelctedVehicle", &PolishScene::SelctedVehicle);
  t.field("SelectiveDirtLayer", &PolishScene::SelectiveDirtLayer);
  t.field("ActiveCollider", &PolishScene::ActiveCollider);
  t.field("FillingBar", &PolishScene::FillingBar);
  t.field("FillingValue", &PolishScene::FillingValue);
  t.field("BgBlack", &PolishScene::BgBlack);
  t.field("wheel_Front", &PolishScene::wheel_Front);
  t.field("wheel_Back", &PolishScene::wheel_Back);
  t.field("CollectionBtn", &PolishScene::CollectionBtn);
  t.field("ShineyPars", &PolishScene::ShineyPars);
  t.field("FinalBtnCar", &PolishScene::FinalBtnCar);
  t.field("StarPars", &PolishScene::StarPars);
  t.field("BoolStar1", &PolishScene::BoolStar1);
  t.field("BoolStar2", &PolishScene::BoolStar2);
  t.field("BoolStar3", &PolishScene::BoolStar3);
  t.field("Photo", &PolishScene::Photo);
  t.op("CallingBtns", &PolishScene::CallingBtns);
  t.op("CallingNextSCene", &PolishScene::CallingNextSCene);
  t.op("Checking_ActivePolish", &PolishScene::Checking_ActivePolish);
  t.op("Checking_ActivePolish_Disapear", &PolishScene::Checking_ActivePolish_Disapear);
  t.op("FilledFuel", &PolishScene::FilledFuel);
  t.op("FilledDone", &PolishScene::FilledDone);
  t.op("VehicleOut", &PolishScene::VehicleOut);
  t.op("CallingForStarToMakeNoise", &PolishScene::CallingForStarToMakeNoise);
}

bool PolishScene::isPlane() const { return GameManager::Instance().CarMoodselection == VehicleCategory::Planes; }

void PolishScene::start() {
  instance = this;
  startGivingStars(*this);
  FinalBtnCar->addListener([this] { CallingNextSCene(); });

  // Items and vehicle are passed as functions, so they are looked up when asked for: the vehicle
  // is picked only further down, and the layers arrive later still, when the vehicle's own set
  // starts.
  for (const PolishStage& stage : kPolishStages)
    StageContacts::claim(
        stage.contact, *this,
        [this, n = stage.number] {
          // The nozzle's table row has no counter and no item list, so its contact starts the fill
          // and must not reach countItem.
          if (n == 2) FilledFuel();
          else countItem(n);
        },
        // The nozzle's one item is the filler it docks on.
        {.items = [this, items = stage.items] { return items ? this->*items : std::vector{ActiveCollider}; },
         .vehicle = [this] { return SelctedVehicle.get(); }});
  pickChosenVehicle({&CarsSimpleCollection, &CarsSportCollection, &CarsEmergencyCollection, &PlaneCollection},
                    {&CarsSimpleCollection_Dirt, &CarsSportCollection_Dirt, &CarsEmergencyCollection_Dirt,
                     &PlaneCollection_Dirt},
                    SelctedVehicle, SelectiveDirtLayer);
  GameObject& layers = *SelectiveDirtLayer;
  GameObject& vehicle = *SelctedVehicle;
  layers.setActive(true);  // its CarPolishService hands the layers over when it starts
  vehicle.setActive(true);
  // The layers hang on the vehicle and the vehicle on the lift, so moving the lift alone carries
  // all of them.
  layers.transform().setParent(&vehicle.transform(), true);
  Transform& lift = BgBlack->transform();
  vehicle.transform().setParent(&lift, true);

  // The lift starts up out of view and lowers the vehicle into the bay.
  Vec3 rest = lift.position();
  // The resting height is read before the lift is raised, because it is also the tween's goal: a
  // lift resting at y 1 starts at 4 and comes down to 1 in 2 s.
  lift.setPosition({rest.x, rest.y + kLiftHeight, 0});
  SoundManager& sound = SoundManager::current();
  sound.PlayLoop(sound.LoopSound.at(1));
  tween::moveY(lift, rest.y, kLiftSeconds).onComplete([this] {
    SoundManager::current().StopLoop();
    // Once down, the vehicle is taken off the lift, as it later leaves the bay by its own tween.
    if (GameObject* v = SelctedVehicle.get()) v->transform().setParent(nullptr, true);
  }, this);
}

void PolishScene::setButton(std::size_t index, bool usable, bool pulse) {
  setStageButton(*CollectionBtn.at(index), usable, pulse);
}

void PolishScene::setBar(float value) {
  Slider& bar = *FillingBar;
  bar.setValue(value);
  bar.applyFill();  // the star check reads the fill at once
}

// Starts stage `temp`. The old bar, stars and tools are cleared before the new tool appears, and
// the pressed button is made unusable so the stage is not started twice. A number without a button
// throws in setButton; one with a button but no table row stops after the clearing.
void PolishScene::CallingBtns(int temp) {
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(4));
  setBar(0);
  BoolStar1 = BoolStar2 = BoolStar3 = false;
  for (auto& tool : CollecitonOfTools)
    if (GameObject* t = tool.get()) t->setActive(false);
  setButton(static_cast<std::size_t>(temp), false, false);

  const PolishStage* stage = findStage(kPolishStages, temp);
  if (!stage) return;
  GameObject& tool = *(this->*stage->tool);
  // The sign picks the side: the nozzle gets -15 and comes from the left, the cloth and buffer get
  // +15.
  tool.getComponent<DraggableTool>()->slideIn(stage->entry == StageEntry::SlideInFromLeft ? -kToolOffset : kToolOffset,
                                              kToolSlideSeconds);
  tool.setActive(true);
  // The bar's top is the number of layers, 8 for 8 layers, so the vehicle must have handed them
  // over by now. For the nozzle it stays as the last counted stage left it, and FilledDone fills
  // up to that value.
  if (stage->items) FillingBar->maxValue = static_cast<float>((this->*stage->items).size());  // the nozzle counts nothing
}

void PolishScene::slideOut(GameObject& tool, std::function<void()> then) {
  float x = tool.transform().position().x;
  tween::moveX(tool.transform(), x + kToolOffset, kToolSlideSeconds).onComplete(std::move(then), this);
}

// Takes one contact of stage 0 or 1. countStageItem does the counting and calls back for the bar
// and the star check; everything below waits until it reports the stage complete. The number must
// be in the table, since the found row is used directly.
void PolishScene::countItem(int number) {
  const PolishStage& stage = *findStage(kPolishStages, number);
  bool complete = countStageItem(
      stage, *this, [this](float value) { setBar(value); }, [this] { CallingForStarToMakeNoise(); });
  if (!complete) return;
  log::info("Arrived");
  lightEveryStar();
  GameObject& tool = *(this->*stage.tool);
  // Dragging ends before the tool slides off, so a finger still on it does not pull against the
  // tween.
  if (auto* drag = tool.getComponent<DraggableTool>()) drag->AllowToDrag = false;
  if (number == 1)
    if (ParticleSystem* shine = ShineyPars.get()) shine->play();
  SoundManager::current().PLayParticleAndSOund();
  slideOut(tool, [this, number] {
    if (number == 0) {
      // The cloth switched every layer off; the buffer needs them back.
      for (auto& layer : ActivePolish)
        if (GameObject* l = layer.get())
          if (auto* collider = l->getComponent<Collider2D>()) collider->setEnabled(true);
    } else {
      Buffer->setActive(false);
    }
    CollectionBtn.at(static_cast<std::size_t>(number))->setEnabled(false);
    // The next button opens only after the tool has slid out. Finishing stage 0 makes stagesDone_
    // 1 and opens button 1; finishing stage 1 makes it 2, opens button 2 and switches on the
    // nozzle's docking target.
    stagesDone_ = static_cast<std::size_t>(number) + 1;
    setButton(stagesDone_, true, true);
    if (number == 1) ActiveCollider->setActive(true);
  });
}

void PolishScene::Checking_ActivePolish() { countItem(0); }
void PolishScene::Checking_ActivePolish_Disapear() { countItem(1); }

void PolishScene::FilledFuel() {
  // The timer and the bar's tween use the same 5 s, so FilledDone comes as the bar gets full. It
  // is called by its text name, so a rename must change this string too.
  invoke("FilledDone", kFillSeconds);
  tween::fillAmount(*FillingValue, 1, kFillSeconds);
  SoundManager& sound = SoundManager::current();
  sound.PlayLoop(sound.LoopSound.at(0));
}

void PolishScene::FilledDone() {
  Transform& nozzle = Fuel->transform();
  // The nozzle leaves its parent before its position is read for the drop, so that it falls alone.
  nozzle.setParent(nullptr, true);
  // The tank is full: the bar shows the stage done, with all its stars.
  setBar(FillingBar->maxValue);
  lightEveryStar();
  SoundManager& sound = SoundManager::current();
  sound.PLayParticleAndSOund();
  sound.StopLoop();
  tween::moveY(nozzle, nozzle.position().y - kToolOffset, kNozzleDropSeconds).onComplete([this] {
    ActiveCollider->setActive(false);
    CollectionBtn.at(2)->setEnabled(false);
    stagesDone_ = CollectionBtn.size();
    SoundManager::current().FinalTaskP();
    if (Photo) Photo->TakePhoto(*SelctedVehicle);  // before it leaves: standing, shining
    FinalBtnCar->gameObject().setActive(true);
    // A plane leaves at once, rising 2 while it moves 20 to the right in 2.5 s. A car waits 2 s
    // first, then VehicleOut drives it the same distance level in 5 s.
    if (isPlane()) {
      Transform& plane = SelctedVehicle->transform();
      Vec3 p = plane.position();
      tween::move(plane, {p.x + kDriveOutDistance, p.y + kFlyOutRise, 0}, kFlyOutSeconds).setEase(Ease::Linear);
    } else {
      invoke("VehicleOut", kDriveOutDelay);
    }
  }, this);
}

void PolishScene::VehicleOut() {
  Transform& car = SelctedVehicle->transform();
  findAndSpinWheels(car.gameObject(), wheel_Front, wheel_Back);
  tween::moveX(car, car.position().x + kDriveOutDistance, kDriveOutSeconds).setEase(Ease::Linear).onComplete([this] {
    // The wheels' tweens are ended when the car has arrived; a vehicle without one of the wheels
    // skips it.
    for (auto* wheel : {wheel_Front.get(), wheel_Back.get()})
      if (wheel) tween::kill(*wheel, false);
  }, this);
}

void PolishScene::CallingNextSCene() {
  // The target is stored before the loading scene opens: 7 after a plane, 6 after any other
  // vehicle.
  GameManager::Instance().sceneNumber = isPlane() ? kFlightScene : kDriveScene;
  Engine::get().scenes().open(NextSceneCalling::kLoadingScene);
}

void PolishScene::CallingForStarToMakeNoise() {
  log::info("CheckStar");
  // Reads the fill from the bar's second child, so the order of the bar's children matters, and
  // the value is current only because setBar applies the fill at once.
  giveStar(FillingBar->transform().child(1).gameObject().getComponent<Image>()->fillAmount);
}

bool PolishScene::giveStar(float fill) {
  // takeStar answers with the star's number or 0 for none; star 3 plays the burst at index 2.
  int star = takeStar(fill, {&BoolStar1, &BoolStar2, &BoolStar3});
  if (!star) return false;
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(6));
  if (auto* burst = StarPars.at(static_cast<std::size_t>(star - 1)).get()) burst->play();
  Engine::get().app().vibrate();
  return true;
}

void PolishScene::lightEveryStar() {
  // Each pass gives one star, and the loop ends when none is due, so stars already earned on the
  // way are not played again.
  while (giveStar(1.0f)) {
  }
}

}  // namespace sg
