// controls_under_ads.cpp — the game's controls beyond buttons, for the check that no ad ever
// covers one: the pedals and the throttle, and the counters a child watches (coins, the
// stations' and the loading screen's progress bars, the coin jar).
#include "engine/core/engine.h"
#include "engine/ui/screen_controls.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/drive/car_controller.h"
#include "game/drive/coin_counter.h"
#include "game/drive/main_scene.h"
#include "game/drive/plane_controller.h"
#include "game/polish/polish_scene.h"
#include "game/rewards/main_coin_controller.h"
#include "game/state/loading_scene.h"
#include "game/wash/washing_scene.h"

namespace sg {

namespace {

template <class R>
void add(std::vector<ScreenControl>& out, const R& ref, const char* kind) {
  GameObject* o = nullptr;
  if constexpr (std::is_same_v<R, Ref<GameObject>>) o = ref.get();
  else if (auto* c = ref.get()) o = &c->gameObject();
  if (!o || !o->activeInHierarchy()) return;
  for (const auto& seen : out)
    if (seen.object == o) return;  // a pedal shared by every car counts once
  if (auto rect = ScreenControls::rectOf(*o)) out.push_back({o, kind, *rect});
}

template <class T, class Fn>
void eachActive(Fn&& fn) {
  Engine::get().world().forEachOf<T>([&](T& t) {
    if (t.gameObject().activeInHierarchy()) fn(t);
  });
}

void pedals(std::vector<ScreenControl>& out) {
  eachActive<CarController>([&](CarController& c) {
    add(out, c.Race, "pedal");
    add(out, c.Reverse, "pedal");
  });
  eachActive<PlaneController>([&](PlaneController& p) { add(out, p.RaceBtn, "pedal"); });
}

void counters(std::vector<ScreenControl>& out) {
  eachActive<MainCoinController>([&](MainCoinController& c) { add(out, c.CoinsContainer, "counter"); });
  eachActive<MainScene>([&](MainScene& m) { add(out, m.CoinsText, "counter"); });
  eachActive<PlaneController>([&](PlaneController& p) { add(out, p.CoinsText, "counter"); });
  eachActive<CoinCounter>([&](CoinCounter& c) { add(out, c.TextDisplay, "counter"); });
  eachActive<WashingScene>([&](WashingScene& w) { add(out, w.FillingBar, "counter"); });
  eachActive<PolishScene>([&](PolishScene& p) { add(out, p.FillingBar, "counter"); });
  eachActive<LoadingScene>([&](LoadingScene& l) { add(out, l.fillBar, "counter"); });
}

[[maybe_unused]] const bool gPedals = ScreenControls::addKind(pedals);
[[maybe_unused]] const bool gCounters = ScreenControls::addKind(counters);

}  // namespace

}  // namespace sg
