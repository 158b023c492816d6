// back_key_button.h — the Back key does what a screen's own back button does: on the category
// and vehicle screens it presses that button. A window open over the screen (the coin offer,
// the calendar) takes the Back key first and closes; only a Back with no window open goes back.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

class BackKeyButton : public Component {
 public:
  Ref<Button> button;                   // the screen's back button
  std::vector<Ref<GameObject>> windows;  // windows of this screen that close on Back themselves

  void update() override;

 private:
  bool windowOpen() const;
  bool windowWasOpen_ = false;  // as the frame began: a window closed by this Back still had it
};

}  // namespace sg
