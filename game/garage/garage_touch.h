// garage_touch.h — what a finger can touch in the garage (a frame of the wall, a sticker of
// the sheet, a sheet's tab, the vehicle in the showroom, and, in one-switch play, a spot on the
// vehicle for the picked sticker), each a world object with a collider. It only tells the
// garage's controller; the garage decides what a touch does.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace sg {

class GarageTouch : public Component {
 public:
  static constexpr std::array<std::string_view, 5> kRoles = {"frame", "sticker", "tab", "vehicle", "spot"};
  std::string role = "frame";
  int index = 0;  // which frame, sheet place, tab or spot

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;
};

}  // namespace sg
