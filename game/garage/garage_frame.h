// garage_frame.h — one frame of the garage's wall: the photo of its vehicle once the child has
// finished it (or, if the disk kept no photo, the vehicle itself), and until then a friendly
// dark silhouette with a sparkle that says "make me shine".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace sg {

class GarageFrame : public Component {
 public:
  std::string vehicle;           // the vehicle's name
  Ref<SpriteRenderer> photo;     // shows the saved photo
  Ref<GameObject> likeness;      // the vehicle's pictures: tinted as a silhouette, or plain
  Ref<GameObject> sparkle;       // shown on a silhouette

  void start() override { Show(); }
  // Reads the store and the album again.
  void Show();
  bool finished() const { return finished_; }
  bool hasPhoto() const { return hasPhoto_; }

 private:
  bool finished_ = false;
  bool hasPhoto_ = false;
};

}  // namespace sg
