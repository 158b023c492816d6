/*
 * Moves a tool with the finger: a press picks it up, a drag carries it, and a release puts it back
 * or, after a tap, leaves it to the WorkTheItems on the same object. pickUp and letGo are
 * counterparts: layer, animation, particles, loop sound, splash and rotation set by the first are
 * turned back by the second. ToolDrag and ToolDrag1 add their hints through the hooks these two
 * call. AllowToDrag gates press and drag, and on release decides whether the tool goes home.
 */
#include "game/tools/tool_drag.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/tools/work_the_items.h"

namespace sg {

SG_REFLECT(DraggableTool) {
  t.field("pos", &DraggableTool::pos);
  t.field("OffSet", &DraggableTool::OffSet);
  t.field("screenPoint", &DraggableTool::screenPoint);
  t.field("AllowToDrag", &DraggableTool::AllowToDrag);
  t.field("Splash", &DraggableTool::Splash);
  t.field("REqPArticle", &DraggableTool::REqPArticle);
  t.field("ToolSound", &DraggableTool::ToolSound);
  t.field("Targeted_Rotation", &DraggableTool::Targeted_Rotation);
  t.property<bool>("held", [](const DraggableTool& d) { return d.held(); });
}

SG_REFLECT(ToolDrag) {
  t.base<DraggableTool>();
  t.field("otherTarget", &ToolDrag::otherTarget);
  t.field("Indication", &ToolDrag::Indication);
}

SG_REFLECT(ToolDrag1) {
  t.base<DraggableTool>();
  t.field("otherTarget", &ToolDrag1::otherTarget);
}

Vec3 DraggableTool::pointerWorld() const {
  // Asked once a press, not every frame of the drag.
  Camera* camera = camera_.get();
  // The cached camera is also replaced when it has been switched off since the press.
  if (!camera || !camera->isActiveAndEnabled()) camera_.reset(camera = Camera::main());
  if (!camera) throw std::runtime_error("no main camera to turn the finger into a world point");
  Vec2 p = Input::current().pointerPosition();
  return camera->screenToWorld({p.x, p.y, screenPoint.z});
}

void DraggableTool::setRendererLayers(const char* layer) {
  for (SpriteRenderer* r : gameObject().getComponentsInChildren<SpriteRenderer>()) r->sortingLayerName = layer;
}

void DraggableTool::setOwnAnimation(bool on) {
  if (auto* animation = gameObject().getComponent<Animation>()) animation->setEnabled(on);
}

// The rest position is read before the shift, so the tool ends where it stood; the tween is kept
// in slide_ for pickUp to end early.
void DraggableTool::slideIn(float dx, float seconds) {
  Vec3 rest = transform().position();
  transform().setPosition({rest.x + dx, rest.y, 0});
  slide_ = tween::moveX(transform(), rest.x, seconds);
}

WorkTheItems* DraggableTool::worker() const { return gameObject().getComponent<WorkTheItems>(); }

void DraggableTool::pickUp(Vec3 grab) {
  // The slide has to be over before pos is read: pos is the home letGo returns to, and a point
  // halfway along the slide would stick.
  if (slide_.isActive()) slide_.kill(true);
  held_ = true;
  pos = transform().position();
  OffSet = transform().position() - grab;
  setRendererLayers(kDragLayer);
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.buttonClick);
  setOwnAnimation(animatesWhileHeld());
  pointHint();
  if (auto* particles = REqPArticle.get()) particles->play();
  if (!ToolSound.empty()) sound.PlayLoop(ToolSound);
  pressAfterSound();
  if (auto* splash = Splash.get()) splash->setActive(true);
  tween::rotate(transform(), Targeted_Rotation, kTurnSeconds, RotateMode::Shortest);
}

void DraggableTool::holdAt(Vec3 w) {
  // The end that works (the spray's landing, the sponge's face) goes where the finger is, so
  // rubbing a spot under the finger works it; a tool without one keeps where it was grabbed.
  WorkTheItems* work = worker();
  GameObject* end = work ? work->contact.get() : nullptr;
  // The end must be a child of the tool, otherwise moving the tool would not bring it to the
  // finger.
  if (end && end != &gameObject() && end->transform().isChildOf(transform())) {
    Vec3 at = transform().position(), tip = end->transform().position();
    // With the tool at (2, 3), its end at (3, 5) and the finger at (10, 10), the tool goes to (9,
    // 8), which puts the end on the finger.
    transform().setPosition({at.x + w.x - tip.x, at.y + w.y - tip.y, 0});
    return;
  }
  // A tool at (5, 2) grabbed at (4, 1) has OffSet (1, 1); with the finger at (6, 3) it stands at
  // (7, 4).
  transform().setPosition({w.x + OffSet.x, w.y + OffSet.y, 0});
}

