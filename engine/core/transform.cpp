/*
 * Computes world poses on demand by walking up the parents, and moves objects between owners when
 * they are reparented. Position and scale in the plane go through 2D affine matrices, while z
 * simply adds up along the chain. Pose setters end in touch(), which raises the version of the
 * whole subtree because descendants' world poses depend on it. Reparenting changes ownership
 * first, then the pose, and reports activation last.
 */
#include "engine/core/transform.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"

namespace sg {

// The right-hand transform applies first, so parent * local takes a local point to the parent's
// space and onwards.
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
          a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis has no inverse; a default Affine2D is returned instead of dividing
  // by zero.
  if (det == 0) return {};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

Affine2D Affine2D::fromPose(Vec2 p, float rotationDeg, Vec2 s) {
  float r = rotationDeg * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  // Scales, then rotates, then translates. With 90 degrees and scale (2, 1), the local point (1,
  // 0) lands about (0, 2) from p.
  return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

Transform::Transform(GameObject& owner) : owner_(owner) {}
Transform::~Transform() = default;

void Transform::touch() {
  ++poseVersion_;
  for (auto& child : children_) child->transform_.touch();
}

void Transform::setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
void Transform::setLocalEulerAngles(Vec3 e) { localEuler_ = e; touch(); }
void Transform::setLocalScale(Vec3 s) { localScale_ = s; touch(); }

Affine2D Transform::localToWorld() const {
  Affine2D local = Affine2D::fromPose(localPosition_.xy(), localEuler_.z, localScale_.xy());
  return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  Vec2 p = parent_->localToWorld().apply(localPosition_.xy());
  // The matrix covers x and y alone, so z is summed separately and ignores rotation and scale.
  return {p.x, p.y, parent_->position().z + localPosition_.z};
}

Vec3 Transform::eulerAngles() const {
  // Angles add per axis, which does not account for mirroring by a negative parent scale.
  return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 world) {
  if (!parent_) return setLocalPosition(world);
  // Undoes the parent's transform: under an unrotated parent at (10, 0) with scale 2, world (14,
  // 6) becomes local (2, 3).
  Vec2 p = parent_->localToWorld().inverse().apply(world.xy());
  setLocalPosition({p.x, p.y, world.z - parent_->position().z});
}

void Transform::setEulerAngles(Vec3 world) {
  setLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world);
}

Transform& Transform::child(std::size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("child index " + std::to_string(index) + " out of range on " + owner_.path() +
                            " (" + std::to_string(children_.size()) + " children)");
  return children_[index]->transform_;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  // An empty path returns this transform. Names match exactly, one level per slash, and the first
  // match in child order wins.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& c : at->children_)
      if (c->name() == part) {
        next = &c->transform_;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

std::size_t Transform::siblingIndex() const {
  // With neither parent nor scene the own children stand in; the object is not among them, so the
  // result is 0.
  const auto& siblings = parent_ ? parent_->children_ : owner_.scene_ ? owner_.scene_->roots() : children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &owner_) return i;
  return 0;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself; setParent relies on that to
  // refuse self-parenting.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this))
    throw std::invalid_argument("cannot parent " + owner_.path() + " under its own descendant " +
                                newParent->owner_.path());
  // Read before detaching, because these values depend on the old parent chain.
  Vec3 worldPos = position(), worldEuler = eulerAngles(), worldScale = lossyScale();

  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->get() == &owner_) {
        // self owns the object between the two lists; erasing the entry without this move would
        // destroy it.
        self = std::move(*it);
        list.erase(it);
        return;
      }
  };
  Scene* scene = owner_.scene_;
  if (parent_) take(parent_->children_);
  else if (scene) take(scene->roots_);
  if (!self) throw std::logic_error("object " + owner_.path() + " is not owned by its parent or scene");

  parent_ = newParent;
  Scene* targetScene = newParent ? newParent->owner_.scene_ : scene;
  if (newParent) newParent->children_.push_back(std::move(self));
  else if (targetScene) targetScene->roots_.push_back(std::move(self));
  else throw std::logic_error("object " + owner_.path() + " has no scene to become a root of");
  // Descendants carry their own scene pointer, so the whole subtree must be updated.
  if (targetScene != scene) owner_.visit([&](GameObject& o) { o.scene_ = targetScene; });

  if (keepWorldPosition) {
    Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // A zero parent scale cannot be divided out, so the world value is kept as local. Otherwise
    // world scale 6 under parent scale 2 gives local 3.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    setEulerAngles(worldEuler);
    setPosition(worldPos);
  }
  // Needed even when the local pose is kept, since the new parent changes the world pose.
  touch();
  // Comes last because it may run callbacks, which should find the new parent and pose in place.
  owner_.refreshActiveInHierarchy(newParent ? newParent->owner_.activeInHierarchy() : true);
}

}  // namespace sg
