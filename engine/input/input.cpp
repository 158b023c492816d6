#include "engine/input/input.h"

#include "engine/render/screen.h"
#include "engine/time/time.h"

namespace sg {

std::optional<Key> keyFromName(std::string_view name) {
  // Android's system Back button is the same key as Escape everywhere.
  if (name == "escape" || name == "ac_back") return Key::Escape;
  return std::nullopt;
}

Input& Input::current() {
  static Input input;
  return input;
}

void Input::feedPointerDown(Vec2 screenPx) { pending_.push_back({EventKind::PointerDown, screenPx}); }
void Input::feedPointerMove(Vec2 screenPx) { pending_.push_back({EventKind::PointerMove, screenPx}); }
void Input::feedPointerUp(Vec2 screenPx) { pending_.push_back({EventKind::PointerUp, screenPx}); }
void Input::feedKeyDown(Key key) { pending_.push_back({EventKind::KeyDown, {}, key}); }
void Input::feedKeyUp(Key key) { pending_.push_back({EventKind::KeyUp, {}, key}); }

void Input::beginFrame() { beginFrame(Time::current().realTime, static_cast<float>(Screen::current().width)); }

void Input::beginFrame(double now, float screenWidth) {
  pressed_ = released_ = false;
  gesture_.beginFrame();
  for (auto& k : keys_) k.pressed = k.released = false;

  // Taken first: a behaviour reacting to this frame may feed events for the next one.
  std::vector<Event> events;
  events.swap(pending_);
  for (const Event& e : events) {
    switch (e.kind) {
      case EventKind::PointerDown:
        // A second down without an up (a lost event) is the same press going on.
        if (!held_) {
          pressed_ = true;
          pressPosition_ = e.position;
          gesture_.press(e.position, now);
        }
        held_ = true;
        position_ = e.position;
        break;
      case EventKind::PointerMove:
        position_ = e.position;
        if (held_) gesture_.move(e.position, screenWidth);
        break;
      case EventKind::PointerUp:
        if (held_) {
          released_ = true;
          gesture_.release(e.position, now, screenWidth);
        }
        held_ = false;
        position_ = e.position;
        break;
      case EventKind::KeyDown: {
        KeyState& k = keys_.at(index(e.key));
        if (!k.held) k.pressed = true;
        k.held = true;
        break;
      }
      case EventKind::KeyUp: {
        KeyState& k = keys_.at(index(e.key));
        if (k.held) k.released = true;
        k.held = false;
        break;
      }
    }
  }
  if (held_) gesture_.tick(now);
}

void Input::reset() { *this = Input{}; }

}  // namespace sg
