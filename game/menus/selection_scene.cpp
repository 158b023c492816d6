#include "game/menus/selection_scene.h"

#include "engine/animation/animation.h"
#include "engine/core/require_component.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(SelectionScene) {
  t.field("AllCars", &SelectionScene::AllCars);
  t.field("Car", &SelectionScene::Car);
  t.op("CallingSelection_Vehicle", &SelectionScene::CallingSelection_Vehicle);
  t.op("MoveToNextPos", &SelectionScene::MoveToNextPos);
}

void SelectionScene::start() {
  // UI icons sit by their anchored position, so their "local x" is the anchored x.
  for (auto& i : AllCars) tween::anchorPosX(*i, kStackX, kOpeningSeconds);
  GameManager::Instance().Ad_Bool = false;
  invoke("MoveToNextPos", kOpeningSeconds);
  tween::jump(Car->transform(), {0, 0, 0}, 1, 1, 1);
}

void SelectionScene::CallingSelection_Vehicle(int temp) {
  GameManager::Instance().CarMoodselection = static_cast<VehicleCategory>(temp);
}

TweenHandle SelectionScene::dealTo(std::size_t i, float x) {
  return tween::jumpAnchorPos(*AllCars.at(i), {x, kRowY}, kDealHop, kDealHops, kDealSeconds);
}

// Like dealing cards: three icons leave the stack together, then two of them go on, then
// the last one, and only then do the icons come alive.
void SelectionScene::MoveToNextPos() {
  dealTo(1, kSecondX);
  dealTo(2, kSecondX);
  dealTo(3, kSecondX).onComplete([this] {
    dealTo(3, kThirdX);
    dealTo(2, kThirdX).onComplete([this] {
      dealTo(3, kFourthX).onComplete([this] {
        for (auto& i : AllCars) requireComponent<Animation>(i->gameObject()).setEnabled(true);
      }, this);
    }, this);
  }, this);
}

}  // namespace sg
