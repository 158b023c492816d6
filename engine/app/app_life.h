// app_life.h — the moments of the app's life on a phone: sent to the background and back,
// short of memory, about to be ended. SDL's application events, the desktop's focus and the
// browser's page visibility all arrive as these, so the game reacts to one set.
#pragma once

#include <optional>
#include <string_view>

namespace sg {

enum class AppLife {
  WillEnterBackground,
  DidEnterBackground,
  WillEnterForeground,
  DidEnterForeground,
  LowMemory,
  Terminating,
};

// "will-enter-background", ... as the log and scenarios name them.
std::string_view appLifeName(AppLife event);

}  // namespace sg
