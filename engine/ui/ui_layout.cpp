/*
 * Computes the screen rectangles of UI objects from the canvas downwards. canvasNode makes the
 * root node from the canvas's area and scale, and childNode derives each further node from its
 * parent's node and the child's own transforms. uiNode does this for one object and
 * forEachUiObject for a whole canvas, so with the same pressedLook both arrive at the same
 * rectangle. Rect transforms count y upwards and the screen downwards; childNode does the flip.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/layout_area.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sg {

namespace {
// How much smaller a held button looks.
constexpr float kPressedScale = 0.95f;
}  // namespace

float Canvas::scaleFactor(int screenWidth, int screenHeight) const {
  // Written as a negated test so that NaN sides are refused too.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
    throw std::runtime_error("canvas on " + gameObject().path() + " has referenceResolution " +
                             FieldTraits<Vec2>::toText(referenceResolution) + "; both sides must be above 0");
  // Returns before the logarithms, which have no finite value for a size of zero.
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps the scale fair for screens wider or taller than the reference.
  float logW = std::log2(screenWidth / referenceResolution.x);
  float logH = std::log2(screenHeight / referenceResolution.y);
  // With a 1920x1080 reference, a 3840x540 screen and match 0.5, the logs are 1 and -1, which
  // blend to 0 and give scale 1; averaging the ratios 2 and 0.5 would give 1.25.
  float scale = std::exp2(lerp(logW, logH, match));
  // A 1080x1920 screen with that reference and match 1 would scale by 1.78 and be about 3413
  // pixels wide; the limit brings it to 0.5625, exactly the screen's width.
  return keepOnScreen ? std::min(scale, screenWidth / referenceResolution.x) : scale;
}

Canvas* canvasOf(GameObject& object) {
  for (Transform* t = &object.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
  return nullptr;
}

UiNode canvasNode(const Canvas& canvas) {
  const Screen& s = Screen::current();
  ScreenRect area{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  Vec2 fit{area.w, area.h};
  if (!canvas.wholeScreen) {
    area = LayoutArea::rect();
    fit = LayoutArea::fitSize();
  }
  // Narrows only the size used for scaling; the rectangle keeps the full area. A 2400x1080 fit
  // with a shape of 1.5 is scaled as 1620x1080.
  if (canvas.widestShape > 0) fit.x = std::min(fit.x, fit.y * canvas.widestShape);
  float f = canvas.scaleFactor(static_cast<int>(std::lround(fit.x)), static_cast<int>(std::lround(fit.y)));
  UiNode n;
  n.rect = area;
  n.scale = {f, f};
  return n;
}

UiNode childNode(const UiNode& parent, GameObject& child, bool pressedLook) {
  Vec3 ls = child.transform().localScale();
  Vec2 k{ls.x, ls.y};
  if (pressedLook)
    if (auto* b = child.getComponent<Button>(); b && b->pressed() && b->acceptsPointer()) k = k * kPressedScale;
  UiNode n;
  n.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
  // Euler z turns counterclockwise and angleDeg clockwise, hence the minus. The angle is only
  // carried along: rectangles stay unrotated.
  n.angleDeg = parent.angleDeg - child.transform().localEulerAngles().z;

  const ScreenRect& r = parent.rect;
  auto* rt = child.getComponent<RectTransform>();
  if (!rt) {  // shares the parent's rectangle, scaled about its pivot
    n.pivot = parent.pivot;
    Vec2 p = parent.pivotPoint();
    // A negative scale mirrors, so sizes take its absolute value while n.scale keeps the sign.
    float w = r.w * std::abs(k.x), h = r.h * std::abs(k.y);
    n.rect = {p.x - n.pivot.x * w, p.y - (1 - n.pivot.y) * h, w, h};
    return n;
  }
  // Anchors are fractions of the parent with y up; the screen has y down.
  float left = r.x + rt->anchorMin.x * r.w, right = r.x + rt->anchorMax.x * r.w;
  float bottom = r.y + (1 - rt->anchorMin.y) * r.h, top = r.y + (1 - rt->anchorMax.y) * r.h;
  float spanW = right - left, spanH = bottom - top;
  n.pivot = rt->pivot;
  // The offset uses the parent's scale, not the child's own, so scaling or pressing an object
  // leaves its pivot in place. In a 1920x1080 parent at scale 1, centred anchors and an
  // anchoredPosition of (100, 50) put the pivot at (1060, 490).
  float px = left + spanW * rt->pivot.x + rt->anchoredPosition.x * parent.scale.x;
  float py = bottom - spanH * rt->pivot.y - rt->anchoredPosition.y * parent.scale.y;
  // sizeDelta adds to the anchor span: with equal anchors it is the whole size, with anchors 0 to
  // 1 a value of 0 fills the parent.
  float w = (spanW + rt->sizeDelta.x * parent.scale.x) * std::abs(k.x);
  float h = (spanH + rt->sizeDelta.y * parent.scale.y) * std::abs(k.y);
  n.rect = {px - rt->pivot.x * w, py - (1 - rt->pivot.y) * h, w, h};
  return n;
}

std::optional<UiNode> uiNode(GameObject& object, bool pressedLook) {
  std::vector<GameObject*> chain;  // object up to (not including) its canvas's object
  Canvas* canvas = nullptr;
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    if ((canvas = t->gameObject().getComponent<Canvas>())) break;
    chain.push_back(&t->gameObject());
  }
  if (!canvas) return std::nullopt;
  UiNode n = canvasNode(*canvas);
  // The chain was gathered from the object upwards, so it is applied in reverse. It is empty when
  // the object holds the canvas itself.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) n = childNode(n, **it, pressedLook);
  return n;
}

std::optional<Vec2> uiScreenPoint(GameObject& object) {
  auto n = uiNode(object);
  if (!n) return std::nullopt;
  return n->rect.center();
}

std::vector<Canvas*> canvasesInDrawOrder() {
  std::vector<Canvas*> out;
  World* world = currentWorld();
  if (!world) return out;
  world->forEachOf<Canvas>([&](Canvas& c) {
    if (c.isActiveAndEnabled()) out.push_back(&c);
  });
  // A stable sort keeps canvases of equal sortingOrder in the order the world listed them.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

namespace {
void walk(GameObject& o, const UiNode& node, const std::function<void(GameObject&, const UiNode&)>& fn,
          bool pressedLook) {
  fn(o, node);
  Transform& t = o.transform();
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.child(i).gameObject();
    // Inactive objects draw nothing; a nested canvas draws in its own turn.
    if (!child.activeSelf() || child.getComponent<Canvas>()) continue;
    walk(child, childNode(node, child, pressedLook), fn, pressedLook);
  }
}
}  // namespace

// Checking the canvas here lets walk test only activeSelf: an inactive child is skipped with its
// whole subtree.
void forEachUiObject(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn, bool pressedLook) {
  if (!canvas.isActiveAndEnabled()) return;
  walk(canvas.gameObject(), canvasNode(canvas), fn, pressedLook);
}

}  // namespace sg
