// telling.h — the sounds that tell the child something also show and buzz, so a child who
// cannot hear (or plays with the sound switched off) misses nothing. Each caller shows its
// own sight at the moment of its sound (the celebration's burst, the star lighting, the coin
// rising into the count, the finish button) and calls tell(), which gives the short buzz where
// the device has one and says so in the log. Nothing here depends on the sound switches.
#pragma once

namespace sg {

enum class Telling { StageDone, Coin, Finish };

// How long each buzz is, in milliseconds: short, and the finish a little longer.
inline constexpr int kTellingBuzzMs[] = {60, 30, 120};

void tell(Telling what);

}  // namespace sg