void DraggableTool::letGo() {
  held_ = false;
  // If dragging was disallowed during the hold, the tool stays where it is and afterPutBack is
  // skipped, but sound, particles, splash, layer and rotation are still turned back.
  if (AllowToDrag) {
    setOwnAnimation(!animatesWhileHeld());
    transform().setPosition(pos);
    afterPutBack();
  }
  if (!ToolSound.empty()) SoundManager::current().StopLoop();
  if (auto* particles = REqPArticle.get()) particles->stop();
  setRendererLayers(kRestLayer);
  if (auto* splash = Splash.get()) splash->setActive(false);
  tween::rotate(transform(), {0, 0, 0}, kTurnSeconds, RotateMode::Shortest);
}

void DraggableTool::onPointerDown() {
  // Cleared before the AllowToDrag test, so a refused press leaves no flags of an earlier one for
  // onPointerUp to read.
  pressAccepted_ = pressWhileWorking_ = false;
  if (!AllowToDrag) return;
  pressAccepted_ = true;
  camera_.reset();
  WorkTheItems* w = worker();
  if (w && w->working()) {
    // The finger takes the working tool over where it is; its home stays where it was.
    pressWhileWorking_ = true;
    w->yieldToFinger();
    OffSet = transform().position() - pointerWorld();
    return;
  }
  pickUp(pointerWorld());
}

void DraggableTool::onPointerDrag() {
  if (!AllowToDrag) return;
  holdAt(pointerWorld());
}

void DraggableTool::onPointerUp() {
  // A tap that picked the tool up hands it to its worker, which carries it over the items; a
  // tap on a tool already at work sends it home.
  bool tap = Input::current().gesture().kind() == GestureKind::Tap;
  // When startWorking accepts, letGo is skipped: the tool stays held, with its sound and layer as
  // pickUp set them and pos still naming its home. A missing, disabled or refusing worker falls
  // through to a normal release.
  if (tap && pressAccepted_ && !pressWhileWorking_ && AllowToDrag)
    if (WorkTheItems* w = worker(); w && w->isActiveAndEnabled() && w->startWorking()) return;
  letGo();
}

void DraggableTool::onDisable() {
  held_ = false;  // a deactivated tool receives no release
  // The scene may already be ending with its sound service; nothing to silence then.
  if (!ToolSound.empty() && SoundManager::instance) SoundManager::instance->StopLoop();
}

void ToolDrag::update() {
  GameObject* hand = Indication.get();
  if (!hand) return;
  // The hand is shown just while the tool may be dragged; until pointHint sets pointing_, it
  // follows the tool.
  if (hand->activeSelf() != AllowToDrag) hand->setActive(AllowToDrag);
  if (!pointing_) hand->transform().setPosition(transform().position());
}

void ToolDrag::onDisable() {
  DraggableTool::onDisable();
  pointing_ = false;
  // update no longer runs on a disabled component, so the hand has to be hidden here.
  if (GameObject* hand = Indication.get(); hand && hand->activeSelf()) hand->setActive(false);
}

void ToolDrag::pointHint() {
  pointing_ = true;
  if (auto* hand = Indication.get()) {
    // Without an otherTarget the hand goes to the world origin.
    Vec3 target = otherTarget ? otherTarget->transform().position() : Vec3{};
    hand->transform().setPosition({target.x, target.y, 0});
  }
}

void ToolDrag::afterPutBack() {
  pointing_ = false;
  if (auto* hand = Indication.get()) hand->transform().setPosition(transform().position());
}

void ToolDrag1::pressAfterSound() {
  // Empty spots and spots without a sprite are passed over. The flash loops, so it needs the kill
  // in afterPutBack to end.
  for (auto& spot : otherTarget)
    if (auto* sprite = spot ? spot->getComponent<SpriteRenderer>() : nullptr)
      tween::blendableColor(*sprite, {0, 1, 1, 1}, kFlashSeconds).setLoops(-1);
}

void ToolDrag1::afterPutBack() {
  for (auto& spot : otherTarget)
    if (auto* sprite = spot ? spot->getComponent<SpriteRenderer>() : nullptr) {
      // The flash is killed first, so that it does not work against the tween that brings the
      // colour back to white from wherever the flash had got to.
      tween::kill(*sprite, false);
      tween::color(*sprite, {1, 1, 1, 1}, kResetSeconds);
    }
}

}  // namespace sg
