/*
 * Registers the two SwitchChoice fields with reflection under their own names.
 */
#include "engine/input/switch_choice.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(SwitchChoice) {
  t.field("hold", &SwitchChoice::hold);
  t.field("opens", &SwitchChoice::opens);
}

}  // namespace sg
