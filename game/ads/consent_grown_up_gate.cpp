// consent_grown_up_gate.cpp — agreeing on the ad consent form is for a grown-up: ConsentAgree
// opens the grown-ups' gate (the prefab `parent_gate`, the same gate as the menu's links) over
// the form, on a canvas of its own above the ad overlays, and only a passed gate counts as the
// agreement. Declining or closing the form needs no gate.
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/parent_gate.h"
#include "platform/ad_network/ad_overlay.h"
#include "platform/mobile_ads/consent.h"

namespace sg {

namespace {

constexpr int kAboveTheAdOverlays = ads::AdOverlay::kFullScreenOrder + 10;

Ref<ParentGate>& keptGate() {
  static Ref<ParentGate> gate;
  return gate;
}

// Made the first time the form asks, then kept across scenes like the form itself.
ParentGate& gateOverTheForm() {
  if (ParentGate* gate = keptGate().get()) return *gate;
  Engine& engine = Engine::get();
  GameObject& root = engine.world().persistentScene().addRoot(std::make_unique<GameObject>("ConsentGate"));
  auto& canvas = root.addComponent<Canvas>();
  canvas.sortingOrder = kAboveTheAdOverlays;
  canvas.wholeScreen = true;  // like the form it guards: its veil dims the whole screen
  auto& rt = root.addComponent<RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  auto prefab = engine.scenes().loader().loadJson(nlohmann::json::parse(R"({"objects":[{"prefab":"parent_gate"}]})"),
                                                  "prefab parent_gate", "ParentGate", -1);
  GameObject& copy = engine.world().instantiate(*prefab->roots().at(0), &root.transform());
  auto* gate = copy.getComponent<ParentGate>();
  if (!gate) throw std::runtime_error("prefab parent_gate: its root has no ParentGate component");
  keptGate().reset(gate);
  return *gate;
}

[[maybe_unused]] const bool gAgreementChecked = [] {
  ads::ConsentForm::setAgreementCheck([](std::function<void()> agree) {
    log::info("Consent form: the grown-ups' gate asks before the agreement counts");
    gateOverTheForm().OpenFor(std::move(agree));
  });
  return true;
}();

}  // namespace

}  // namespace sg
