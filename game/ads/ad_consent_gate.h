// ad_consent_gate.h — the one rule every ad SDK call that can reach the network obeys: it is
// made only while the consent module says ads may be requested now. Before a decision (the
// form is up, or the device has been offline since start), after a decline and after consent
// is withdrawn, the call is refused here with a debug line naming it, and the caller goes on
// as if nothing had loaded.
#pragma once

#include <string_view>

namespace sg {

class AdConsentGate {
 public:
  // True when `call` may go to the network now; otherwise false and the debug line
  // "Ads: no consent, refused <call>".
  static bool allows(std::string_view call);
  // The same answer without a line.
  static bool open();
};

}  // namespace sg
