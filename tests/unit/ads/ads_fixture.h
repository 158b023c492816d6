// ads_fixture.h — a running engine with the real systems and the simulated ad network, a
// scene holding the ad manager, and helpers to let time pass and to tap the ad overlays.
#pragma once

#include <string>

#include "game/ads/ad_calls.h"
#include "platform/ad_network/simulated_ad_network.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {

class AdsTest : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override;
  void TearDown() override;

 public:  // the table rows' steps call these too

  ads::SimulatedAdNetwork& network() { return ads::SimulatedAdNetwork::current(); }
  // The scene with the ad manager; `online` as the device reports it.
  AdCalls& openAdScene(bool online = true, const std::string& extraFields = "");
  // Opens the ad scene and waits until both SDKs have started.
  AdCalls& startedAds(const std::string& extraFields = "");
  void waitSeconds(double s);
  // The first object of that name among the surviving objects (the SDK overlays).
  GameObject* overlayObject(const std::string& name);
  bool overlayUp() { return network().overlay().fullScreenUp(); }
  // Taps a button of the overlay; fails the test when there is none.
  void tap(const std::string& name);
  // Types the open grown-ups' gate's answer on its keys; fails the test when none is open.
  void passGrownUpsGate();
  int count(const std::string& text) const;
};

}  // namespace sg::test
