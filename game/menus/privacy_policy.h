// privacy_policy.h — shows the privacy notice over whatever scene holds it, hiding a list
// of that scene's objects (titles, decorations) while the notice is open so it reads clearly.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sg {

class PrivacyPolicy : public Component {
 public:
  Ref<GameObject> PrivacyImage;
  std::vector<Ref<GameObject>> arrayOfButtonsToHide;
  Ref<GameObject> CloseBtns;

  void PrivacyPolicyCalling();
  void CloseBtn();
};

}  // namespace sg
