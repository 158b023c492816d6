// ui_layout.h — where UI objects are on screen. A canvas fills the layout area (or the whole
// screen, when it says so); each object
// below it is placed by its rect transform inside its parent's rectangle (an object without
// one shares its parent's). The object's transform scale grows it about its pivot and its z
// rotation turns it when drawn. Rectangles are computed from the current state every time:
// the rect transforms are the truth.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/render/video_device.h"

namespace sg {

class Canvas;

struct UiNode {
  ScreenRect rect;        // window pixels
  Vec2 pivot{0.5f, 0.5f};  // fraction of rect (y up, as rect transforms say)
  Vec2 scale{1, 1};        // window pixels per reference pixel, transform scales included
  float angleDeg = 0;      // clockwise on screen
  Vec2 pivotPoint() const { return {rect.x + pivot.x * rect.w, rect.y + (1 - pivot.y) * rect.h}; }
};

// The canvas an object is drawn by: the nearest one among itself and its ancestors.
Canvas* canvasOf(GameObject& object);
// The node of a canvas's own object at the current screen size.
UiNode canvasNode(const Canvas& canvas);
// A child's node inside its parent's. `pressedLook` lets a held button shrink a little
// (for drawing; picking uses the steady rectangle).
UiNode childNode(const UiNode& parent, GameObject& child, bool pressedLook = false);
// The node of any object under a canvas; nothing for objects outside every canvas.
std::optional<UiNode> uiNode(GameObject& object, bool pressedLook = false);

// The centre of a UI object's rectangle in window pixels; nothing when it is not UI. The
// scenario runner presses there.
std::optional<Vec2> uiScreenPoint(GameObject& object);

// Active canvases in drawing order: sortingOrder, then scene order.
std::vector<Canvas*> canvasesInDrawOrder();
// Every active object of a canvas, in drawing order (parents before children, later
// siblings over earlier ones), with its node.
void forEachUiObject(Canvas& canvas, const std::function<void(GameObject&, const UiNode&)>& fn,
                     bool pressedLook = false);

}  // namespace sg
