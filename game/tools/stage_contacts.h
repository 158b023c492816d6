// stage_contacts.h — who counts what a contact object finishes. A station, when it starts,
// claims the contact objects of its stages; a contact rule reports by its own object's name
// and so knows no station: a new station's rules join the rule table and nothing else.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace sg {

class StageContacts {
 public:
  using Report = std::function<void()>;
  // What a tool working by itself needs of its stage: the items it works (a finished one has
  // its collider off) and the vehicle they lie on.
  struct Work {
    std::function<std::vector<Ref<GameObject>>()> items;
    std::function<GameObject*()> vehicle;
  };

  // `owner` counts what `contact` finishes, for as long as it lives; a later claim of the
  // same name (the next scene's station) takes over.
  static void claim(std::string_view contact, Component& owner, Report report, Work work = {});
  // Calls the running station that claimed `contact`; throws, naming it, when none did.
  static void report(std::string_view contact);
  // The work of the running station's stage whose contact object this is, or null.
  static const Work* work(std::string_view contact);
  // No claims (between unit tests).
  static void reset() { claims().clear(); }

 private:
  struct Claim {
    Ref<Component> owner;
    Report report;
    Work work;
  };
  static std::map<std::string, Claim, std::less<>>& claims();
};

}  // namespace sg
