#include "game/tools/universal_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/tools/stage_contacts.h"
#include "game/tools/tool_drag.h"
#include "game/wash/wash_props.h"

namespace sg {

SG_REFLECT(UniversalCollider) { t.field("counter", &UniversalCollider::counter); }

namespace {

using Rule = UniversalCollider::Rule;
using Touch = UniversalCollider::Touch;

SpriteRenderer& spriteOf(GameObject& layer) {
  auto* sprite = layer.getComponent<SpriteRenderer>();
  if (!sprite) throw std::runtime_error(layer.path() + " is touched as a layer but has no sprite renderer");
  return *sprite;
}

bool blowLeaf(UniversalCollider&, GameObject& leaf) {
  if (auto* drift = leaf.getComponent<LeafsMov>()) drift->isAllow = true;
  UniversalCollider::disable(leaf);
  return true;
}

// The bubble's collider stays on: the brush wears it away over several entries, and every
// second entry of this brush, over all bubbles, counts one.
bool wearBubble(UniversalCollider& brush, GameObject& bubble) {
  UniversalCollider::fade(bubble, -UniversalCollider::kMachineFade);
  brush.counter += 1;
  return brush.counter % 2 == 0;
}

// Counted at the cut, before the stick has fallen.
bool cutStick(UniversalCollider&, GameObject& stick) {
  UniversalCollider::disable(stick);
  Transform& t = stick.transform();
  Ref<GameObject> kept(&stick);
  tween::jump(t, {t.position().x, UniversalCollider::kStickFallY, 0}, 0.5f, 1, 1.0f).onComplete([kept] {
    if (GameObject* s = kept.get()) tween::moveY(s->transform(), UniversalCollider::kStickRestY, 2.0f);
  });
  return true;
}

bool washOff(UniversalCollider&, GameObject& layer) {
  return UniversalCollider::fadeStep(layer, -UniversalCollider::kWashFade);
}

// A spot leaves the paint pipe's flashing list only when it is counted.
bool paintOver(UniversalCollider& paint, GameObject& spot) {
  if (!washOff(paint, spot)) return false;
  if (Transform* parent = paint.transform().parent())
    if (auto* pipe = parent->gameObject().getComponent<ToolDrag1>())
      std::erase_if(pipe->otherTarget, [&](const Ref<GameObject>& s) { return s.get() == &spot; });
  return true;
}

bool soapUp(UniversalCollider&, GameObject& bubble) {
  if (!UniversalCollider::fadeStep(bubble, UniversalCollider::kSoapFade)) return false;
  tween::scale(bubble.transform(), Vec3{1, 1, 1}, 0.5f);
  return true;
}

// The nozzle locks onto the filler: no more dragging, its own box off (so it can never dock
// twice), and it settles with its spout in the tank, a child of the filler until the tank is full.
bool dockNozzle(UniversalCollider& nozzle, GameObject& filler) {
  if (auto* drag = nozzle.gameObject().getComponent<ToolDrag>()) drag->AllowToDrag = false;
  if (auto* box = nozzle.gameObject().getComponent<BoxCollider2D>()) box->setEnabled(false);
  Transform& f = filler.transform();
  nozzle.transform().setParent(&f, true);
  Vec3 at = f.position();
  tween::move(nozzle.transform(), {at.x + UniversalCollider::kNozzleDock.x, at.y + UniversalCollider::kNozzleDock.y, 0},
              UniversalCollider::kNozzleDockSeconds);
  return true;
}

bool waxOn(UniversalCollider&, GameObject& layer) {
  return UniversalCollider::fadeStep(layer, UniversalCollider::kPolishFade);
}

bool buffOff(UniversalCollider&, GameObject& layer) {
  return UniversalCollider::fadeStep(layer, -UniversalCollider::kPolishFade);
}

// Enter rules, in the order they are tested.
constexpr Rule kEnterRules[] = {
    {"BlowerCollider", Touch::ByTag, "LeafsCollider", &blowLeaf},
    {"rolling brush Lower", Touch::ByTag, "SoapCollider", &wearBubble},
    {"CutterCollider", Touch::ByTag, "SticksCollider", &cutStick},
    {"Fuel", Touch::ByName, "FuelCollider", &dockNozzle},  // the filler's tag is not looked at
};

// Stay rules, applied at every physics step of a contact, in this order.
constexpr Rule kStayRules[] = {
    {"PaintCollider", Touch::ByTag, "PaintMask", &paintOver},
    {"WaterCollider", Touch::ByTag, "Dirt", &washOff},
    {"Brush", Touch::ByTag, "Mud", &washOff},
    {"PolishCloth", Touch::ByTag, "PolishLayerCollider", &waxOn},
    {"Buffer", Touch::ByTag, "PolishLayerCollider", &buffOff},
    {"Sponge", Touch::ByTag, "SoapCollider", &soapUp},
};

}  // namespace

bool UniversalCollider::fadeStep(GameObject& layer, float d) {
  // A layer is counted one step after the fade that carried it past its bound, and that
  // step changes no colour.
  float a = alpha(layer);
  if (d < 0 ? a <= 0 : a >= 1) {
    disable(layer);
    return true;
  }
  fade(layer, d);
  return false;
}

float UniversalCollider::alpha(GameObject& layer) { return spriteOf(layer).color.a; }

void UniversalCollider::fade(GameObject& layer, float d) {
  SpriteRenderer& sprite = spriteOf(layer);
  sprite.color = {1, 1, 1, sprite.color.a + d};
}

void UniversalCollider::disable(GameObject& item) {
  if (auto* collider = item.getComponent<Collider2D>()) collider->setEnabled(false);
}

template <std::size_t N>
void UniversalCollider::applyRules(const Rule (&rules)[N], Collider2D& other) {
  // Copies: a report may end the stage, and with it this tool.
  const std::string own = gameObject().name();
  GameObject& touched = other.gameObject();
  for (const Rule& rule : rules) {
    if (own != rule.own) continue;
    bool matches = rule.touch == Touch::ByTag ? touched.compareTag(rule.touched) : touched.name() == rule.touched;
    if (matches && rule.apply(*this, touched)) StageContacts::report(own);
  }
}

void UniversalCollider::onTriggerEnter(Collider2D& other) { applyRules(kEnterRules, other); }

void UniversalCollider::onTriggerStay(Collider2D& other) { applyRules(kStayRules, other); }

}  // namespace sg
