/*
 * Refuses a missing target or a negative interval up front, then tells the frame loop which frames
 * to draw.
 */
#include "engine/render/on_demand_video_device.h"

#include <stdexcept>
#include <string>

namespace sg {

OnDemandVideoDevice::OnDemandVideoDevice(std::unique_ptr<VideoDevice> target, int drawEvery)
    : target_(std::move(target)), drawEvery_(drawEvery) {
  if (!target_) throw std::invalid_argument("an on-demand video device needs a target to draw into");
  if (drawEvery_ < 0)
    throw std::invalid_argument("draw every " + std::to_string(drawEvery_) + " frames: the count must be 0 or more");
}

// With 3, frames 0, 3 and 6 draw; the first test also keeps 0 out of the modulo.
bool OnDemandVideoDevice::drawsFrame(long frame) const { return drawEvery_ > 0 && frame % drawEvery_ == 0; }

}  // namespace sg
