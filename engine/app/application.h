// application.h — what the game asks of the device: internet reachability (with an override
// for tests and --offline), vibration, the application identifier, opening an external
// address, quitting with a notification, random numbers and the main-thread queue.
// The device-specific parts sit behind DeviceServices so the SDL backend can replace them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_life.h"
#include "engine/app/main_thread_queue.h"
#include "engine/app/random.h"

namespace sg {

struct AppSettings {
  std::string applicationId = "org.sparklegarage.game";
  // The app store's details page; the game adds ?id=<applicationId>.
  std::string storePageAddress = "https://play.google.com/store/apps/details";
};

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  virtual bool networkReachable() = 0;
  virtual void vibrate(int milliseconds) = 0;
  // False when the address could not be handed to the system.
  virtual bool openUrl(const std::string& url) = 0;
};

// Desktop defaults: reachability from the system's network interfaces, vibration logged,
// addresses handed to xdg-open without a shell.
class DesktopDeviceServices : public DeviceServices {
 public:
  bool networkReachable() override;
  void vibrate(int milliseconds) override;
  bool openUrl(const std::string& url) override;
};

// Headless runs (tests, scenarios) never hand anything to the desktop: addresses are only
// logged, so a test run cannot open a browser.
class HeadlessDeviceServices : public DesktopDeviceServices {
 public:
  bool openUrl(const std::string& url) override;
};

class Application {
 public:
  explicit Application(AppSettings settings = {});

  void setDeviceServices(std::unique_ptr<DeviceServices> services) { device_ = std::move(services); }
  DeviceServices& device() { return *device_; }

  // What the device reports; the override (scenarios, --offline) wins when set.
  bool internetReachable();
  void setReachabilityOverride(std::optional<bool> reachable) { reachability_ = reachable; }

  void vibrate(int milliseconds = 400) { device_->vibrate(milliseconds); }
  const std::string& identifier() const { return settings_.applicationId; }
  const AppSettings& settings() const { return settings_; }
  bool openUrl(const std::string& url);

  // Quitting tells every listener once, then the frame loop ends after this frame.
  void onQuitting(std::function<void()> listener) { quitting_.push_back(std::move(listener)); }
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Whether the window (or page) has the player's focus; true where the device cannot tell.
  // Losing it is going to the background, as on a phone: the same events, the same pause.
  bool hasFocus() const { return !inBackground_; }
  void setFocus(bool focused);
  bool inBackground() const { return inBackground_; }

  // Tells every listener of the app's life, in the order they were added; a listener that
  // throws is logged and the rest still hear. Going to the background twice (focus lost while
  // the system already sent the app away) is told once.
  void lifeEvent(AppLife event);
  void onLife(std::function<void(AppLife)> listener) { life_.push_back(std::move(listener)); }

  // Whether the player asked the system for less motion (the browser's prefers-reduced-motion,
  // or --reduced-motion); false where the device cannot tell.
  bool prefersReducedMotion() const { return reducedMotion_; }
  void setPrefersReducedMotion(bool reduced) { reducedMotion_ = reduced; }

  Random& random() { return Random::shared(); }
  MainThreadQueue& mainThread() { return mainThread_; }

  static Application& current();
  static void setCurrent(Application* app);

 private:
  AppSettings settings_;
  std::unique_ptr<DeviceServices> device_;
  std::optional<bool> reachability_;
  bool inBackground_ = false;
  bool backgroundTold_ = false;
  bool foregroundComing_ = false;
  std::vector<std::function<void(AppLife)>> life_;
  bool reducedMotion_ = false;
  std::vector<std::function<void()>> quitting_;
  bool quitRequested_ = false;
  MainThreadQueue mainThread_;
};

}  // namespace sg
