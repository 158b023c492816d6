// easing.h — the easing curves tweens and animation tracks shape their progress with. Every
// curve maps 0 to 0 and 1 to 1 exactly, so a tween always lands on its end value; back and
// elastic overshoot in between. A caller that names no easing gets kDefaultEase (out-quad).
#pragma once

#include <optional>
#include <string_view>

namespace sg {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to [0, 1].
float ease(Ease curve, float t);

// "OutQuad", "InOutSine", "Linear"...: the enumerator's own name, for content files.
std::optional<Ease> easeFromName(std::string_view name);
std::string_view easeName(Ease curve);

}  // namespace sg
