// universal_collider.h — the contact rules that make the tools work. It sits on a tool's
// contact object; its own object's name picks the rule, the touched object's tag (or name)
// picks the target. Layers fade a little each physics step; a finished item has its
// collider switched off (so it counts once) and is reported, by the contact object's name,
// to the station that claimed it (stage_contacts.h).
//
// The rules are two tables in universal_collider.cpp, enter and stay, tested in order: a
// station's rules join by adding rows there.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class UniversalCollider : public Component {
 public:
  static constexpr float kWashFade = 0.02f;
  static constexpr float kSoapFade = 0.1f;
  static constexpr float kMachineFade = 0.5f;
  static constexpr float kStickFallY = -16.24f;
  static constexpr float kStickRestY = -16.0f;
  static constexpr float kPolishFade = 0.05f;
  // Where the docked nozzle's pivot sits from the filler, so its spout is in the tank.
  static constexpr Vec2 kNozzleDock{-1.636f, 0.53f};
  static constexpr float kNozzleDockSeconds = 0.5f;

  // How many times this object has entered a soap bubble (the rolling brush's rule).
  std::int32_t counter = 0;

  void onTriggerEnter(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override;

  // Sets the layer's colour to white with alpha + d, in single precision.
  static void fade(GameObject& layer, float d);
  static float alpha(GameObject& layer);
  // Switches off the first 2D collider of the item.
  static void disable(GameObject& item);
  // One step of a fade rule, out to alpha 0 (d < 0) or in to alpha 1 (d > 0): true, and
  // the layer switched off, once it is done. "Done" is tested before the fade.
  static bool fadeStep(GameObject& layer, float d);

  // One row of a rule table: own name, what it touches, and what it does; `apply` returns
  // true when it finished an item, which is then reported.
  enum class Touch { ByTag, ByName };
  struct Rule {
    std::string_view own;
    Touch touch;
    std::string_view touched;
    bool (*apply)(UniversalCollider& self, GameObject& touched);
  };

 private:
  template <std::size_t N>
  void applyRules(const Rule (&rules)[N], Collider2D& other);
};

}  // namespace sg
