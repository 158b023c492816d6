/*
 * Hands one vehicle's stage items and buttons to the washing station. onEnable() goes through
 * StationWait, which pairs vehicle and station, and handOverTo() then does the transfer: items by
 * the kWashStages table, buttons one by one.
 */
#include "game/wash/car_wash_service.h"

#include "engine/core/class_wide_state.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/wash/station_wait.h"
#include "game/wash/wash_stages.h"

namespace sg {

SG_CLASS_WIDE_STATE(CarWashService) { StationWait<WashingScene, CarWashService>::reset(); }

SG_REFLECT(CarWashService) {
  t.field("ActiveLeaf", &CarWashService::ActiveLeaf);
  t.field("ActivePaintColor", &CarWashService::ActivePaintColor);
  t.field("ActiveBubbles", &CarWashService::ActiveBubbles);
  t.field("ActiveStick", &CarWashService::ActiveStick);
  t.field("ActiveDirt", &CarWashService::ActiveDirt);
  t.field("ActiveMud", &CarWashService::ActiveMud);
  t.field("AllBtns", &CarWashService::AllBtns);
}

void CarWashService::onEnable() { StationWait<WashingScene, CarWashService>::handOver(*this); }

void CarWashService::handOverTo(WashingScene& station) {
  handOverItems(kWashStages, station, *this);
  for (std::size_t i = 0; i < AllBtns.size(); ++i) {
    Button* button = AllBtns[i].get();
    // An empty slot is skipped without shifting the others: the button at index 2 still takes
    // entry 2 of PositionOFBtns.
    if (!button) continue;
    station.AllBtns.push_back(AllBtns[i]);
    if (auto* rect = button->gameObject().getComponent<RectTransform>())
      rect->anchoredPosition = station.PositionOFBtns.at(i);
    // Activated last, when the button is already in its place.
    button->gameObject().setActive(true);
  }
}

}  // namespace sg
