// tool_drag.h — the draggable tools a child picks up, moves over the vehicle and lets go.
// ToolDrag has one target and a hint hand; ToolDrag1 has a list of targets that flash while
// it is held. A tool does not know what it touches: contact rules on it do the work, and the
// stations lock it by clearing AllowToDrag.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/touch_area.h"
#include "engine/reflect/asset_ref.h"
#include "engine/tween/tween_handle.h"

namespace sg {

class Camera;
class ParticleSystem;
class WorkTheItems;

// The steps both tools share, in the order a press, drag and release run them. A tool that
// carries a WorkTheItems is, after a tap, held by it instead of the finger until it lets go.
class DraggableTool : public Component, public TouchTurn {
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

  // Press steps 1 to 10 with the grab point at world point `grab`: the tool is held.
  void pickUp(Vec3 grab);
  // Drag step 2 for the grab point at world point `w`.
  void holdAt(Vec3 w);
  // The release steps: back home (when usable) with its effects off; no longer held.
  void letGo();
  // Between a pick-up and its let-go, by a finger or by its WorkTheItems.
  bool held() const { return held_; }

  // Only a usable tool is the one to touch where touch areas overlap.
  bool isTouchTurn() const override { return AllowToDrag; }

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
  WorkTheItems* worker() const;

  mutable Ref<Camera> camera_;  // the main camera of the current drag
  TweenHandle slide_;
  bool held_ = false;
  bool pressAccepted_ = false;  // the finger's current press picked the tool up
  bool pressWhileWorking_ = false;  // ...and took it from its WorkTheItems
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
