// input.h — the primary pointer (mouse button or first touch) and the keys, as behaviours read
// them. Backends and the scenario runner feed raw events as they come; the input system applies
// them at the start of the next frame, so every behaviour of a frame sees the same state.
// Fingers are fed one by one; FirstFinger decides which of them is the pointer.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/first_finger.h"
#include "engine/input/gesture.h"

namespace sg {

// Escape is the Back key (Android's back button arrives as Escape).
enum class Key { Escape, Space };
inline constexpr std::size_t kKeyCount = 2;
// "escape" → Key::Escape, "space" → Key::Space; nothing for a name the game does not know.
std::optional<Key> keyFromName(std::string_view name);

class Input {
 public:
  static Input& current();

  // Events, in screen pixels (origin top-left, y down). Main thread only.
  void feedPointerDown(Vec2 screenPx);
  void feedPointerMove(Vec2 screenPx);
  void feedPointerUp(Vec2 screenPx);
  // One finger of a touch screen, by the id the device gives it.
  void feedFingerDown(FingerId id, Vec2 screenPx);
  void feedFingerMove(FingerId id, Vec2 screenPx);
  void feedFingerUp(FingerId id, Vec2 screenPx);
  void feedKeyDown(Key key);
  void feedKeyUp(Key key);

  // Applies the events fed since the last call: the frame's pointer and key state.
  // A press and a release fed before one frame both count in that frame (a tap).
  // `now` (real seconds) and the screen's width time and size the gesture; the plain form
  // reads the engine's clock and screen.
  void beginFrame();
  void beginFrame(double now, float screenWidth);

  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  // This frame's release was no release: the finger rested still and was let go of. Buttons
  // do not click on it; what it held is let go of as on any release.
  bool pointerCancelledThisFrame() const { return cancelled_; }
  Vec2 pointerPosition() const { return position_; }
  // Where this frame's press went down (the pointer may have moved on since, in a tap).
  Vec2 pointerPressPosition() const { return pressPosition_; }

  // What the current (or last) press is turning out to be: a tap, a drag or a hold.
  const GestureRecognizer& gesture() const { return gesture_; }

  bool keyHeld(Key key) const { return keys_.at(index(key)).held; }
  bool keyPressedThisFrame(Key key) const { return keys_.at(index(key)).pressed; }
  bool keyReleasedThisFrame(Key key) const { return keys_.at(index(key)).released; }

  // The UI looks at a press first; returning true claims it and the world gets nothing.
  using UiPressHandler = std::function<bool(Vec2 screenPx)>;
  void setUiPressHandler(UiPressHandler handler) { uiPress_ = std::move(handler); }
  const UiPressHandler& uiPressHandler() const { return uiPress_; }
  // The press that is down (or was last down) went to the UI: code that reads the pointer
  // directly, such as pedals, leaves it alone, so nothing under an overlay reacts.
  bool pointerClaimedByUi() const { return claimedByUi_; }
  void setPointerClaimedByUi(bool claimed) { claimedByUi_ = claimed; }

  // One-switch play: every touch, click and Space press is one switch press, and only the
  // pointer events fed as the switch's own (feedSwitchPointer*) reach the pointer.
  void setSwitchMode(bool on) { switchMode_ = on; }
  bool switchMode() const { return switchMode_; }
  bool switchPressedThisFrame() const { return switchPressed_; }
  // Where the touch or click that pressed the switch this frame landed (none for the Space key).
  std::optional<Vec2> switchTouchAt() const { return switchTouchAt_; }
  void feedSwitchPointerDown(Vec2 screenPx) { pending_.push_back({EventKind::PointerDown, screenPx, Key::Escape, 0, true}); }
  void feedSwitchPointerUp(Vec2 screenPx) { pending_.push_back({EventKind::PointerUp, screenPx, Key::Escape, 0, true}); }

  // Asked once a frame about a finger that rests still: true where holding still is play (a
  // pedal, a throttle), so the finger is not taken for a palm.
  using HoldQuery = std::function<bool(Vec2 screenPx)>;
  void setHoldQuery(HoldQuery query) { holdsAt_ = std::move(query); }
  const FirstFinger& fingers() const { return fingers_; }

  // Back to no pointer, no keys, no pending events and no handlers (a new engine).
  void reset();

 private:
  enum class EventKind { PointerDown, PointerMove, PointerUp, FingerDown, FingerMove, FingerUp, KeyDown, KeyUp };
  struct Event {
    EventKind kind;
    Vec2 position{};
    Key key = Key::Escape;
    FingerId finger = 0;
    bool fromSwitch = false;  // fed by one-switch play as the pointer's own
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;
  };
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  void pointerDown(Vec2 at, double now);
  void pointerUp(Vec2 at, double now, float screenWidth);
  void applyFinger(FirstFinger::Pointer what, Vec2 at, double now, float screenWidth);

  std::vector<Event> pending_;
  bool held_ = false, pressed_ = false, released_ = false, cancelled_ = false;
  bool mouseHeld_ = false;  // the mouse (not a finger) is what presses
  bool switchMode_ = false, switchPressed_ = false;
  std::optional<Vec2> switchTouchAt_;
  Vec2 position_{}, pressPosition_{};
  bool claimedByUi_ = false;
  std::array<KeyState, kKeyCount> keys_{};
  GestureRecognizer gesture_;
  UiPressHandler uiPress_;
  FirstFinger fingers_;
  HoldQuery holdsAt_;
};

}  // namespace sg
