// photo_booth.h — the photo at the end of the polish: the shining vehicle poses, a flash and
// a shutter, and its photo (the vehicle with its stickers on a small backdrop, nothing else of
// the scene) is saved to the album and slides as a print into the album icon. A photo the disk
// refuses is logged and skipped; the vehicle still counts as finished and the round goes on.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sg {

class PhotoBooth : public Component {
 public:
  static constexpr float kPrintShowSeconds = 0.8f;
  static constexpr float kPrintFlySeconds = 0.6f;

  Ref<GameObject> backdrop;  // a world sprite, inactive: behind the vehicle while the photo is taken
  Ref<GameObject> flash;     // a world sprite over the whole view, at alpha 0
  Ref<GameObject> print;     // the print's frame, inactive; its child "Photo" shows the photo
  Ref<GameObject> album;     // what the print flies into
  float margin = 0.45f;      // world units of backdrop round the vehicle

  // Photographs `vehicle` (an object named after its vehicle) now.
  void TakePhoto(GameObject& vehicle);
  // The last photo taken: its vehicle, and whether its file was written.
  const std::string& lastVehicle() const { return lastVehicle_; }
  bool lastSaved() const { return lastSaved_; }

 private:
  void showPrint(const std::string& name);
  std::string lastVehicle_;
  bool lastSaved_ = false;
};

}  // namespace sg
