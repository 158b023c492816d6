// slider.h — a progress bar: value out of maxValue. Its second child carries the fill image;
// each frame the fill follows value/maxValue (its fillAmount when the image is filled, else
// the right edge of its rectangle).
#pragma once

#include "engine/core/component.h"

namespace sg {

class Slider : public Component {
 public:
  float value = 0;
  float maxValue = 1;

  // For click bindings and code alike.
  void setValue(float v) { value = v; }

  // value/maxValue, kept within 0..1 (0 when maxValue is not above 0).
  float fraction() const;
  // Makes the fill image show fraction(); logs once when the bar has no fill image.
  void applyFill();

 private:
  bool reportedNoFill_ = false;
};

}  // namespace sg
