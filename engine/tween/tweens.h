// tweens.h — the tweens behaviours start: moves, jumps, rotations and scales of transforms,
// anchored moves and jumps of UI rects, colours and fades of sprites, fills of images. Each
// returns a TweenHandle to chain settings on (see tween_handle.h); the easing is out-quad
// unless set. Transform tweens belong to the object (kill(object) ends them), the others to
// their component. They all run in the running engine's TweenSystem.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_manager.h"

namespace sg {

class Component;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Transform;

enum class RotateMode {
  Shortest,   // each angle takes the short way round: 350 to 10 turns 20 degrees
  Beyond360,  // the angles as given: from 0, (0, 0, -360) turns once fully clockwise
};

namespace tween {

// The running engine's tweens; throws when the engine has no TweenSystem.
TweenManager& manager();

// Transforms. Snapping rounds each written coordinate to a whole unit.
TweenHandle move(Transform& t, Vec3 to, float duration, bool snapping = false);
TweenHandle moveX(Transform& t, float x, float duration, bool snapping = false);
TweenHandle moveY(Transform& t, float y, float duration, bool snapping = false);
TweenHandle localMove(Transform& t, Vec3 to, float duration, bool snapping = false);
TweenHandle localMoveX(Transform& t, float x, float duration, bool snapping = false);
// Hops to `to` in world space: `numJumps` arcs, each rising `jumpPower` above the straight
// line, landing exactly on `to` at the end.
TweenHandle jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration, bool snapping = false);
// To world Euler angles in degrees.
TweenHandle rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
TweenHandle localRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
// Local scale.
TweenHandle scale(Transform& t, Vec3 to, float duration);
TweenHandle scale(Transform& t, float uniform, float duration);

// UI rects, in reference-resolution pixels.
TweenHandle anchorPos(RectTransform& r, Vec2 to, float duration, bool snapping = false);
TweenHandle anchorPosX(RectTransform& r, float x, float duration, bool snapping = false);
TweenHandle jumpAnchorPos(RectTransform& r, Vec2 to, float jumpPower, int numJumps, float duration,
                          bool snapping = false);

// Sprites. A blendable colour tween adds its change (`to` minus the colour when it is made)
// to whatever else tints the sprite, so several of them on one sprite sum up instead of
// fighting.
TweenHandle color(SpriteRenderer& s, Color to, float duration);
TweenHandle blendableColor(SpriteRenderer& s, Color to, float duration);
TweenHandle fade(SpriteRenderer& s, float alpha, float duration);

// Images: the fill fraction, kept within 0..1.
TweenHandle fillAmount(Image& i, float to, float duration);

// Every tween of a target, without completing (they stop where they are) or completing
// (each jumps to its end value and runs its callback). Returns how many were killed.
int kill(GameObject& object, bool complete = false);
int kill(Transform& t, bool complete = false);
int kill(Component& c, bool complete = false);
bool isTweening(const GameObject& object);
bool isTweening(const Component& c);

}  // namespace tween
}  // namespace sg
