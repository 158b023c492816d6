// motion_census_system.cpp — while a motion census runs, looks at every drawn sprite and
// picture once a frame and counts its flashes: its brightness (alpha times luminance, 0 when
// not drawn) turning from rising to falling or back by at least kFlashStep. Two turns are one
// flash; the most turns in any one second of real time give its flashes a second.
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/system_registry.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"

namespace sg {

namespace {

constexpr float kFlashStep = 0.1f;

float brightness(const Color& c, bool drawn) {
  if (!drawn) return 0;
  return c.a * (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b);
}

}  // namespace

class MotionCensusSystem final : public EngineSystem {
 public:
  explicit MotionCensusSystem(Engine&) {}

  void afterUpdate() override {
    if (!MotionCensus::running() || generation_ != MotionCensus::generation()) {
      watched_.clear();
      generation_ = MotionCensus::generation();
      if (!MotionCensus::running()) return;
    }
    const double now = Time::current().realTime;
    World& world = Engine::get().world();
    world.forEachOf<SpriteRenderer>([&](SpriteRenderer& s) {
      look(&s, brightness(s.color, s.isActiveAndEnabled()), now);
    });
    world.forEachOf<Image>([&](Image& i) { look(&i, brightness(i.color, i.isActiveAndEnabled()), now); });
  }

 private:
  struct Watch {
    float extreme = 0;
    int direction = 0;  // +1 rising, -1 falling, 0 not yet known
    std::deque<double> turns;
  };

  void look(const Component* c, float b, double now) {
    Watch& w = watched_[c];
    if (w.direction == 0) {
      if (b - w.extreme >= kFlashStep) w.direction = 1;
      else if (w.extreme - b >= kFlashStep) w.direction = -1;
      else return;
      w.extreme = b;
      return;
    }
    if ((w.direction > 0 && b > w.extreme) || (w.direction < 0 && b < w.extreme)) {
      w.extreme = b;
      return;
    }
    if (std::abs(b - w.extreme) < kFlashStep) return;
    w.direction = -w.direction;
    w.extreme = b;
    w.turns.push_back(now);
    while (!w.turns.empty() && now - w.turns.front() >= 1.0) w.turns.pop_front();
    MotionCensus::noteFlashes(static_cast<float>(w.turns.size()) / 2.0f, c->gameObject().path());
  }

  std::unordered_map<const Component*, Watch> watched_;
  int generation_ = 0;
};

// After the frame's tweens, clips and particles (which run in after-update at lower orders).
SG_ENGINE_SYSTEM(MotionCensusSystem, 480);

}  // namespace sg
