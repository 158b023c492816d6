// synth.h — the building blocks every clip is made of: oscillators, envelopes, filters, noise, reverb
// and the buffer chores (mixing, fades, loop seams, levels). Nothing here knows about a particular clip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg::synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

std::size_t frames(double seconds);  // rounded to the nearest sample
double midi_hz(double note);         // 69 is A4 at 440 Hz
double db_to_gain(double db);

// xorshift64*: our own generator, so a seed gives the same clip with any standard library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  std::uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi);
  double bipolar();  // [-1, 1)

 private:
  std::uint64_t state_;
};

// Pink noise (Paul Kellet's filter): softer than white, closer to real air and water.
class PinkNoise {
 public:
  explicit PinkNoise(std::uint64_t seed) : rng_(seed) {}
  double next();

 private:
  Rng rng_;
  std::array<double, 7> b_{};
};

// A slow random wobble in [-1, 1]: fresh random targets `rate` times a second, joined smoothly.
class Wander {
 public:
  Wander(std::uint64_t seed, double rate);
  double next();

 private:
  Rng rng_;
  double step_;
  double pos_ = 0;
  double from_, to_;
};

enum class Wave { Sine, Triangle, Saw, Square };

// Phase-accumulating oscillator; saw and square are polyBLEP-smoothed so high notes don't alias.
class Osc {
 public:
  explicit Osc(Wave wave, double phase = 0) : wave_(wave), phase_(phase) {}
  double next(double hz);

 private:
  Wave wave_;
  double phase_;
};

// Attack and release are smooth curves, so notes never start or stop with a click.
struct Adsr {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.2;
  double at(double t, double held) const;  // held: how long the note is held before its release
  double length(double held) const { return held + release; }
};

// A struck sound: a short smooth rise, then exponential decay with time constant `decay`.
double strike(double t, double attack, double decay);

// One-pole low-pass; the high-pass is the input minus the low-pass.
class OnePole {
 public:
  void set(double hz);
  double lowpass(double x);
  double highpass(double x) { return x - lowpass(x); }

 private:
  double a_ = 1, z_ = 0;
};

// State-variable filter (Simper's trapezoidal form): stays stable when its cutoff moves every sample.
class Svf {
 public:
  struct Out {
    double low, band, high;
  };
  void set(double hz, double q);
  Out process(double x);

 private:
  double g_ = 0, k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// Two-pole resonator with unity gain at DC, as in formant synthesisers: a chain of them shapes a vowel.
class Resonator {
 public:
  void set(double hz, double bandwidth);
  double process(double x);

 private:
  double a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// A small Schroeder/Moorer room: parallel damped combs into series all-passes. `spread` offsets the
// delay lengths so left and right channels decorrelate.
class Reverb {
 public:
  Reverb(double room, double damping, int spread = 0);
  double process(double x);

 private:
  struct Comb {
    std::vector<double> line;
    std::size_t pos = 0;
    double store = 0;
  };
  struct AllPass {
    std::vector<double> line;
    std::size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allpasses_;
  double feedback_, damping_;
};

// Buffer chores.
void mix(Mono& dst, const Mono& src, std::size_t at, double gain = 1.0);  // grows dst as needed
void add_sample(Mono& dst, std::size_t at, double value);                 // grows dst as needed
void fade(Mono& buf, double in_seconds, double out_seconds);              // raised-cosine ends
void remove_dc(Mono& buf);
float peak(const Mono& buf);
void scale(Mono& buf, double gain);
void normalise(Mono& buf, double peak_dbfs);

// Loop seams. fold_tail adds everything rendered past loop_frames back onto the start: exact for
// anything scheduled periodically, such as notes, putts and their ring-out. crossfade_loop blends
// the extra frames past loop_frames over the start (equal power), for free-running noise.
void fold_tail(Mono& buf, std::size_t loop_frames);
void crossfade_loop(Mono& buf, std::size_t loop_frames);

}  // namespace sg::synth
