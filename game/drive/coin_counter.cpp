/*
 * Reacts to trigger contacts by removing the tagged object and showing the new total.
 */
#include "game/drive/coin_counter.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(CoinCounter) {
  t.field("CoinSound", &CoinCounter::CoinSound);
  t.field("TextDisplay", &CoinCounter::TextDisplay);
  t.field("counter", &CoinCounter::counter);
}

void CoinCounter::onTriggerEnter(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.compareTag("Car")) return;
  CoinSound->play();
  // Switched off first, so this collider cannot trigger another count, however late destroy()
  // takes effect.
  other.setEnabled(false);
  destroy(o);
  counter += 1;
  TextDisplay->setText(std::to_string(counter));
}

}  // namespace sg
