// game_constants.h — class-wide values of the ad start-up that last for the process.
#pragma once

namespace sg {

struct GameConstants {
  // Set by the first QuorlAdHandler::initializeSDK, so that later calls do nothing.
  static inline bool firstTimeCheck = false;
};

}  // namespace sg
