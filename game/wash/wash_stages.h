// wash_stages.h — the wash station's seven stages, the one place that says what a stage
// is: the station, the vehicles' services and the contact rules' reports all read this
// table. A stage's number is the argument of its button in the scene.
#pragma once

#include "game/wash/car_wash_service.h"
#include "game/wash/stage_table.h"
#include "game/wash/washing_scene.h"

namespace sg {

using WashStage = Stage<WashingScene, CarWashService>;

inline constexpr std::array<WashStage, 7> kWashStages{{
    {0, &WashingScene::Blower, &WashingScene::ActiveLeaf, &CarWashService::ActiveLeaf, &WashingScene::LeafCounter,
     StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "BlowerCollider"},
    {1, &WashingScene::Cutter, &WashingScene::ActiveStick, &CarWashService::ActiveStick, &WashingScene::StickCounter,
     StarCheck::BeforeBar, StageEnd::LastItem, StageEntry::SlideIn, "CutterCollider"},
    {2, &WashingScene::Paint_Pipe, &WashingScene::ActivePaintColor, &CarWashService::ActivePaintColor,
     &WashingScene::PaintCounter, StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "PaintCollider"},
    {3, &WashingScene::Spounge, &WashingScene::ActiveBubbles, &CarWashService::ActiveBubbles,
     &WashingScene::BubbleCounter, StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "Sponge"},
    {4, &WashingScene::WashingMac, &WashingScene::ActiveBubbles, &CarWashService::ActiveBubbles,
     &WashingScene::BubbleCounter, StarCheck::BeforeBar, StageEnd::ByProp, StageEntry::Rework, "rolling brush Lower"},
    {5, &WashingScene::Water_Pipe, &WashingScene::ActiveDirt, &CarWashService::ActiveDirt, &WashingScene::PaintCounter,
     StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "WaterCollider"},
    {6, &WashingScene::Brush, &WashingScene::ActiveMud, &CarWashService::ActiveMud, &WashingScene::PaintCounter,
     StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "Brush"},
}};

}  // namespace sg
