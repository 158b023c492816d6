// transform.h — the pose and place in the tree of one scene object. The transform owns its
// children (through their objects); the local pose is the truth, world values derive from it.
// Rotation is Euler degrees; the world maths is 2D (z rotation, x/y scale), as the game is.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sg {

class GameObject;

// A 2D affine map: world = m * local.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D inverse() const;
  static Affine2D fromPose(Vec2 position, float rotationDeg, Vec2 scale);
};

class Transform {
 public:
  explicit Transform(GameObject& owner);
  ~Transform();  // out of line: children are GameObjects, complete only in the .cpp
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Vec3 localEulerAngles() const { return localEuler_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEulerAngles(Vec3 e);
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setEulerAngles(Vec3 world);

  Affine2D localToWorld() const;
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

  Transform* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  // Checked: a bad index is an exception the engine logs, never a wild read.
  Transform& child(std::size_t index) const;
  // A direct child by name, or a path of names ("Body/Wheel"); null when missing.
  Transform* find(std::string_view path) const;
  std::size_t siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;

  // Moves this object under `newParent` (null: to the scene's roots). With
  // keepWorldPosition the object stays where it is on screen.
  void setParent(Transform* newParent, bool keepWorldPosition = true);

  // Changes to the pose bump this counter so that systems (physics) notice code moves.
  unsigned poseVersion() const { return poseVersion_; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class World;
  void touch();

  GameObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  unsigned poseVersion_ = 0;
};

}  // namespace sg
