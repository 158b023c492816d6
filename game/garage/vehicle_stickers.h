// vehicle_stickers.h — shows a vehicle's saved stickers on it, in whatever scene it stands:
// on the object that draws the vehicle's body (a world sprite or a UI image), one child a
// sticker ("Sticker<slot>"), drawn over the body and its wheels (one order above the body) and
// under what the scene puts above them (dirt, wax, tools). The store is the truth; Refresh reads it again.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class VehicleStickers : public Component {
 public:
  // The vehicle's name; empty: taken from the body's picture ("wash/vehicles/<name>_body").
  std::string vehicle;
  // A sticker's size in the body's art pixels.
  float stickerSize = 96;

  void start() override { Refresh(); }
  void Refresh();

  // The vehicle these stickers belong to (the field, or the name read off the picture).
  std::string vehicleName() const;
  // How many stickers show now.
  int shown() const { return shown_; }
  // A point in the body's art pixels from its centre (y up), from a world point (world
  // bodies) or window pixels (UI bodies); and back.
  Vec2 artPoint(Vec2 worldOrScreen) const;
  Vec2 worldOrScreenPoint(Vec2 art) const;

 private:
  void clearShown();
  int shown_ = 0;
};

}  // namespace sg
