// station_wait.h — a vehicle's service hands its items to the station of its scene, and
// the station is the one that starts: a service that wakes before the station has started
// waits, and the station takes every waiting service over as it starts. So the order in
// which a scene's objects wake never decides whether a vehicle's items reach its station.
#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace sg {

// `Station` has a class-wide `Ref<Station> instance`, set when it starts; `Service` has
// `handOverTo(Station&)`.
template <class Station, class Service>
class StationWait {
 public:
  // Hands over now when the scene's station is running, else as soon as it starts.
  static void handOver(Service& service) {
    if (Station* station = Station::instance.get()) service.handOverTo(*station);
    else waiting().emplace_back(&service);
  }

  // Called by the station right after it has set `instance`: the services that woke first,
  // in the order they woke; one that has since gone to sleep or been destroyed is left out.
  static void stationStarted(Station& station) {
    std::vector<Ref<Service>> woke;
    woke.swap(waiting());
    for (auto& ref : woke)
      if (Service* service = ref.get(); service && service->isActiveAndEnabled()) service->handOverTo(station);
  }

  // Back to no one waiting (between unit tests).
  static void reset() { waiting().clear(); }

 private:
  static std::vector<Ref<Service>>& waiting() {
    static std::vector<Ref<Service>> services;
    return services;
  }
};

}  // namespace sg
