/*
 * Registers GrownUpsDoor for reflection with no fields, as it is a pure marker.
 */
#include "game/access/grown_ups_door.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(GrownUpsDoor) {}

}  // namespace sg
