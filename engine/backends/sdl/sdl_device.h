// sdl_device.h — the device services on SDL: addresses handed to SDL_OpenURL (web addresses
// only), vibration through SDL's rumble API on a joystick or game controller, else its haptic
// API, where a device has one (otherwise a debug line), and network reachability from the
// system's interfaces as on the desktop. SdlDeviceSystem installs them unless the engine is
// headless: headless keeps DesktopDeviceServices, so tests never open a browser.
// Missing: no reachability change notifications; reachability is asked each time.
#pragma once

#include <map>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine_system.h"

struct _SDL_Joystick;
struct _SDL_Haptic;

namespace sg {

class Engine;

class SdlDeviceServices : public DesktopDeviceServices {
 public:
  // Starts SDL's joystick and haptic subsystems (and stops them when it ends).
  SdlDeviceServices();
  ~SdlDeviceServices() override;
  SdlDeviceServices(const SdlDeviceServices&) = delete;
  SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

  // A duration of zero or less is refused with a logged error.
  void vibrate(int milliseconds) override;
  bool openUrl(const std::string& url) override;

 private:
  bool rumbleJoysticks(int milliseconds);
  bool rumbleHaptics(int milliseconds);

  bool started_ = false;
  // Kept open: closing a device would cut its rumble short.
  std::map<int, _SDL_Joystick*> joysticks_;  // by SDL instance id
  std::map<int, _SDL_Haptic*> haptics_;      // by SDL device index
};

// Installs SdlDeviceServices on the application, and puts the desktop ones back when the
// engine ends (before SDL itself can be shut down).
class SdlDeviceSystem : public EngineSystem {
 public:
  explicit SdlDeviceSystem(Engine& engine);
  ~SdlDeviceSystem() override;

 private:
  Engine& engine_;
  bool installed_ = false;
};

}  // namespace sg
