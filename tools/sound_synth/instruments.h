// instruments.h — playable voices built on synth.h: bells, marimba, plucked string, pad, bass, drums
// and a formant singing voice. Each call renders one note into a buffer at a start time in seconds.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound_synth/synth.h"

namespace sg::synth {

// `gain` is roughly the note's peak; notes ring out on their own, so none of these take a length.
void bell(Mono& out, double at, double hz, double gain, double ring = 1.0);
void marimba(Mono& out, double at, double hz, double gain);
void pluck(Mono& out, double at, double hz, double gain, double brightness_hz, std::uint64_t seed);
void kick(Mono& out, double at, double gain);
void shaker(Mono& out, double at, double gain, std::uint64_t seed);
void clap(Mono& out, double at, double gain, std::uint64_t seed);

// Sustained voices: held for `held` seconds, then released.
void pad(Mono& out, double at, double hz, double gain, double held, double detune_cents, std::uint64_t seed);
void bass(Mono& out, double at, double hz, double gain, double held);

// Formant frequencies in Hz, pitched for a child's voice.
struct Vowel {
  double f1, f2, f3;
};
namespace vowels {
inline constexpr Vowel y{280, 3000, 3700};
inline constexpr Vowel ee{320, 2800, 3600};
inline constexpr Vowel eh{620, 2300, 3200};
inline constexpr Vowel ae{880, 2050, 3100};
inline constexpr Vowel ah{950, 1450, 3000};
inline constexpr Vowel oo{380, 1000, 2800};
inline constexpr Vowel w{300, 720, 2600};
inline constexpr Vowel r{480, 1350, 1850};
}  // namespace vowels

// A keyframe of a sung phrase; formants, pitch, level and breath glide linearly to the next one.
// breath 0 is fully voiced, 1 is a whispered "h".
struct VoiceKey {
  double t;
  Vowel vowel;
  double pitch_hz;
  double level;
  double breath = 0;
};

struct VoiceStyle {
  double formant_scale = 1.0;  // >1 sounds younger and smaller
  double vibrato = 0.012;      // depth as a fraction of pitch
  std::uint64_t seed = 1;
};

// Sings the phrase (keys in time order, first at t = 0) with its loudest moment at `gain`.
void sing(Mono& out, double at, const std::vector<VoiceKey>& keys, const VoiceStyle& style, double gain);

}  // namespace sg::synth
