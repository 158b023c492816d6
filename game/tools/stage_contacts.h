// stage_contacts.h — who counts what a contact object finishes. A station, when it starts,
// claims the contact objects of its stages; a contact rule reports by its own object's name
// and so knows no station: a new station's rules join the rule table and nothing else.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace sg {

class StageContacts {
 public:
  using Report = std::function<void()>;

  // `owner` counts what `contact` finishes, for as long as it lives; a later claim of the
  // same name (the next scene's station) takes over.
  static void claim(std::string_view contact, Component& owner, Report report);
  // Calls the running station that claimed `contact`; throws, naming it, when none did.
  static void report(std::string_view contact);
  // No claims (between unit tests).
  static void reset() { claims().clear(); }

 private:
  struct Claim {
    Ref<Component> owner;
    Report report;
  };
  static std::map<std::string, Claim, std::less<>>& claims();
};

}  // namespace sg
