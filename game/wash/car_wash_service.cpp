#include "game/wash/car_wash_service.h"

#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/wash/washing_scene.h"

namespace sg {

SG_REFLECT(CarWashService) {
  t.field("ActiveLeaf", &CarWashService::ActiveLeaf);
  t.field("ActivePaintColor", &CarWashService::ActivePaintColor);
  t.field("ActiveBubbles", &CarWashService::ActiveBubbles);
  t.field("ActiveStick", &CarWashService::ActiveStick);
  t.field("ActiveDirt", &CarWashService::ActiveDirt);
  t.field("ActiveMud", &CarWashService::ActiveMud);
  t.field("AllBtns", &CarWashService::AllBtns);
}

void CarWashService::onEnable() {
  WashingScene* station = WashingScene::instance.get();
  if (!station) throw std::logic_error("CarWashService on " + gameObject().path() + " woke with no wash station running");
  auto append = [](std::vector<Ref<GameObject>>& to, const std::vector<Ref<GameObject>>& from) {
    to.insert(to.end(), from.begin(), from.end());
  };
  append(station->ActiveLeaf, ActiveLeaf);
  append(station->ActivePaintColor, ActivePaintColor);
  append(station->ActiveBubbles, ActiveBubbles);
  append(station->ActiveStick, ActiveStick);
  append(station->ActiveDirt, ActiveDirt);
  append(station->ActiveMud, ActiveMud);
  for (std::size_t i = 0; i < AllBtns.size(); ++i) {
    Button* button = AllBtns[i].get();
    if (!button) continue;
    station->AllBtns.push_back(AllBtns[i]);
    if (auto* rect = button->gameObject().getComponent<RectTransform>())
      rect->anchoredPosition = station->PositionOFBtns.at(i);
    button->gameObject().setActive(true);
  }
}

}  // namespace sg
