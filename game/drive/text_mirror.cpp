/*
 * Copies the source label's text every frame and does nothing while either label is missing.
 */
#include "game/drive/text_mirror.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(TextMirror) { t.field("source", &TextMirror::source); }

void TextMirror::update() {
  auto* own = gameObject().getComponent<Text>();
  if (own && source) own->text = source->text;
}

}  // namespace sg
