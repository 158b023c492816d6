/*
 * Holds the app-wide state and the calls that leave the game: the current Application, a shared
 * Random, network and address requests, quitting and moves to and from the background. Device
 * requests go through device_, which starts as the desktop implementation. Focus changes are
 * turned into life events, and lifeEvent() drops repeats, fills in a skipped first half and then
 * tells the listeners in order.
 */
#include "engine/app/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

#include "engine/core/world.h"
#include "engine/log/log.h"

// POSIX leaves this declaration to the program; posix_spawnp is given it so the child gets this
// process's environment.
extern char** environ;

namespace sg {

namespace {
// Not owned: it must be cleared with setCurrent(nullptr) or replaced before the Application goes
// away, or current() returns a dangling reference.
Application* gCurrent = nullptr;
}

Random& Random::shared() {
  static Random random;
  return random;
}

bool DesktopDeviceServices::networkReachable() {
  // Reachable when some interface other than loopback is up with an address.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // ifa_addr can be null for an interface without an address, so it is tested before the family
    // is read.
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) || (a->ifa_flags & IFF_LOOPBACK))
      continue;
    int family = a->ifa_addr->sa_family;
    // The list can also hold link-layer entries, which do not count. The loop ends through `found`
    // rather than a return, so the list is still freed.
    found = family == AF_INET || family == AF_INET6;
  }
  freeifaddrs(list);
  return found;
}

void DesktopDeviceServices::vibrate(int milliseconds) {
  log::debug("vibrate " + std::to_string(milliseconds) + " ms (no vibration on this device)");
}

bool DesktopDeviceServices::openUrl(const std::string& url) {
  // Argument vector, no shell: the address cannot become a command.
  if (!(url.starts_with("https://") || url.starts_with("http://"))) {
    log::error("not opening `" + url + "`: only web addresses are opened");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // A page starts no programs; the SDL backend's services open addresses there.
  log::error("cannot open " + url + ": there is no desktop to hand it to");
  return false;
#else
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    log::error("cannot open " + url + ": xdg-open is not available");
    return false;
  }
  // True means xdg-open was started, not that a page opened.
  return true;
#endif
}

bool HeadlessDeviceServices::openUrl(const std::string& url) {
  log::debug("headless: " + url + " is not handed to the desktop");
  // Web addresses still get true, so callers take the same path as when a desktop accepts the
  // address.
  return url.starts_with("https://") || url.starts_with("http://");
}

Application::Application(AppSettings settings)
    : settings_(std::move(settings)), device_(std::make_unique<DesktopDeviceServices>()) {}

// A set reachability_ wins even when it says false, and the device is not asked.
bool Application::internetReachable() { return reachability_ ? *reachability_ : device_->networkReachable(); }

bool Application::openUrl(const std::string& url) {
  log::info("opening " + url);
  return device_->openUrl(url);
}

void Application::quit() {
  if (quitRequested_) return;
  // Set before the listeners run, so one that calls quit() itself does not start a second round.
  quitRequested_ = true;
  for (auto& listener : quitting_) World::guard(nullptr, "quitting listener", listener);
}

std::string_view appLifeName(AppLife event) {
  switch (event) {
    case AppLife::WillEnterBackground: return "will-enter-background";
    case AppLife::DidEnterBackground: return "did-enter-background";
    case AppLife::WillEnterForeground: return "will-enter-foreground";
    case AppLife::DidEnterForeground: return "did-enter-foreground";
    case AppLife::LowMemory: return "low-memory";
    case AppLife::Terminating: return "terminating";
  }
  return "unknown";
}

void Application::lifeEvent(AppLife event) {
  // Each half of a move is told once per move: a lost focus on top of the system's own
  // background events, or a repeated event, changes nothing.
  switch (event) {
    case AppLife::WillEnterBackground:
      if (inBackground_) return;
      inBackground_ = true;
      break;
    case AppLife::DidEnterBackground:
      if (backgroundTold_) return;
      // A first half that was skipped is told by this nested call, so listeners hear both halves
      // in order.
      if (!inBackground_) lifeEvent(AppLife::WillEnterBackground);
      backgroundTold_ = true;
      break;
    case AppLife::WillEnterForeground:
      if (!inBackground_ || foregroundComing_) return;
      foregroundComing_ = true;
      break;
    case AppLife::DidEnterForeground:
      if (!inBackground_) return;
      if (!foregroundComing_) lifeEvent(AppLife::WillEnterForeground);
      inBackground_ = backgroundTold_ = foregroundComing_ = false;
      break;
    case AppLife::LowMemory:
    case AppLife::Terminating:
      break;
  }
  // The flags are already updated here, so a listener that raises another life event meets the new
  // state.
  log::info("app: " + std::string(appLifeName(event)));
  for (auto& listener : life_) World::guard(nullptr, "app life listener", [&] { listener(event); });
}

// After a lost focus has told both background halves, the system's own pair finds inBackground_
// and backgroundTold_ set and is dropped.
void Application::setFocus(bool focused) {
  if (focused) {
    lifeEvent(AppLife::WillEnterForeground);
    lifeEvent(AppLife::DidEnterForeground);
  } else {
    lifeEvent(AppLife::WillEnterBackground);
    lifeEvent(AppLife::DidEnterBackground);
  }
}

Application& Application::current() {
  if (!gCurrent) throw std::logic_error("no application is running");
  return *gCurrent;
}

void Application::setCurrent(Application* app) { gCurrent = app; }

}  // namespace sg
