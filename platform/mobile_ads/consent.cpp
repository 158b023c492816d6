/*
 * Decides whether ads may be requested from two records: this run's status, held in the simulated
 * network's state, and the user's decision, held in the engine's store. Gathering refreshes the
 * status and then shows a form if the status came out as Required. An answer to either form
 * updates both records before the caller hears of it, so the queries already agree with it by
 * then.
 */
#include "platform/mobile_ads/consent.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "platform/ad_network/simulated_ad_network.h"

namespace sg::ads {

SG_REFLECT(ConsentController) {}

namespace {

// These numbers go into the store as they are, so renumbering them would change what an earlier
// run's record means.
enum Decision { kUndecided = 0, kAgreed = 1, kDeclined = 2 };

// This run's answer from the network; Unknown until the first refresh.
ConsentStatus refreshed() {
  // The cast relies on the network's plain int using the same numbering as ConsentStatus.
  auto* network = SimulatedAdNetwork::tryCurrent();
  return network ? static_cast<ConsentStatus>(network->sdk().consentStatus) : ConsentStatus::Unknown;
}
void setRefreshed(ConsentStatus status) { SimulatedAdNetwork::current().sdk().consentStatus = static_cast<int>(status); }

int storedDecision() {
  Engine* e = Engine::tryGet();
  int stored = e && e->hasStore() ? static_cast<int>(e->store().getInt(ConsentInformation::kDecisionKey)) : kUndecided;
  // `ads consent obtained`: as if an earlier run had stored the agreement, unless a decision
  // made in this run (a withdrawal) is on record.
  auto* network = SimulatedAdNetwork::tryCurrent();
  if (stored == kUndecided && network && network->script().consent == ConsentScript::Obtained) return kAgreed;
  return stored;
}


void storeDecision(int decision) {
  Engine* e = Engine::tryGet();
  if (e && e->hasStore()) e->store().setInt(ConsentInformation::kDecisionKey, decision);
}

const char* kHeading =
    "Hello, grown-ups! Sparkle Garage shows a few ads to stay free. They are always child-safe and never "
    "personalised. May we show them?";

// Built on first use and returned by reference, so the setter assigns through it and each form
// picks up the check set at the time it is presented.
ConsentForm::AgreementCheck& agreementCheck() {
  static ConsentForm::AgreementCheck check;
  return check;
}

// The callback keeps the bare pointer in what until the user answers, so pass only string literals
// or text that lives as long.
void presentForm(const char* what, std::function<void(std::optional<std::string>)> done) {
  auto& network = SimulatedAdNetwork::current();
  network.logLine(std::string("consent ") + what + " shown", "");
  bool shown = network.overlay().presentConsentForm(kHeading, [done, what](bool agreed) {
    SimulatedAdNetwork::current().sdk().consentFormShowing = false;
    // Obtained means the user has answered, not that they agreed: a refusal sets it too, and only
    // the stored decision tells the two apart.
    storeDecision(agreed ? kAgreed : kDeclined);
    setRefreshed(ConsentStatus::Obtained);
    SimulatedAdNetwork::current().logLine(std::string("consent ") + what + (agreed ? ": agreed" : ": declined"), "");
    if (done) done(std::nullopt);
  }, agreementCheck());
  network.sdk().consentFormShowing = shown;
  // The callback above took a copy of done, so it can still be called here when the overlay
  // refuses the form.
  if (!shown && done) done(std::string("the ") + what + " cannot show while a full-screen ad is up");
}

}  // namespace

// The return after the switch covers a number outside the enum, which the cast in refreshed would
// let through.
const char* consentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

ConsentStatus ConsentInformation::consentStatus() {
  if (refreshed() != ConsentStatus::Unknown) return refreshed();
  // Before the refresh, what the module remembers from an earlier run.
  return storedDecision() == kUndecided ? ConsentStatus::Unknown : ConsentStatus::Obtained;
}

// NotRequired is enough whatever the record holds. Obtained also needs a stored agreement: a
// record of 2 from an earlier run gives Obtained before any refresh, yet the result is false.
bool ConsentInformation::canRequestAds() {
  ConsentStatus s = consentStatus();
  return s == ConsentStatus::NotRequired || (s == ConsentStatus::Obtained && storedDecision() == kAgreed);
}

bool ConsentInformation::declined() { return storedDecision() == kDeclined; }

bool ConsentInformation::decided() {
  ConsentStatus s = consentStatus();
  return s == ConsentStatus::NotRequired || s == ConsentStatus::Obtained;
}

// The stored decision stays, so consentStatus falls back to it until the next refresh.
void ConsentInformation::reset() {
  setRefreshed(ConsentStatus::Unknown);
  SimulatedAdNetwork::current().sdk().consentFormShowing = false;
}

void ConsentInformation::update(std::function<void(std::optional<std::string>)> done) {
  auto& network = SimulatedAdNetwork::current();
  network.logLine("consent information request", "");
  network.afterLatency([done = std::move(done)] {
    auto& network = SimulatedAdNetwork::current();
    // Connectivity is tested when the reply is due, not when the request is made. Failing here
    // leaves the status as it was, so an agreement from an earlier run still counts offline.
    if (!network.online()) {
      if (done) done(std::string("Error making request: the device is offline"));
      return;
    }
    switch (network.script().consent) {
      case ConsentScript::Required: setRefreshed(ConsentStatus::Required); break;
      case ConsentScript::NotRequired: setRefreshed(ConsentStatus::NotRequired); break;
      case ConsentScript::Obtained:
        storeDecision(kAgreed);
        setRefreshed(ConsentStatus::Obtained);
        break;
      case ConsentScript::FromRecords:
        // A stored refusal gives Obtained just as an agreement does, so a user who declined is not
        // shown the form again by gathering.
        setRefreshed(storedDecision() == kUndecided ? ConsentStatus::Required : ConsentStatus::Obtained);
        break;
    }
    network.logLine(std::string("consent status ") + consentStatusName(refreshed()), "");
    if (done) done(std::nullopt);
  });
}

// Unknown also skips the form, and then done runs before this call returns.
void ConsentForm::loadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> done) {
  if (ConsentInformation::consentStatus() != ConsentStatus::Required) {
    if (done) done(std::nullopt);
    return;
  }
  presentForm("form", std::move(done));
}

// Shown whatever the status is, so a decision already made can be replaced in either direction.
void ConsentForm::showPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done) {
  presentForm("privacy options form", std::move(done));
}

void ConsentForm::setAgreementCheck(AgreementCheck check) { agreementCheck() = std::move(check); }

bool ConsentForm::showing() {
  auto* network = SimulatedAdNetwork::tryCurrent();
  return network && network->sdk().consentFormShowing;
}

void ConsentController::gather(Done done) {
  // Each report reaches the caller once, even if this controller's scene has ended by then.
  ConsentInformation::update([done = std::move(done)](std::optional<std::string> error) {
    // A failed refresh ends the gathering with its error and no form; otherwise the form step does
    // the reporting, so done is called on one path only.
    if (error) {
      if (done) done(error);
      return;
    }
    ConsentForm::loadAndShowConsentFormIfRequired(done);
  });
}

void ConsentController::showPrivacyOptions(Done done) { ConsentForm::showPrivacyOptionsForm(std::move(done)); }

}  // namespace sg::ads
