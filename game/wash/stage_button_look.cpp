/*
 * Colours the stage row and the progress bar by asking the running StarStation on each update, so
 * a station need not notify them when a stage ends. While no station runs, both components keep
 * their last look. A button searches the station's row for itself, and its index there, set
 * against stagesDone(), decides its look.
 */
#include "game/wash/stage_button_look.h"

#include <algorithm>

#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"
#include "game/wash/star_station.h"

namespace sg {

SG_REFLECT(StageButtonLook) {
  t.field("dimmed", &StageButtonLook::dimmed);
  t.field("images", &StageButtonLook::images);
  t.field("Tick", &StageButtonLook::Tick);
}

SG_REFLECT(BarStars) {
  t.field("unlit", &BarStars::unlit);
  t.field("stars", &BarStars::stars);
}

namespace {
constexpr Color kLit{1, 1, 1, 1};
}  // namespace

void StageButtonLook::update() {
  const StarStation* station = StarStation::running();
  const Button* own = gameObject().getComponent<Button>();
  if (!station || !own) return;
  const auto& row = station->stageButtons();
  auto at = std::find_if(row.begin(), row.end(), [&](const Ref<Button>& b) { return b.get() == own; });
  if (at == row.end()) return;  // not this vehicle's button
  auto index = static_cast<std::size_t>(at - row.begin());
  // With stagesDone() at 2, buttons 0 and 1 wear the tick, button 2 is lit without one, and button
  // 3 is dimmed.
  bool waiting = index > station->stagesDone();
  bool done = index < station->stagesDone();
  for (auto& image : images)
    if (Image* i = image.get()) i->color = waiting ? dimmed : kLit;
  if (GameObject* tick = Tick.get(); tick && tick->activeSelf() != done) tick->setActive(done);
}

void BarStars::update() {
  const StarStation* station = StarStation::running();
  if (!station) return;
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Image* star = stars[i].get()) star->color = station->starGiven(static_cast<int>(i) + 1) ? kLit : unlit;
}

}  // namespace sg
