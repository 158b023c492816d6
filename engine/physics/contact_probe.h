// contact_probe.h — a component that says in the log what contacts its object hears, as
// "<label>: trigger enter <other object>", "trigger stay <other>" (the first step of each
// overlap, or every step), "trigger exit <other>" and "collision enter <other>". Test scenes
// put it on objects so that scenarios can check contacts through the real executable.
#pragma once

#include <set>
#include <string>

#include "engine/core/component.h"

namespace sg {

class ContactProbe : public Component {
 public:
  std::string label;     // default: the object's name
  bool logStays = false;  // every physics step of an overlap, not only its first

  void onTriggerEnter(Collider2D& other) override;
  void onTriggerStay(Collider2D& other) override;
  void onTriggerExit(Collider2D& other) override;
  void onCollisionEnter(const Collision2D& collision) override;

 private:
  void say(const std::string& what, const Collider2D& other) const;
  std::set<const Collider2D*> stayed_;  // overlaps whose first stay was said
};

}  // namespace sg
