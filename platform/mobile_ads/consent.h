// consent.h — the consent module of the mobile ads SDK: the consent status (undetermined 0,
// not required 1, required 2, obtained 3), whether ads may be requested, gathering consent
// (refresh, then the form when one is required) and the privacy options form. The decision is
// kept in the module's own store record, so a later run finds it. ConsentController is the
// scene component the ad manager is given; each of its operations reports back once, with
// an error text or none.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace sg::ads {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* consentStatusName(ConsentStatus status);

class ConsentInformation {
 public:
  // The module's own record: 0 nothing decided, 1 agreed, 2 declined.
  static constexpr const char* kDecisionKey = "mobile_ads.consent.decision";

  static ConsentStatus consentStatus();
  static bool canRequestAds();
  // A decision applies: not required, or agreed or declined (now or in an earlier run).
  static bool decided();
  // The recorded answer is no (whether or not consent was needed where the user is).
  static bool declined();
  // Asks the network what applies to this user; reports once with an error text or none.
  static void update(std::function<void(std::optional<std::string> error)> done);
  // Forgets this run's answers (a new engine, as a new process).
  static void reset();
};

class ConsentForm {
 public:
  // Shows the form when the status is Required; reports once after the choice (or at once).
  static void loadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string> error)> done);
  // Lets the user change the decision; reports once when the form is closed.
  static void showPrivacyOptionsForm(std::function<void(std::optional<std::string> error)> done);
  // The consent form or the privacy options form is on the screen, waiting for an answer.
  static bool showing();
  // The app's check that a grown-up is the one agreeing: called with a continuation when
  // ConsentAgree is tapped; the agreement counts only when the continuation runs. Declining
  // needs no check. Without one, ConsentAgree counts at once.
  using AgreementCheck = std::function<void(std::function<void()> agree)>;
  static void setAgreementCheck(AgreementCheck check);
};

class ConsentController : public Component {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  // Refreshes the consent information, then presents the form when one is required.
  void GatherConsent(Done done) { gather(std::move(done)); }
  void ShowPrivacyOptionsForm(Done done) { showPrivacyOptions(std::move(done)); }
  static void gather(Done done);
  static void showPrivacyOptions(Done done);
  bool CanRequestAds() const { return ConsentInformation::canRequestAds(); }
};

}  // namespace sg::ads
