/*
 * Builds the tweens that game code asks for, pairing a target with an action that knows which of
 * its fields to write. Each call in the tween namespace fills in an action and hands it to the
 * running engine's manager, which later calls begin() once for the start value and apply() on each
 * step. Position, rotation and scale share one action driven by settings; anchors, sprite colours
 * and image fill have their own. Transform tweens are registered under the game object, the others
 * under the component they change, and that decides what a kill by target finds.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace sg {

namespace {

// Index 0 is x, 1 is y and anything else is z, so loops over a vector must stay within 0 to 2.
float& axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float axis(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// Exactly `to` at the end, whatever rounding the sum would leave.
float mix(float from, float delta, float to, float p) { return p == 1.0f ? to : from + delta * p; }

// Height of the current hop at progress p, 0 at every landing and 1 at each top.
float hop(float p, int jumps) {
  // Easing can push p outside 0 to 1; the height stays at zero there, so an overshoot does not
  // start another hop.
  if (p <= 0 || p >= 1) return 0;
  const float f = p * static_cast<float>(jumps);
  // With two jumps, p = 0.25 gives f = 0.5, the top of the first hop with height 1; p = 0.5 gives
  // f = 1, whose fraction is 0, a landing.
  const float inHop = f - std::floor(f);
  return 4 * inHop * (1 - inHop);
}

// Brings an angle into -180 to 180 by whole turns: 270 becomes -90 and -190 becomes 170. fmod
// keeps the sign of its input, so both sides need a check.
float wrap180(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

enum class Prop { Position, LocalPosition, LocalScale, Euler, LocalEuler };

// Moves, jumps, rotations and scales: one vector of the transform, some of its axes.
class TransformAction final : public TweenAction {
 public:
  // Callers fill this with designated initialisers, which must follow declaration order, so moving
  // a field breaks them. Zero jumps means a plain move with no hop.
  struct Settings {
    Prop prop = Prop::Position;
    Vec3 to{};
    bool axes[3] = {true, true, true};
    bool snapping = false;
    bool shortestRotation = false;
    float jumpPower = 0;
    int jumps = 0;
  };
  TransformAction(GameObject& object, Settings s) : object_(object), s_(s) {}

  void begin() override {
    from_ = read();
    for (int i = 0; i < 3; ++i) {
      const float d = axis(s_.to, i) - axis(from_, i);
      // Turning from 350 to 10 gives -340, which wraps to +20. Halfway the angle is 360, and the
      // last step writes 10 itself rather than 370.
      axis(delta_, i) = s_.shortestRotation ? wrap180(d) : d;
    }
  }

  TweenMotion motion() const override {
    // Tested first, because a jump also uses the position property and would otherwise count as a
    // plain move.
    if (s_.jumps > 0) return TweenMotion::Hop;
    if (s_.prop == Prop::LocalScale) return TweenMotion::Swing;
    if (s_.prop == Prop::Euler || s_.prop == Prop::LocalEuler) return TweenMotion::Turn;
    return TweenMotion::Move;
  }
  // Needs the distances worked out in begin(). For a jump it is the hop height, otherwise the
  // largest change on an owned axis: scaling from 1, 1, 1 to 1.2, 0.9, 1 gives 0.2.
  float amplitude() const override {
    if (s_.jumps > 0) return std::abs(s_.jumpPower);
    float most = 0;
    for (int i = 0; i < 3; ++i)
      if (s_.axes[i]) most = std::max(most, std::abs(axis(delta_, i)));
    return most;
  }

  void apply(float p) override {
    Vec3 v = read();  // axes this tween does not own keep what others give them
    for (int i = 0; i < 3; ++i)
      if (s_.axes[i]) axis(v, i) = mix(axis(from_, i), axis(delta_, i), axis(s_.to, i), p);
    // The arc is added to a y freshly mixed from the start value, so heights do not pile up from
    // step to step. This relies on a jump owning the y axis. Going from y 0 to 2 with power 3 and
    // one jump, p = 0.5 gives 1 + 3 = 4.
    if (s_.jumps > 0) v.y += s_.jumpPower * hop(p, s_.jumps);
    // Owned axes are mixed from the unrounded start, so slow moves still progress: 0.3, 0.6 and
    // 0.9 are written as 0, 1 and 1.
    if (s_.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    write(v);
  }

 private:
  Vec3 read() const {
    const Transform& t = object_.transform();
    switch (s_.prop) {
      case Prop::Position: return t.position();
      case Prop::LocalPosition: return t.localPosition();
      case Prop::LocalScale: return t.localScale();
      case Prop::Euler: return t.eulerAngles();
      case Prop::LocalEuler: return t.localEulerAngles();
    }
    return {};
  }
  void write(Vec3 v) {
    Transform& t = object_.transform();
    switch (s_.prop) {
      case Prop::Position: return t.setPosition(v);
      case Prop::LocalPosition: return t.setLocalPosition(v);
      case Prop::LocalScale: return t.setLocalScale(v);
      case Prop::Euler: return t.setEulerAngles(v);
      case Prop::LocalEuler: return t.setLocalEulerAngles(v);
    }
  }

  // A plain reference is enough because the same object is the tween's target, and the manager
  // checks that it is alive before calling the action.
  GameObject& object_;
  Settings s_;
  // For a shortest turn, from_ plus delta_ may differ from the requested angle by whole turns.
  Vec3 from_{}, delta_{};
};

// Works like the transform action, but on the anchored position of a rectangle. With xOnly_ set, y
// is written back as it was read, so another tween can drive it.
class AnchorAction final : public TweenAction {
 public:
  AnchorAction(RectTransform& r, Vec2 to, bool xOnly, float jumpPower, int jumps, bool snapping)
      : rect_(r), to_(to), xOnly_(xOnly), jumpPower_(jumpPower), jumps_(jumps), snapping_(snapping) {}
  void begin() override { from_ = rect_.anchoredPosition; }
  TweenMotion motion() const override { return jumps_ > 0 ? TweenMotion::Hop : TweenMotion::Move; }
  float amplitude() const override { return std::abs(jumpPower_); }
  void apply(float p) override {
    Vec2 v = rect_.anchoredPosition;
    v.x = mix(from_.x, to_.x - from_.x, to_.x, p);
    if (!xOnly_) v.y = mix(from_.y, to_.y - from_.y, to_.y, p);
    // Relies on y having been mixed afresh above, so a jump must not be combined with xOnly_;
    // otherwise each step would add to the last hop's height.
    if (jumps_ > 0) v.y += jumpPower_ * hop(p, jumps_);
    if (snapping_) v = {std::round(v.x), std::round(v.y)};
    rect_.anchoredPosition = v;
  }

 private:
  RectTransform& rect_;
  Vec2 to_, from_{};
  bool xOnly_;
  float jumpPower_;
  int jumps_;
  bool snapping_;
};

class ColorAction final : public TweenAction {
 public:
  // Whole sets all four channels, and Alpha touches only a, so it can run beside something that
  // changes the tint. Blend adds its own share to whatever colour is there.
  enum class Mode { Whole, Alpha, Blend };
  // A blendable tween's change is fixed when it is made, so that tweens started together
  // on one sprite do not see each other's first steps as their start.
  ColorAction(SpriteRenderer& s, Color to, Mode mode) : sprite_(s), to_(to), from_(s.color), mode_(mode) {}
  void begin() override {
    if (mode_ != Mode::Blend) from_ = sprite_.color;
  }
  // Fades count as colour motion too, so calm mode also slows their short loops.
  TweenMotion motion() const override { return TweenMotion::Colour; }
  void apply(float p) override {
    Color& c = sprite_.color;
    switch (mode_) {
      case Mode::Whole:
        c = {mix(from_.r, to_.r - from_.r, to_.r, p), mix(from_.g, to_.g - from_.g, to_.g, p),
             mix(from_.b, to_.b - from_.b, to_.b, p), mix(from_.a, to_.a - from_.a, to_.a, p)};
        break;
      case Mode::Alpha:
        c.a = mix(from_.a, to_.a - from_.a, to_.a, p);
        break;
      case Mode::Blend: {
        // Adds only what changed since the last update, so other tints stay in the sum.
        const Color now{(to_.r - from_.r) * p, (to_.g - from_.g) * p, (to_.b - from_.b) * p, (to_.a - from_.a) * p};
        // Two blends started together from red 0.5, one to 0.8 and one to 0.4, add 0.3 and -0.1
        // and end near 0.7, at neither target.
        c.r += now.r - applied_.r;
        c.g += now.g - applied_.g;
        c.b += now.b - applied_.b;
        c.a += now.a - applied_.a;
        // Remembers the share already in the sprite. For a total change of 0.4, p = 0.5 adds 0.2
        // and p = 0.75 adds only 0.1 more; when a loop restarts, the difference turns negative and
        // takes the share back out.
        applied_ = now;
        break;
      }
    }
  }

 private:
  SpriteRenderer& sprite_;
  Color to_, from_;
  Color applied_{0, 0, 0, 0};
  Mode mode_;
};

class FillAction final : public TweenAction {
 public:
  FillAction(Image& image, float to) : image_(image), to_(to) {}
  void begin() override { from_ = image_.fillAmount; }
  // The clamp holds back curves that overshoot: from 0.2 to 1, p = 1.1 would give 1.08 and is
  // written as 1.
  void apply(float p) override { image_.fillAmount = std::clamp(mix(from_, to_ - from_, to_, p), 0.0f, 1.0f); }

 private:
  Image& image_;
  float to_, from_ = 0;
};

// Registers the tween under the game object, not the Transform, which is why kill() for a
// Transform looks up its object first.
TweenHandle onObject(Transform& t, TransformAction::Settings s, float duration) {
  GameObject& o = t.gameObject();
  return tween::manager().add(o, std::make_unique<TransformAction>(o, s), duration);
}

// Values in `to` for the other two axes are placeholders; apply() and amplitude() skip axes that
// are not switched on.
TransformAction::Settings only(Prop prop, Vec3 to, int axisIndex, bool snapping) {
  TransformAction::Settings s{.prop = prop, .to = to, .axes = {false, false, false}, .snapping = snapping};
  s.axes[axisIndex] = true;
  return s;
}

// A count of zero would otherwise pass as "no hop" and quietly turn the jump into a straight move.
void checkJumps(int numJumps, const char* what) {
  if (numJumps < 1) throw std::invalid_argument(std::string(what) + " needs at least one jump, got " + std::to_string(numJumps));
}

}  // namespace

namespace tween {

// Looks the engine up on each call and keeps no pointer, so it follows an engine restart. The two
// messages separate a missing engine from one without a tween system.
TweenManager& manager() {
  Engine* engine = Engine::tryGet();
  TweenSystem* system = engine ? engine->system<TweenSystem>() : nullptr;
  if (!system)
    throw std::logic_error(engine ? "no tween system is running: this engine was made without systems "
                                    "(add one with engine.addSystem(std::make_unique<TweenSystem>(engine)))"
                                  : "no engine is running, so tweens cannot start");
  return system->manager();
}

TweenHandle move(Transform& t, Vec3 to, float duration, bool snapping) {
  return onObject(t, {.prop = Prop::Position, .to = to, .snapping = snapping}, duration);
}

TweenHandle moveX(Transform& t, float x, float duration, bool snapping) {
  return onObject(t, only(Prop::Position, {x, 0, 0}, 0, snapping), duration);
}

TweenHandle moveY(Transform& t, float y, float duration, bool snapping) {
  return onObject(t, only(Prop::Position, {0, y, 0}, 1, snapping), duration);
}

TweenHandle localMove(Transform& t, Vec3 to, float duration, bool snapping) {
  return onObject(t, {.prop = Prop::LocalPosition, .to = to, .snapping = snapping}, duration);
}

TweenHandle localMoveX(Transform& t, float x, float duration, bool snapping) {
  return onObject(t, only(Prop::LocalPosition, {x, 0, 0}, 0, snapping), duration);
}

TweenHandle jump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration, bool snapping) {
  checkJumps(numJumps, "jump");
  return onObject(t, {.prop = Prop::Position, .to = to, .snapping = snapping, .jumpPower = jumpPower, .jumps = numJumps},
                  duration);
}

TweenHandle rotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
  return onObject(t, {.prop = Prop::Euler, .to = euler, .shortestRotation = mode == RotateMode::Shortest}, duration);
}

TweenHandle localRotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
  return onObject(t, {.prop = Prop::LocalEuler, .to = euler, .shortestRotation = mode == RotateMode::Shortest},
                  duration);
}

TweenHandle scale(Transform& t, Vec3 to, float duration) {
  return onObject(t, {.prop = Prop::LocalScale, .to = to}, duration);
}

TweenHandle scale(Transform& t, float uniform, float duration) { return scale(t, {uniform, uniform, uniform}, duration); }

TweenHandle anchorPos(RectTransform& r, Vec2 to, float duration, bool snapping) {
  return manager().add(r, std::make_unique<AnchorAction>(r, to, false, 0.0f, 0, snapping), duration);
}

TweenHandle anchorPosX(RectTransform& r, float x, float duration, bool snapping) {
  // The 0 for y is not read, because xOnly_ is set.
  return manager().add(r, std::make_unique<AnchorAction>(r, Vec2{x, 0}, true, 0.0f, 0, snapping), duration);
}

TweenHandle jumpAnchorPos(RectTransform& r, Vec2 to, float jumpPower, int numJumps, float duration, bool snapping) {
  checkJumps(numJumps, "jumpAnchorPos");
  return manager().add(r, std::make_unique<AnchorAction>(r, to, false, jumpPower, numJumps, snapping), duration);
}

TweenHandle color(SpriteRenderer& s, Color to, float duration) {
  return manager().add(s, std::make_unique<ColorAction>(s, to, ColorAction::Mode::Whole), duration);
}

TweenHandle blendableColor(SpriteRenderer& s, Color to, float duration) {
  // The action copies the sprite's colour right here, so a delay set afterwards does not change
  // how much this tween adds.
  return manager().add(s, std::make_unique<ColorAction>(s, to, ColorAction::Mode::Blend), duration);
}

TweenHandle fade(SpriteRenderer& s, float alpha, float duration) {
  // Only the alpha of this colour is used; the zeros do not darken the sprite.
  return manager().add(s, std::make_unique<ColorAction>(s, Color{0, 0, 0, alpha}, ColorAction::Mode::Alpha), duration);
}

TweenHandle fillAmount(Image& i, float to, float duration) {
  return manager().add(i, std::make_unique<FillAction>(i, to), duration);
}

// Finds only tweens registered under the object itself, such as moves and scales; a fade on its
// sprite renderer is found through that component. Unlike kill() on a handle, these calls throw
// when no tween system is running.
int kill(GameObject& object, bool complete) { return manager().kill(object, complete); }
int kill(Transform& t, bool complete) { return manager().kill(t.gameObject(), complete); }
int kill(Component& c, bool complete) { return manager().kill(c, complete); }
bool isTweening(const GameObject& object) { return manager().isTweening(object); }
bool isTweening(const Component& c) { return manager().isTweening(c); }

}  // namespace tween
}  // namespace sg
