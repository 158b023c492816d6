// polish_stages.h — the polish station's three stages in the stations' one table shape: the
// cloth waxes the layers on, the buffer takes the same layers off again, and the nozzle,
// which counts nothing, comes in from the left to fill the tank.
#pragma once

#include "game/polish/car_polish_service.h"
#include "game/polish/polish_scene.h"
#include "game/wash/stage_table.h"

namespace sg {

using PolishStage = Stage<PolishScene, CarPolishService>;

inline constexpr std::array<PolishStage, 3> kPolishStages{{
    {0, &PolishScene::PolishCloth, &PolishScene::ActivePolish, &CarPolishService::ActivePolish,
     &PolishScene::PolishCounter, StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "PolishCloth"},
    {1, &PolishScene::Buffer, &PolishScene::ActivePolish, &CarPolishService::ActivePolish, &PolishScene::BufferCounter,
     StarCheck::AfterBar, StageEnd::LastItem, StageEntry::SlideIn, "Buffer"},
    {2, &PolishScene::Fuel, nullptr, nullptr, nullptr, StarCheck::AfterBar, StageEnd::ByProp,
     StageEntry::SlideInFromLeft, "Fuel"},
}};

}  // namespace sg
