// system_registry.h — the engine systems a build contains, each registered beside its class
// with its place in the frame: SG_ENGINE_SYSTEM(PhysicsSystem, 200). The engine creates
// them in that order, so input comes before physics and rendering comes last.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace sg {

class Engine;

struct SystemRegistration {
  int order;
  const char* name;
  std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};

class SystemRegistry {
 public:
  static std::vector<SystemRegistration>& all();
  static bool add(SystemRegistration registration) {
    all().push_back(std::move(registration));
    return true;
  }
};

}  // namespace sg

// Orders in use: input 100, physics 200, tweens 300, animation 310, particles 320,
// audio 400, rendering 500.
#define SG_ENGINE_SYSTEM(Type, Order)                                                              \
  [[maybe_unused]] static const bool sgSystem_##Type = ::sg::SystemRegistry::add(                  \
      {Order, #Type, [](::sg::Engine& e) -> std::unique_ptr<::sg::EngineSystem> { return std::make_unique<Type>(e); }})
