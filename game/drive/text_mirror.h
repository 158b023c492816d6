// text_mirror.h — shows another label's text on this object's Text, so that a panel can show
// a count that a different label keeps (the drive's coins on the finish panel).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace sg {

class TextMirror : public Component {
 public:
  Ref<Text> source;

  void update() override;
};

}  // namespace sg
