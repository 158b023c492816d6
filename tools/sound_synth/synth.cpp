// synth.cpp — oscillators, envelopes, filters, noise and reverb behind synth.h, plus the buffer chores.
// Preconditions that only a broken recipe can violate throw std::invalid_argument with the reason.
#include "tools/sound_synth/synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sg::synth {

// Works one sample at a time: oscillators, noise, filters and the reverb keep their phase or
// history between calls, so an instance serves a single stream and is stepped once per output
// sample. Envelopes are pure functions of time and can be evaluated in any order. The buffer
// functions then work on whole Mono vectors, adding voices, closing loops and setting levels.
std::size_t frames(double seconds) {
  // The negated test also rejects NaN, which a plain seconds < 0 would let through.
  if (!(seconds >= 0)) throw std::invalid_argument("duration " + std::to_string(seconds) + " s is negative");
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }

// ---- noise ----

Rng::Rng(std::uint64_t seed) {
  // splitmix64 spreads small seeds over the whole state and never leaves it at zero.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // Setting the low bit guarantees a nonzero state; the xorshift steps in next() would map zero to
  // zero for ever.
  state_ = (z ^ (z >> 31)) | 1;
}

std::uint64_t Rng::next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 2685821657736338717ull;
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is just below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
double Rng::bipolar() { return 2.0 * uniform() - 1.0; }

// One white sample drives six one-pole filters of different memory, and their sum tilts the
// spectrum towards the lows. b_[6] is a plain delay: it is summed before being overwritten, so it
// contributes the previous call's white sample.
double PinkNoise::next() {
  const double white = rng_.bipolar();
  b_[0] = 0.99886 * b_[0] + white * 0.0555179;
  b_[1] = 0.99332 * b_[1] + white * 0.0750759;
  b_[2] = 0.96900 * b_[2] + white * 0.1538520;
  b_[3] = 0.86650 * b_[3] + white * 0.3104856;
  b_[4] = 0.55000 * b_[4] + white * 0.5329522;
  b_[5] = -0.7616 * b_[5] - white * 0.0168980;
  const double pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362;
  b_[6] = white * 0.115926;
  return pink * 0.11;
}

Wander::Wander(std::uint64_t seed, double rate) : rng_(seed), step_(rate / kRate) {
  from_ = rng_.bipolar();
  to_ = rng_.bipolar();
}

double Wander::next() {
  const double v = from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(kPi * pos_));
  pos_ += step_;
  if (pos_ >= 1.0) {
    // Subtracting 1 keeps the overshoot, so the average rate stays true. The cosine ease is flat
    // at both ends, so the curve has no corner where targets change.
    pos_ -= 1.0;
    from_ = to_;
    to_ = rng_.bipolar();
  }
  return v;
}

// ---- oscillators ----

