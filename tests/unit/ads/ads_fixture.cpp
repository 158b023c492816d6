/*
 * Each ad test runs on an engine rebuilt without its render system, with the simulated network's
 * answers scripted beforehand. openAdScene loads an ad manager from JSON, startedAds builds on it
 * and steps frames until both SDKs report ready, and tap and passGrownUpsGate then act on overlay
 * objects found in the persistent scene. The start flag in AdCalls is static and outlives an
 * engine, so it is cleared on both sides of a test.
 */
#include "tests/unit/ads/ads_fixture.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "game/menus/parent_gate.h"

namespace sg::test {

void AdsTest::SetUp() {
  EngineTest::SetUp();
  // The same engine without drawing: these tests look at the overlays' objects, not pixels.
  EngineOptions options = engine_->options();
  // options is a copy, so it survives the reset that destroys the old engine before the new one is
  // built.
  options.skipSystems = {"RenderSystem"};
  engine_.reset();
  engine_ = std::make_unique<Engine>(options);
  AdCalls::_isInitialized.reset();  // class-wide: as in a new process
  network().script().latencySeconds = 0.1;
  network().script().consent = ads::ConsentScript::NotRequired;
}

void AdsTest::TearDown() {
  engine_->app().setReachabilityOverride(std::nullopt);
  EngineTest::TearDown();
  AdCalls::_isInitialized.reset();
}

AdCalls& AdsTest::openAdScene(bool online, const std::string& extraFields) {
  engine_->app().setReachabilityOverride(online);
  openJson(R"({"objects":[{"name":"AdManager","components":[{"type":"ConsentController"},
      {"type":"AdCalls","VexaIdAndroid":"5551234","Admob_Interstitial_Android":"int-unit",
       "Admob_Rewarded_Android":"rew-unit","Admob_App_Open_ID1":"open-unit","Admob_Banner_Android1":"banner-1",
       "Admob_Banner_Android2":"banner-2","Admob_Big_Banner_Android":"mrec-unit",
       "_consentController":"/AdManager",
       "interstitialFirstSeconds":0,"interstitialGapSeconds":0)" + extraFields + "}]}]}");  // the wait and the gap are played by scenarios
  frames(1);
  return *AdCalls::instance;
}

AdCalls& AdsTest::startedAds(const std::string& extraFields) {
  AdCalls& a = openAdScene(true, extraFields);
  // Gives up after 120 frames; an unset flag counts as not started.
  for (int i = 0; i < 120 && !(AdCalls::_isInitialized.value_or(false) && ads::VideoAds::isInitialized()); ++i) frames(1);
  EXPECT_TRUE(AdCalls::_isInitialized.value_or(false));
  frames(30);  // the first rewarded and app-open loads answer
  return a;
}

// Counts 60 frames to a second and rounds to the nearest: 2.1 s gives 126.5, cut to 126 frames.
void AdsTest::waitSeconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

GameObject* AdsTest::overlayObject(const std::string& name) {
  GameObject* found = nullptr;
  engine_->world().persistentScene().visit([&](GameObject& o) {
    // Objects queued for destruction are passed over, so an overlay just closed is not found
    // again.
    if (!found && o.name() == name && o.activeInHierarchy() && !o.destroyQueued()) found = &o;
  });
  return found;
}

void AdsTest::tap(const std::string& name) {
  GameObject* o = overlayObject(name);
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_NE(o, nullptr) << "no " << name << " on the screen";
  o->getComponent<Button>()->click();
  frames(1);
}

void AdsTest::passGrownUpsGate() {
  GameObject* panel = overlayObject("ParentGate");
  ASSERT_NE(panel, nullptr) << "no grown-ups' gate on the screen";
  auto* gate = panel->getComponent<ParentGate>();
  ASSERT_NE(gate, nullptr);
  // '7' - '0' gives 7, so the answer must consist of digits.
  for (char c : gate->expectedAnswer()) gate->Press(c - '0');
  frames(1);
}

int AdsTest::count(const std::string& text) const {
  int n = 0;
  for (const auto& line : logSince())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace sg::test
