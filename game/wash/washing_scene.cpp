/*
 * Carries one vehicle through the wash, from arrival to the finish button. Starting claims the
 * contact reports, picks the vehicle and wakes its dirt, which hands over the items; once the
 * vehicle has ridden in, the first button comes alive. A press clears the bar and stars and brings
 * the tool, contact reports then raise the stage's counter, and the end of the stage leads to the
 * next button. Scene_counter names the current button throughout and moves on only in
 * ActiveAddingBtn.
 */
#include "game/wash/washing_scene.h"

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/require_component.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/garage/muddy_look.h"
#include "game/state/game_manager.h"
#include "game/tools/stage_contacts.h"
#include "game/tools/tool_drag.h"
#include "game/wash/station_vehicle.h"
#include "game/wash/station_wait.h"
#include "game/wash/wash_stages.h"

namespace sg {

SG_CLASS_WIDE_STATE(WashingScene) { WashingScene::instance = nullptr; }

// arrived() and countItem() pass two of these op names to invoke() as plain strings, so renaming
// an op means changing the string there too.
SG_REFLECT(WashingScene) {
  t.field("PositionOFBtns", &WashingScene::PositionOFBtns);
  t.field("ActiveLeaf", &WashingScene::ActiveLeaf);
  t.field("ActivePaintColor", &WashingScene::ActivePaintColor);
  t.field("ActiveBubbles", &WashingScene::ActiveBubbles);
  t.field("ActiveStick", &WashingScene::ActiveStick);
  t.field("ActiveDirt", &WashingScene::ActiveDirt);
  t.field("ActiveMud", &WashingScene::ActiveMud);
  t.field("LeafCounter", &WashingScene::LeafCounter);
  t.field("Scene_counter", &WashingScene::Scene_counter);
  t.field("PaintCounter", &WashingScene::PaintCounter);
  t.field("BubbleCounter", &WashingScene::BubbleCounter);
  t.field("StickCounter", &WashingScene::StickCounter);
  t.field("Blower", &WashingScene::Blower).required();
  t.field("Paint_Pipe", &WashingScene::Paint_Pipe).required();
  t.field("Spounge", &WashingScene::Spounge).required();
  t.field("Cutter", &WashingScene::Cutter).required();
  t.field("WashingMac", &WashingScene::WashingMac).required();
  t.field("SelctedVehicle", &WashingScene::SelctedVehicle).required();
  t.field("Water_Pipe", &WashingScene::Water_Pipe).required();
  t.field("Brush", &WashingScene::Brush).required();
  t.field("SelectiveDirtLayer", &WashingScene::SelectiveDirtLayer).required();
  t.field("FinalBTn", &WashingScene::FinalBTn).required();
  t.field("FillingBar", &WashingScene::FillingBar).required();
  t.field("AllBtns", &WashingScene::AllBtns);
  t.field("CarsSimpleCollection", &WashingScene::CarsSimpleCollection);
  t.field("CarsSportCollection", &WashingScene::CarsSportCollection);
  t.field("CarsEmergencyCollection", &WashingScene::CarsEmergencyCollection);
  t.field("PlaneCollection", &WashingScene::PlaneCollection);
  t.field("CarsSimpleCollection_Dirt", &WashingScene::CarsSimpleCollection_Dirt);
  t.field("CarsSportCollection_Dirt", &WashingScene::CarsSportCollection_Dirt);
  t.field("CarsEmergencyCollection_Dirt", &WashingScene::CarsEmergencyCollection_Dirt);
  t.field("PlaneCollection_Dirt", &WashingScene::PlaneCollection_Dirt);
  t.field("wheel_Front", &WashingScene::wheel_Front);
  t.field("wheel_Back", &WashingScene::wheel_Back);
  t.field("FrontBG", &WashingScene::FrontBG).required();
  t.field("Car_FloorBg", &WashingScene::Car_FloorBg).required();
  t.field("Indication", &WashingScene::Indication);
  t.field("StarPars", &WashingScene::StarPars);
  t.property<bool>("BoolStar1", [](const WashingScene& w) { return w.starGiven(1); });
  t.property<bool>("BoolStar2", [](const WashingScene& w) { return w.starGiven(2); });
  t.property<bool>("BoolStar3", [](const WashingScene& w) { return w.starGiven(3); });
  t.op("ActiveBtns", &WashingScene::ActiveBtns);
  t.op("CallingBtnsToPerFormActivity", &WashingScene::CallingBtnsToPerFormActivity);
  t.op("Checking_Left_ActiveLeaf", &WashingScene::Checking_Left_ActiveLeaf);
  t.op("Checking_Left_Active_Sticks", &WashingScene::Checking_Left_Active_Sticks);
  t.op("Checking_Left_Active_PaintColor", &WashingScene::Checking_Left_Active_PaintColor);
  t.op("Checking_Left_Active_Bubbles", &WashingScene::Checking_Left_Active_Bubbles);
  t.op("Checking_Left_Active_DirtLayer", &WashingScene::Checking_Left_Active_DirtLayer);
  t.op("Checking_Left_Active_MudLayer", &WashingScene::Checking_Left_Active_MudLayer);
  t.op("CompeletingWaterMac", &WashingScene::CompeletingWaterMac);
  t.op("ActiveAddingBtn", &WashingScene::ActiveAddingBtn);
  t.op("CarMoveToNExtSCen", &WashingScene::CarMoveToNExtSCen);
}

void WashingScene::start() {
  // Set before anything wakes: the dirt layer activated below looks for this instance. If it found
  // none, its service would join the waiting list after stationStarted() had already emptied it.
  instance = this;
  startGivingStars(*this);
  // The item lists are still to be filled and the vehicle still to be chosen, so each claim holds
  // a member pointer and looks the list or vehicle up when asked.
  for (const WashStage& stage : kWashStages)
    StageContacts::claim(stage.contact, *this, [this, n = stage.number] { countItem(n); },
                         {.items = [this, items = stage.items] { return this->*items; },
                          .vehicle = [this] { return SelctedVehicle.get(); }});
  StationWait<WashingScene, CarWashService>::stationStarted(*this);
  // A vehicle and its dirt share one index, so each pair of lists has to keep the same order.
  pickChosenVehicle({&CarsSimpleCollection, &CarsSportCollection, &CarsEmergencyCollection, &PlaneCollection},
                    {&CarsSimpleCollection_Dirt, &CarsSportCollection_Dirt, &CarsEmergencyCollection_Dirt,
                     &PlaneCollection_Dirt},
                    SelctedVehicle, SelectiveDirtLayer);
  GameObject& vehicle = *SelctedVehicle;
  GameObject& dirt = *SelectiveDirtLayer;
  vehicle.setActive(true);
  dirt.setActive(true);  // its CarWashService hands over the items and buttons
  // Attached while the vehicle still stands at its resting place, so the shift to the starting
  // point and the ride in carry the dirt along.
  dirt.transform().setParent(&vehicle.transform(), true);

  // The place set in the scene is where the ride ends, so it is read before the shift. A car
  // resting at x = 2 starts at x = -13 and covers the 15 units in 4 s; a plane takes 2 s and also
  // comes down 3 units.
  Vec3 rest = vehicle.transform().position();
  bool isCar = GameManager::Instance().CarMoodselection != VehicleCategory::Planes;
  if (!isCar) {
    vehicle.transform().setPosition({rest.x - kArrivalOffset, rest.y + kPlaneHeight, 0});
    tween::move(vehicle.transform(), {rest.x, rest.y, 0}, kFlyInSeconds)
        .setEase(Ease::Linear)
        .onComplete([this] { arrived(false); }, this);
  } else {
    vehicle.transform().setPosition({rest.x - kArrivalOffset, rest.y, 0});
    findAndSpinWheels(vehicle, wheel_Front, wheel_Back);
    tween::moveX(vehicle.transform(), rest.x, kRideInSeconds).setEase(Ease::Linear).onComplete([this] { arrived(true); },
                                                                                                this);
  }
  // Comes after the dirt layer has woken, because that fills ActivePaintColor. The pipe gets its
  // own copy of the references, so spots added to the list later would not reach it.
  if (Paint_Pipe)
    if (auto* pipe = Paint_Pipe->getComponent<ToolDrag1>())
      for (auto& spot : ActivePaintColor) pipe->otherTarget.push_back(spot);
}

// Lets go of the dirt and ends the wheels' endless spin. A wheel that was not found is null and
// skipped, and a plane never had its wheels spun.
void WashingScene::arrived(bool isCar) {
  if (auto* dirt = SelectiveDirtLayer.get()) dirt->transform().setParent(nullptr, true);
  if (isCar)
    for (auto* wheel : {wheel_Front.get(), wheel_Back.get()})
      if (wheel) tween::kill(*wheel, false);
  invoke("ActiveBtns", kReadyDelay);
}

void WashingScene::setButtonLive(std::size_t index, bool live) { setStageButton(*AllBtns.at(index), live, live); }

void WashingScene::ActiveBtns() {
  setButtonLive(0, true);
  if (auto* hint = Indication.get()) hint->setActive(true);
}

void WashingScene::setBar(float value) {
  Slider& bar = *FillingBar;
  bar.setValue(value);
  bar.applyFill();  // the star check reads the fill at once
}

// The argument picks the stage while Scene_counter picks the button to switch off, so the buttons'
// arguments and their order in AllBtns must agree.
void WashingScene::CallingBtnsToPerFormActivity(int temp) {
  if (auto* hint = Indication.get()) hint->setActive(false);
  BoolStar1 = BoolStar2 = BoolStar3 = false;
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(4));
  setButtonLive(static_cast<std::size_t>(Scene_counter), false);
  setBar(0);