namespace {
// Polynomial band-limited step: rounds off the jump of a saw or square over one sample each side.
double poly_blep(double t, double dt) {
  // Just after the wrap the correction climbs from -1 to 0: with dt = 0.1, t = 0.05 gives 0.5 +
  // 0.5 - 0.25 - 1 = -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the wrap it climbs from 0 towards 1: t = 0.95 becomes -0.5 and gives 0.25.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

double Osc::next(double hz) {
  // Capping the step at half a cycle keeps the two correction zones from overlapping and makes one
  // subtraction enough to wrap the phase.
  const double dt = std::min(hz / kRate, 0.5);
  double v = 0;
  switch (wave_) {
    case Wave::Sine: v = std::sin(kTwoPi * phase_); break;
    case Wave::Triangle: v = 2.0 * std::fabs(2.0 * phase_ - 1.0) - 1.0; break;
    case Wave::Saw: v = 2.0 * phase_ - 1.0 - poly_blep(phase_, dt); break;
    case Wave::Square:
      // The square jumps up at phase 0 and down at 0.5; the half-cycle shift moves the second edge
      // to where poly_blep expects it.
      v = (phase_ < 0.5 ? 1.0 : -1.0) + poly_blep(phase_, dt) - poly_blep(std::fmod(phase_ + 0.5, 1.0), dt);
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

// ---- envelopes ----

namespace {
double rise(double x) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0)); }
}  // namespace

// The release scales the level reached at `held`, so a note let go during its attack fades from
// there without a jump. With the defaults and held = 1, t = 1.1 is halfway through the release:
// 0.7 * 0.125 = 0.0875.
double Adsr::at(double t, double held) const {
  auto before_release = [this](double u) {
    if (u < attack) return rise(u / attack);
    return sustain + (1.0 - sustain) * std::exp(-3.0 * (u - attack) / std::max(decay, 1e-6));
  };
  if (t < 0) return 0;
  if (t < held) return before_release(t);
  const double x = (t - held) / std::max(release, 1e-6);
  if (x >= 1.0) return 0;
  const double left = 1.0 - x;
  return before_release(held) * left * left * left;
}

// Falls to about 0.37 of the peak `decay` seconds after the attack and never quite reaches zero,
// so the caller decides where to stop. A zero attack skips the division.
double strike(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return rise(t / attack);
  return std::exp(-(t - attack) / decay);
}

// ---- filters ----

void OnePole::set(double hz) { a_ = 1.0 - std::exp(-kTwoPi * hz / kRate); }

// highpass() steps this same state, so calling both for one sample would advance the filter twice.
double OnePole::lowpass(double x) {
  z_ += a_ * (x - z_);
  return z_;
}

void Svf::set(double hz, double q) {
  // The clamp stays below half the sample rate, where the tangent would blow up.
  g_ = std::tan(kPi * std::clamp(hz, 1.0, 0.49 * kRate) / kRate);
  k_ = 1.0 / q;
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::process(double x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {v2, v1, x - k_ * v1 - v2};
}

void Resonator::set(double hz, double bandwidth) {
  const double r = std::exp(-kPi * bandwidth / kRate);
  c_ = -r * r;
  b_ = 2.0 * r * std::cos(kTwoPi * hz / kRate);
  // Makes a steady input come out unchanged: y = a_ * x + (b_ + c_) * y gives y = x.
  a_ = 1.0 - b_ - c_;
}

double Resonator::process(double x) {
  const double y = a_ * x + b_ * y1_ + c_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Room 0 to 1 maps to feedback 0.7 to 0.98; it must stay below 1 or the combs would never die
// away.
Reverb::Reverb(double room, double damping, int spread) : feedback_(0.7 + 0.28 * room), damping_(0.4 * damping) {
  // Freeverb's mutually prime delay lengths; the spread detunes the right channel's room.
  for (int n : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
    combs_.push_back({std::vector<double>(static_cast<std::size_t>(n + spread), 0.0)});
  for (int n : {556, 441, 341, 225})
    allpasses_.push_back({std::vector<double>(static_cast<std::size_t>(n + spread), 0.0)});
}

double Reverb::process(double x) {
  const double in = x * 0.03;
  double out = 0;
  for (Comb& c : combs_) {
    const double y = c.line[c.pos];
    // This low-pass sits inside the feedback loop, so high frequencies lose more on each lap than
    // low ones.
    c.store = y * (1.0 - damping_) + c.store * damping_;
    c.line[c.pos] = in + c.store * feedback_;
    if (++c.pos == c.line.size()) c.pos = 0;
    out += y;
  }
  for (AllPass& a : allpasses_) {
    const double delayed = a.line[a.pos];
    a.line[a.pos] = out + delayed * 0.5;
    if (++a.pos == a.line.size()) a.pos = 0;
    out = delayed - out;
  }
  return out;
}

// ---- buffers ----

void mix(Mono& dst, const Mono& src, std::size_t at, double gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void add_sample(Mono& dst, std::size_t at, double value) {
  if (dst.size() <= at) dst.resize(at + 1, 0.0f);
  dst[at] += static_cast<float>(value);
}

void fade(Mono& buf, double in_seconds, double out_seconds) {
  const std::size_t n_in = std::min(frames(in_seconds), buf.size());
  // Ramps are cut to the buffer's length, and where they overlap their gains multiply.
  const std::size_t n_out = std::min(frames(out_seconds), buf.size());
  for (std::size_t i = 0; i < n_in; ++i) buf[i] *= static_cast<float>(rise(static_cast<double>(i) / n_in));
  for (std::size_t i = 0; i < n_out; ++i)
    buf[buf.size() - 1 - i] *= static_cast<float>(rise(static_cast<double>(i) / n_out));
}

void remove_dc(Mono& buf) {
  if (buf.empty()) return;
  double sum = 0;
  for (float s : buf) sum += s;
  const auto mean = static_cast<float>(sum / static_cast<double>(buf.size()));
  for (float& s : buf) s -= mean;
}

float peak(const Mono& buf) {
  float p = 0;
  // A NaN sample compares false and is passed over here.
  for (float s : buf) p = std::max(p, std::fabs(s));
  return p;
}

void scale(Mono& buf, double gain) {
  for (float& s : buf) s = static_cast<float>(s * gain);
}

void normalise(Mono& buf, double peak_dbfs) {
  const float p = peak(buf);
  if (p <= 0) throw std::invalid_argument("cannot normalise a silent buffer");
  scale(buf, db_to_gain(peak_dbfs) / p);
}

void fold_tail(Mono& buf, std::size_t loop_frames) {
  if (loop_frames == 0 || buf.size() < loop_frames)
    throw std::invalid_argument("fold_tail: buffer of " + std::to_string(buf.size()) +
                                " frames is shorter than the loop of " + std::to_string(loop_frames));
  // The modulo wraps a long tail several times: with a loop of 4, frames 4 and 8 both land on 0.
  for (std::size_t i = loop_frames; i < buf.size(); ++i) buf[i % loop_frames] += buf[i];
  buf.resize(loop_frames);
}

void crossfade_loop(Mono& buf, std::size_t loop_frames) {
  if (buf.size() <= loop_frames || buf.size() - loop_frames > loop_frames)
    throw std::invalid_argument("crossfade_loop: buffer of " + std::to_string(buf.size()) +
                                " frames needs between 1 and " + std::to_string(loop_frames) +
                                " frames past the loop of " + std::to_string(loop_frames));
  const std::size_t overlap = buf.size() - loop_frames;
  for (std::size_t i = 0; i < overlap; ++i) {
    const double w = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap);
    // At i = 0 the output is entirely the frame that followed the loop's end, so the jump back
    // continues the sound. The squared weights sum to 1, which holds the level of unrelated noise
    // steady.
    buf[i] = static_cast<float>(buf[i] * std::sin(w) + buf[loop_frames + i] * std::cos(w));
  }
  buf.resize(loop_frames);
}

}  // namespace sg::synth
