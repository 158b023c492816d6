// privacy_options_link.h — what the main menu's grown-ups' gate opens once passed: the
// store page for rating (the Rate button), or the ad consent's privacy options form (the
// "Ad choices" button of the privacy notice), so that a parent can change the consent later,
// or the grown-ups' corner (the GrownUps button).
#pragma once

#include "engine/core/component.h"

namespace sg {

class PrivacyOptionsLink : public Component {
 public:
  enum class Link { Rate = 0, AdChoices = 1, GrownUps = 2 };
  Link pending = Link::Rate;

  void ForRate() { pending = Link::Rate; }
  void ForAdChoices() { pending = Link::AdChoices; }
  void ForGrownUps() { pending = Link::GrownUps; }
  // The gate was passed: follow the link asked for.
  void Pass();
};

}  // namespace sg
