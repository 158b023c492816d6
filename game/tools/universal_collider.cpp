#include "game/tools/universal_collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/polish/polish_scene.h"
#include "game/tools/tool_drag.h"
#include "game/wash/wash_props.h"
#include "game/wash/washing_scene.h"

namespace sg {

SG_REFLECT(UniversalCollider) { t.field("counter", &UniversalCollider::counter); }

namespace {

PolishScene& polishStation() {
  PolishScene* s = PolishScene::instance.get();
  if (!s) throw std::logic_error("a polish contact rule fired with no polish station running");
  return *s;
}

WashingScene& station() {
  WashingScene* s = WashingScene::instance.get();
  if (!s) throw std::logic_error("a wash contact rule fired with no wash station running");
  return *s;
}

SpriteRenderer& spriteOf(GameObject& layer) {
  auto* sprite = layer.getComponent<SpriteRenderer>();
  if (!sprite) throw std::runtime_error(layer.path() + " is touched as a layer but has no sprite renderer");
  return *sprite;
}

}  // namespace

bool UniversalCollider::washStep(GameObject& layer) {
  // "Done" is checked before the fade: a layer is counted one step after the fade that
  // carried it past its bound, and that step changes no colour.
  if (alpha(layer) <= 0) {
    disable(layer);
    return true;
  }
  fade(layer, -kWashFade);
  return false;
}

bool UniversalCollider::fadeStep(GameObject& layer, float d) {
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

void UniversalCollider::onTriggerEnter(Collider2D& other) {
  const std::string& own = gameObject().name();
  GameObject& touched = other.gameObject();

  if (own == "BlowerCollider" && touched.compareTag("LeafsCollider")) {
    if (auto* drift = touched.getComponent<LeafsMov>()) drift->isAllow = true;
    disable(touched);
    station().Checking_Left_ActiveLeaf();
  }
  if (own == "rolling brush Lower" && touched.compareTag("SoapCollider")) {
    fade(touched, -kMachineFade);
    counter += 1;
    if (counter % 2 == 0) station().CompeletingWaterMac();
  }
  if (own == "CutterCollider" && touched.compareTag("SticksCollider")) {
    disable(touched);
    Transform& stick = touched.transform();
    Ref<GameObject> kept(&touched);
    tween::jump(stick, {stick.position().x, kStickFallY, 0}, 0.5f, 1, 1.0f).onComplete([kept] {
      if (GameObject* s = kept.get()) tween::moveY(s->transform(), kStickRestY, 2.0f);
    });
    station().Checking_Left_Active_Sticks();
  }
  if (own == "Fuel" && touched.name() == "FuelCollider") {
    if (auto* drag = gameObject().getComponent<ToolDrag>()) drag->AllowToDrag = false;
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->setEnabled(false);
    Transform& filler = touched.transform();
    transform().setParent(&filler, true);
    Vec3 f = filler.position();
    tween::move(transform(), {f.x + kNozzleDock.x, f.y + kNozzleDock.y, 0}, kNozzleDockSeconds);
    polishStation().FilledFuel();
  }
}

void UniversalCollider::onTriggerStay(Collider2D& other) {
  const std::string& own = gameObject().name();
  GameObject& touched = other.gameObject();

  if (own == "PaintCollider" && touched.compareTag("PaintMask") && washStep(touched)) {
    if (Transform* parent = transform().parent())
      if (auto* pipe = parent->gameObject().getComponent<ToolDrag1>())
        std::erase_if(pipe->otherTarget, [&](const Ref<GameObject>& spot) { return spot.get() == &touched; });
    station().Checking_Left_Active_PaintColor();
  }
  if (own == "WaterCollider" && touched.compareTag("Dirt") && washStep(touched))
    station().Checking_Left_Active_DirtLayer();
  if (own == "Brush" && touched.compareTag("Mud") && washStep(touched)) station().Checking_Left_Active_MudLayer();
  if (own == "PolishCloth" && touched.compareTag("PolishLayerCollider") && fadeStep(touched, kPolishFade))
    polishStation().Checking_ActivePolish();
  if (own == "Buffer" && touched.compareTag("PolishLayerCollider") && fadeStep(touched, -kPolishFade))
    polishStation().Checking_ActivePolish_Disapear();
  if (own == "Sponge" && touched.compareTag("SoapCollider")) {
    if (alpha(touched) >= 1) {  // done first here too, at the upper bound
      tween::scale(touched.transform(), Vec3{1, 1, 1}, 0.5f);
      disable(touched);
      station().Checking_Left_Active_Bubbles();
    } else {
      fade(touched, kSoapFade);
    }
  }
}

}  // namespace sg
