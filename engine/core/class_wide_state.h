// class_wide_state.h — the values that live in classes rather than in scenes (the game
// state, `instance` fields, counters that last for the process), each registered with the
// way back to its start value. The game never resets them; each unit test starts from them.
#pragma once

#include <functional>
#include <string>

namespace sg {

class ClassWideState {
 public:
  // Registers how `owner`'s class-wide values return to their start values.
  static bool add(std::string owner, std::function<void()> reset);
  // Every registered reset, in registration order (unit tests, between cases).
  static void resetAll();
};

}  // namespace sg

// Beside the class, in its .cpp:  SG_CLASS_WIDE_STATE(SoundManager) { SoundManager::counter = 0; }
#define SG_CLASS_WIDE_STATE(Owner)                                                                     \
  static void sgResetClassWide_##Owner();                                                              \
  [[maybe_unused]] static const bool sgClassWide_##Owner =                                             \
      ::sg::ClassWideState::add(#Owner, &sgResetClassWide_##Owner);                                    \
  static void sgResetClassWide_##Owner()
