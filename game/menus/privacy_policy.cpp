/*
 * Two opposite switches: opening turns the image and its close buttons on and the listed objects
 * off, and closing reverses all of it.
 */
#include "game/menus/privacy_policy.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(PrivacyPolicy) {
  t.field("PrivacyImage", &PrivacyPolicy::PrivacyImage);
  t.field("arrayOfButtonsToHide", &PrivacyPolicy::arrayOfButtonsToHide);
  t.field("CloseBtns", &PrivacyPolicy::CloseBtns);
  t.op("PrivacyPolicyCalling", &PrivacyPolicy::PrivacyPolicyCalling);
  t.op("CloseBtn", &PrivacyPolicy::CloseBtn);
}

void PrivacyPolicy::PrivacyPolicyCalling() {
  PrivacyImage->setActive(true);
  CloseBtns->setActive(true);
  for (const auto& o : arrayOfButtonsToHide) o->setActive(false);
}

// Every listed object comes on here, even one that was off before opening, so the list suits only
// objects that are normally visible.
void PrivacyPolicy::CloseBtn() {
  PrivacyImage->setActive(false);
  CloseBtns->setActive(false);
  for (const auto& o : arrayOfButtonsToHide) o->setActive(true);
}

}  // namespace sg