  const WashStage* stage = findStage(kWashStages, temp);
  if (!stage) return;
  GameObject& tool = *(this->*stage->tool);
  // Relies on every row of kWashStages naming an item list, although the Stage type allows none.
  auto& items = this->*stage->items;
  if (stage->entry != StageEntry::Rework) {
    float dx = stage->entry == StageEntry::SlideIn ? kArrivalOffset : -kArrivalOffset;
    requireComponent<DraggableTool>(tool, "draggable tool").slideIn(dx, kToolSlideSeconds);
    tool.setActive(true);
  } else {  // the machine works the sponge's bubbles again
    tool.setActive(true);
    // The sponge stage leaves this counter at its full count: after 12 bubbles the machine's first
    // report would otherwise count as the 13th.
    this->*stage->counter = 0;
    for (auto& item : items)
      if (item)
        if (auto* collider = item->getComponent<Collider2D>()) collider->setEnabled(true);
  }
  FillingBar->maxValue = static_cast<float>(items.size());
}

// Callers pass only numbers found in the table, 0 to 6, so the row is never null.
void WashingScene::countItem(int number) {
  const WashStage& stage = *findStage(kWashStages, number);
  // With 10 items and a bar running from 0, stars come at items 4, 6 and 10. A BeforeBar row sees
  // the previous fill, so they come at 5 and 7, and the third is left to lightEveryStar().
  bool complete = countStageItem(
      stage, *this, [this](float value) { setBar(value); }, [this] { CallingForStarToMakeNoise(); });
  if (!complete) return;
  log::info("Arrived");
  // One count gives at most one star, so a stage of two items has only two by now and gets its
  // third here.
  lightEveryStar();
  if (GameObject* tool = (this->*stage.tool).get()) {
    if (auto* drag = tool->getComponent<DraggableTool>()) drag->AllowToDrag = false;
    tool->setActive(false);
  }
  invoke("ActiveAddingBtn", kNextStageDelay);
}

