// scene_controller.h — the task progression on screen: shows the task number and the sticker
// the cursor points at (a child of a group), and moves the cursor on when a task is done. The
// counter and the cursor live in GameManager, so they last for the run but are never saved.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/menus/all_object_container.h"

namespace sg {

class SceneController : public Component {
 public:
  std::vector<AllObjectContainer> SelectedContainer;
  Ref<GameObject> NextBtn;
  Ref<Text> LevelNumber_text;

  // The stored marker of a finished task: "VideoAd" and the task number.
  static std::string markerKey(int task) { return "VideoAd" + std::to_string(task); }

  void awake() override;

  void CallingForSelection();
};

}  // namespace sg
