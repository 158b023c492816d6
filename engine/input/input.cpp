/*
 * Turns the raw events queued by the feed calls into one frame's pointer, key and switch state.
 * beginFrame clears the one-frame flags, then applies the queue in order: mouse events act on the
 * pointer directly, finger events only as FirstFinger decides. Both end in pointerDown and
 * pointerUp and share held_, while mouseHeld_ tells whether the mouse owns the press.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/log/log.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"

namespace sg {

std::optional<Key> keyFromName(std::string_view name) {
  // Android's system Back button is the same key as Escape everywhere.
  if (name == "escape" || name == "ac_back") return Key::Escape;
  if (name == "space") return Key::Space;
  return std::nullopt;
}

Input& Input::current() {
  static Input input;
  return input;
}

void Input::feedPointerDown(Vec2 screenPx) { pending_.push_back({EventKind::PointerDown, screenPx}); }
void Input::feedPointerMove(Vec2 screenPx) { pending_.push_back({EventKind::PointerMove, screenPx}); }
void Input::feedPointerUp(Vec2 screenPx) { pending_.push_back({EventKind::PointerUp, screenPx}); }
// Key::Escape only fills the slot before the finger id; finger events never read it.
void Input::feedFingerDown(FingerId id, Vec2 screenPx) {
  pending_.push_back({EventKind::FingerDown, screenPx, Key::Escape, id});
}
void Input::feedFingerMove(FingerId id, Vec2 screenPx) {
  pending_.push_back({EventKind::FingerMove, screenPx, Key::Escape, id});
}
void Input::feedFingerUp(FingerId id, Vec2 screenPx) { pending_.push_back({EventKind::FingerUp, screenPx, Key::Escape, id}); }
void Input::feedKeyDown(Key key) { pending_.push_back({EventKind::KeyDown, {}, key}); }
void Input::feedKeyUp(Key key) { pending_.push_back({EventKind::KeyUp, {}, key}); }

void Input::beginFrame() { beginFrame(Time::current().realTime, static_cast<float>(Screen::current().width)); }

void Input::pointerDown(Vec2 at, double now) {
  // A second down without an up (a lost event) is the same press going on.
  if (!held_) {
    pressed_ = true;
    pressPosition_ = at;
    gesture_.press(at, now);
  }
  held_ = true;
  position_ = at;
}

// An up with no press down moves the position but reports no release.
void Input::pointerUp(Vec2 at, double now, float screenWidth) {
  if (held_) {
    released_ = true;
    gesture_.release(at, now, screenWidth);
  }
  held_ = false;
  position_ = at;
}

void Input::applyFinger(FirstFinger::Pointer what, Vec2 at, double now, float screenWidth) {
  switch (what) {
    case FirstFinger::Pointer::Nothing: break;
    case FirstFinger::Pointer::Down: pointerDown(at, now); break;
    case FirstFinger::Pointer::Move:
      position_ = at;
      if (held_) gesture_.move(at, screenWidth);
      break;
    case FirstFinger::Pointer::Up: pointerUp(at, now, screenWidth); break;
    case FirstFinger::Pointer::Cancel:
      // pointerUp sets released_ as well, so InputSystem still sends the pressed object its
      // onPointerUp.
      if (held_) cancelled_ = true;
      pointerUp(position_, now, screenWidth);
      break;
  }
}

// Down at (10,10), move to (40,10) and up there in one batch leave pressed_ and released_ true,
// held_ false, pressPosition_ (10,10) and position_ (40,10).
void Input::beginFrame(double now, float screenWidth) {
  pressed_ = released_ = cancelled_ = switchPressed_ = false;
  switchTouchAt_.reset();
  gesture_.beginFrame();
  for (auto& k : keys_) k.pressed = k.released = false;

  // Taken first: a behaviour reacting to this frame may feed events for the next one.
  std::vector<Event> events;
  events.swap(pending_);
  for (const Event& e : events) {
    if (switchMode_ && !e.fromSwitch && e.kind != EventKind::KeyDown && e.kind != EventKind::KeyUp) {
      // A touch anywhere is the switch; where it lands, how long and how many fingers do not matter.
      if (e.kind == EventKind::PointerDown || e.kind == EventKind::FingerDown) {
        switchPressed_ = true;
        switchTouchAt_ = e.position;
      }
      // Skipped touches never reach fingers_, so they cannot become the pointer; keys and the
      // switch's own pointer events go on below.
      continue;
    }
    switch (e.kind) {
      case EventKind::PointerDown:
        // The mouse takes the pointer only while no finger has it.
        if (held_ && !mouseHeld_) break;
        mouseHeld_ = true;
        pointerDown(e.position, now);
        break;
      case EventKind::PointerMove:
        // A mouse move during a finger's press would drag the pointer away from the finger; with
        // nothing held it still moves the position.
        if (held_ && !mouseHeld_) break;
        position_ = e.position;
        if (held_) gesture_.move(e.position, screenWidth);
        break;
      case EventKind::PointerUp:
        if (held_ && !mouseHeld_) break;
        mouseHeld_ = false;
        pointerUp(e.position, now, screenWidth);
        break;
      case EventKind::FingerDown:
        // held_ goes in as pointerBusy: a finger landing during a mouse press is tracked but stays
        // ignored until it lifts, even if the mouse lets go first.
        applyFinger(fingers_.down(e.finger, e.position, now, held_), e.position, now, screenWidth);
        break;
      case EventKind::FingerMove:
        applyFinger(fingers_.move(e.finger, e.position, screenWidth), e.position, now, screenWidth);
        break;
      case EventKind::FingerUp:
        // Where the finger left is where the pointer goes up.
        if (fingers_.first() == e.finger) position_ = e.position;
        // up() forgets the first finger, so the comparison with first() has to come before it.
        applyFinger(fingers_.up(e.finger), e.position, now, screenWidth);
        break;
      case EventKind::KeyDown: {
        KeyState& k = keys_.at(index(e.key));
        // Repeated downs of a held key count as one press, for the switch too.
        if (!k.held) {
          k.pressed = true;
          if (switchMode_ && e.key == Key::Space) switchPressed_ = true;
        }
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
  // Runs after the events, so a finger that lifted or moved past the slop this frame is not taken
  // for a resting one.
  if (FirstFinger::Pointer rest = switchMode_ ? FirstFinger::Pointer::Nothing : fingers_.tick(now, holdsAt_);
      rest == FirstFinger::Pointer::Cancel) {
    log::info("Input: a touch resting still at " + std::to_string(static_cast<int>(fingers_.lastRestAt().x)) + "," +
              std::to_string(static_cast<int>(fingers_.lastRestAt().y)) + " is ignored");
    applyFinger(rest, position_, now, screenWidth);
  }
  // Comes after the cancel, which clears held_, so a press just let go of is not timed as a hold.
  if (held_) gesture_.tick(now);
}

// Switch mode and the hold query go too, so InputSystem's constructor resets before it sets its
// query.
void Input::reset() { *this = Input{}; }

}  // namespace sg
