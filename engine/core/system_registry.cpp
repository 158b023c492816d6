/*
 * Keeps registrations in a function-local static, ready for other static initialisers.
 */
#include "engine/core/system_registry.h"

namespace sg {

std::vector<SystemRegistration>& SystemRegistry::all() {
  static std::vector<SystemRegistration> registrations;
  return registrations;
}

}  // namespace sg