// The contact rules' reports, by the names scenes and scenarios know them.
void WashingScene::Checking_Left_ActiveLeaf() { countItem(0); }
void WashingScene::Checking_Left_Active_Sticks() { countItem(1); }
void WashingScene::Checking_Left_Active_PaintColor() { countItem(2); }
void WashingScene::Checking_Left_Active_Bubbles() { countItem(3); }
// Only moves the bar and stars: the row ends ByProp, so countItem() never completes this stage.
void WashingScene::CompeletingWaterMac() { countItem(4); }
void WashingScene::Checking_Left_Active_DirtLayer() { countItem(5); }
void WashingScene::Checking_Left_Active_MudLayer() { countItem(6); }

// Finds the fill by position, so the bar's second child must stay the one with the fill image.
void WashingScene::CallingForStarToMakeNoise() {
  log::info("CheckStar");
  Transform& bar = FillingBar->transform();
  Image& fill = requireComponent<Image>(bar.child(1).gameObject(), "fill image on the bar's second child");
  giveStar(fill.fillAmount);
}

// Ends after three rounds at most: a full bar exceeds every threshold and each round sets one
// flag. Stars already given are not played again.
void WashingScene::lightEveryStar() {
  while (giveStar(1.0f)) {
  }
}

bool WashingScene::giveStar(float fill) {
  int star = takeStar(fill, {&BoolStar1, &BoolStar2, &BoolStar3});
  if (!star) return false;
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(6));
  // Stars count from 1 and bursts from 0; the list needs three entries, though an entry may be
  // null.
  if (auto* burst = StarPars.at(static_cast<std::size_t>(star - 1)).get()) burst->play();
  Engine::get().app().vibrate();
  return true;
}

void WashingScene::ActiveAddingBtn() {
  lightEveryStar();  // the washing machine's stage ends here, by its prop
  // The paint, dirt and mud stages share this counter. Left at 8 after the paint, it would make
  // the first dirt item count as the ninth.
  PaintCounter = 0;
  setButtonLive(static_cast<std::size_t>(Scene_counter), false);
  // Raised between the two button calls, so the old button goes off and the next comes on. With
  // seven buttons it reaches 7 after the last stage, which selects the finish.
  Scene_counter += 1;
  SoundManager& sound = SoundManager::current();
  if (static_cast<std::size_t>(Scene_counter) == AllBtns.size()) {
    sound.PLayParticleAndSOund();
    sound.FinalTaskP();
    // Washed: the mud it brought back from the drive is gone from its card too.
    if (Engine::get().hasStore()) garage::setMuddy(Engine::get().store(), SelctedVehicle->name(), false);
    // The floor becomes the vehicle's parent so that CarMoveToNExtSCen() sinks both by moving the
    // floor alone.
    SelctedVehicle->transform().setParent(&Car_FloorBg->transform(), true);
    FinalBTn->setActive(true);
  } else {
    setButtonLive(static_cast<std::size_t>(Scene_counter), true);
    sound.PLayParticleAndSOund();
  }
}

void WashingScene::CarMoveToNExtSCen() {
  SoundManager& sound = SoundManager::current();
  sound.PlayLoop(sound.LoopSound.at(0));
  requireComponent<SpriteRenderer>(*FrontBG, "sprite renderer").sortingOrder = kFrontSortingOrder;
  tween::moveY(Car_FloorBg->transform(), kFloorSinkY, kFloorSinkSeconds);
}

}  // namespace sg
