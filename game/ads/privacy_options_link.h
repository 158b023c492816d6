// privacy_options_link.h — what the main menu's grown-ups' gate opens once passed: the store
// page for rating (the Rate button) or the grown-ups' corner (the GrownUps button), where a
// parent changes the ad consent and the other settings.
#pragma once

#include "engine/core/component.h"

namespace sg {

class PrivacyOptionsLink : public Component {
 public:
  enum class Link { Rate = 0, GrownUps = 1 };
  Link pending = Link::Rate;

  void ForRate() { pending = Link::Rate; }
  void ForGrownUps() { pending = Link::GrownUps; }
  // The gate was passed: follow the link asked for.
  void Pass();
};

}  // namespace sg
