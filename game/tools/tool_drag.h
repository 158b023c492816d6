// tool_drag.h — the draggable tools a child picks up, moves over the vehicle and lets go.
// ToolDrag has one target and a hint hand; ToolDrag1 has a list of targets that flash while
// it is held. A tool does not know what it touches: contact rules on it do the work, and the
// stations lock it by clearing AllowToDrag.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"
#include "engine/tween/tween_handle.h"

namespace sg {

class Camera;
class ParticleSystem;

// The steps both tools share, in the order a press, drag and release run them.
class DraggableTool : public Component {
 public:
  static constexpr const char* kDragLayer = "Drag_Layer";
  static constexpr const char* kRestLayer = "Default";
  static constexpr float kTurnSeconds = 0.5f;

  Vec3 pos;
  Vec3 OffSet;
  Vec3 screenPoint;
  bool AllowToDrag = true;
  Ref<GameObject> Splash;
  Ref<ParticleSystem> REqPArticle;
  AssetRef<AudioClip> ToolSound;
  Vec3 Targeted_Rotation;

  void onPointerDown() override;
  void onPointerDrag() override;
  void onPointerUp() override;
  void onDisable() override;

  // The stations bring a tool in for its stage: placed `dx` units to the side of where it
  // rests, it moves back there over `seconds`. A press during the slide first puts the tool
  // at its resting place, so the rest position it captures is the right one.
  void slideIn(float dx, float seconds);

 protected:
  // Whether the tool's own animation plays while it is held (else while it rests).
  virtual bool animatesWhileHeld() const = 0;
  // Press step 6: the hint hand.
  virtual void pointHint() {}
  // Between press steps 8 and 9.
  virtual void pressAfterSound() {}
  // Release step 1, after the put-back.
  virtual void afterPutBack() = 0;

  void setOwnAnimation(bool on);
  Vec3 pointerWorld() const;
  void setRendererLayers(const char* layer);

 private:
  mutable Ref<Camera> camera_;  // the main camera of the current drag
  TweenHandle slide_;
};

class ToolDrag : public DraggableTool {
 public:
  Ref<GameObject> otherTarget;
  Ref<GameObject> Indication;

  // The hint hand shows while the tool is out and can be picked up: on the tool while it
  // rests (it comes along as the tool slides in), on the target while it is held.
  void update() override;
  void onDisable() override;

 protected:
  bool animatesWhileHeld() const override { return true; }
  void pointHint() override;
  void afterPutBack() override;

 private:
  bool pointing_ = false;
};

class ToolDrag1 : public DraggableTool {
 public:
  static constexpr float kFlashSeconds = 0.2f;
  static constexpr float kResetSeconds = 0.5f;

  std::vector<Ref<GameObject>> otherTarget;

 protected:
  bool animatesWhileHeld() const override { return false; }
  void pressAfterSound() override;
  void afterPutBack() override;
};

}  // namespace sg
