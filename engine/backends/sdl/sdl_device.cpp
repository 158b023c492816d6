/*
 * Gives the game vibration and web links through SDL, for as long as the engine system at the end
 * is alive. That system puts the SDL services on the application, unless the run is headless. A
 * vibration request tries the browser's own call first, then joysticks, then haptic devices, and
 * stops at the first kind that responds. Devices are opened on the first request that reaches them
 * and their handles reused by later ones.
 */
#include "engine/backends/sdl/sdl_device.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/log/log.h"

namespace sg {

SG_ENGINE_SYSTEM(SdlDeviceSystem, 410);

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC;
constexpr Uint16 kRumbleStrength = 0xC000;  // three quarters: felt, not startling
}  // namespace

SdlDeviceServices::SdlDeviceServices() {
  started_ = SDL_InitSubSystem(kSubsystems) == 0;
  if (!started_) log::debug(std::string("no SDL haptics: ") + SDL_GetError());
}

// Handles are closed while their subsystems still run, since quitting a subsystem invalidates
// them.
SdlDeviceServices::~SdlDeviceServices() {
  for (auto& [id, h] : haptics_) SDL_HapticClose(h);
  for (auto& [id, j] : joysticks_) SDL_JoystickClose(j);
  if (started_) SDL_QuitSubSystem(kSubsystems);
}

bool SdlDeviceServices::rumbleJoysticks(int milliseconds) {
  bool felt = false;
  for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
    // The index `i` can shift as controllers come and go, so the handle is kept under the instance
    // id, which stays with one connection.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    auto it = joysticks_.find(id);
    if (it == joysticks_.end()) {
      SDL_Joystick* j = SDL_JoystickOpen(i);
      if (!j) continue;
      it = joysticks_.emplace(id, j).first;
    }
    // `|=` does not short-circuit, so a joystick still rumbles after an earlier one has answered.
    felt |= SDL_JoystickRumble(it->second, kRumbleStrength, kRumbleStrength, static_cast<Uint32>(milliseconds)) == 0;
  }
  return felt;
}

bool SdlDeviceServices::rumbleHaptics(int milliseconds) {
  bool felt = false;
  for (int i = 0, n = SDL_NumHaptics(); i < n; ++i) {
    auto it = haptics_.find(i);
    if (it == haptics_.end()) {
      SDL_Haptic* h = SDL_HapticOpen(i);
      if (!h) continue;
      // A device that cannot rumble is not remembered, so the next call opens and tests it again.
      if (!SDL_HapticRumbleSupported(h) || SDL_HapticRumbleInit(h) != 0) {
        SDL_HapticClose(h);
        continue;
      }
      it = haptics_.emplace(i, h).first;
    }
    // The haptic API takes a strength from 0 to 1: 0xC000 is 49152, and 49152 / 65535 is about
    // 0.75.
    felt |= SDL_HapticRumblePlay(it->second, kRumbleStrength / 65535.0f, static_cast<Uint32>(milliseconds)) == 0;
  }
  return felt;
}

void SdlDeviceServices::vibrate(int milliseconds) {
  if (milliseconds <= 0) {
    log::error("vibrate: the duration must be a positive number of milliseconds, got " + std::to_string(milliseconds));
    return;
  }
#ifdef __EMSCRIPTEN__
  // In a browser the page's own vibration call, where the device has one.
  if (EM_ASM_INT({ return typeof navigator !== 'undefined' && navigator.vibrate && navigator.vibrate($0) ? 1 : 0; },
                 milliseconds))
    return;
#endif
  // Game controllers rumble through the joystick API; phones and force-feedback devices
  // (the Android vibrator among them) through the haptic API.
  if (started_ && (rumbleJoysticks(milliseconds) || rumbleHaptics(milliseconds))) return;
  DesktopDeviceServices::vibrate(milliseconds);
}

bool SdlDeviceServices::openUrl(const std::string& url) {
  if (!(url.starts_with("https://") || url.starts_with("http://"))) {
    log::error("not opening `" + url + "`: only web addresses are opened");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::error("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

SdlDeviceSystem::SdlDeviceSystem(Engine& engine) : engine_(engine) {
  if (engine.options().headless) return;
  engine.app().setDeviceServices(std::make_unique<SdlDeviceServices>());
  installed_ = true;
}

SdlDeviceSystem::~SdlDeviceSystem() {
  // After a headless start `installed_` is still false, and the application's services are left
  // alone.
  if (installed_) engine_.app().setDeviceServices(std::make_unique<DesktopDeviceServices>());
}

}  // namespace sg
