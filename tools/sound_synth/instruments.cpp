// instruments.cpp — how each voice in instruments.h is made: partial recipes for the struck bars and
// bells, Karplus-Strong for the pluck, detuned saws for the pad and a Klatt-style cascade for singing.
#include "tools/sound_synth/instruments.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <string>

namespace sg::synth {
namespace {

struct Partial {
  double ratio, gain, decay;  // decay: time constant in seconds before the note's own scaling
};

// Ends every rendered note with a short taper so the last sample is silent whatever the decay.
double taper(std::size_t i, std::size_t n) {
  const std::size_t tail = std::max<std::size_t>(n / 8, 1);
  if (i + tail < n) return 1.0;
  const double x = static_cast<double>(n - i) / static_cast<double>(tail);
  return 0.5 - 0.5 * std::cos(kPi * x);
}

void struck(Mono& out, double at, double hz, double gain, double attack, std::span<const Partial> partials,
            double decay_scale) {
  double longest = 0;
  for (const Partial& p : partials) longest = std::max(longest, p.decay * decay_scale);
  const std::size_t n = frames(attack + 6.0 * longest);
  const std::size_t start = frames(at);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (const Partial& p : partials) {
      const double f = hz * p.ratio;
      if (f > 0.45 * kRate) continue;
      v += p.gain * std::sin(kTwoPi * f * t) * strike(t, attack, p.decay * decay_scale);
    }
    add_sample(out, start + i, gain * v * taper(i, n));
  }
}

}  // namespace

void bell(Mono& out, double at, double hz, double gain, double ring) {
  // Mostly harmonic so melodies stay in tune, with a few stretched upper modes for the "bell" colour
  // and a slightly detuned twin of the fundamental for a slow shimmer.
  const double shimmer = 1.0 + 1.3 / hz;
  const Partial partials[] = {
      {1.0, 1.0, 0.9}, {shimmer, 0.25, 1.1}, {2.0, 0.30, 0.5},  {3.0, 0.12, 0.28},
      {4.2, 0.10, 0.16}, {5.4, 0.06, 0.09}, {6.8, 0.035, 0.05},
  };
  const double scale = ring * std::clamp(std::sqrt(880.0 / hz), 0.35, 1.6);
  struck(out, at, hz, gain / 1.35, 0.0015, partials, scale);
}

void marimba(Mono& out, double at, double hz, double gain) {
  // Marimba bars are tuned so their overtones sit near 4x and 10x; those die fast, leaving a round tone.
  const Partial partials[] = {{1.0, 1.0, 0.42}, {4.0, 0.25, 0.06}, {9.9, 0.06, 0.018}};
  const double scale = std::clamp(std::sqrt(440.0 / hz), 0.4, 1.6);
  struck(out, at, hz, gain / 1.15, 0.001, partials, scale);

  // The mallet's soft knock.
  Rng rng(static_cast<std::uint64_t>(hz * 1000));
  OnePole lp;
  lp.set(2500);
  const std::size_t start = frames(at), n = frames(0.012);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    add_sample(out, start + i, gain * 0.35 * lp.lowpass(rng.bipolar()) * strike(t, 0.0005, 0.0025) * taper(i, n));
  }
}

void pluck(Mono& out, double at, double hz, double gain, double brightness_hz, std::uint64_t seed) {
  // Karplus-Strong: a noise burst circulating in a delay line one period long, softened each pass.
  const double period = kRate / hz;
  if (period < 4) throw std::invalid_argument("pluck: " + std::to_string(hz) + " Hz is too high to pluck");
  const double delay = period - 0.5;  // the two-tap average adds half a sample
  const double loss = std::exp(-1.0 / (0.8 * hz));
  const std::size_t n = frames(2.0), burst = static_cast<std::size_t>(std::lround(period));
  std::vector<double> y(n, 0.0);
  Rng rng(seed);
  OnePole soft, dc;
  soft.set(brightness_hz);
  dc.set(40);
  auto read = [&y](double pos) {
    if (pos < 0) return 0.0;
    const auto i0 = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(i0);
    return y[i0] * (1.0 - frac) + y[i0 + 1] * frac;
  };
  const std::size_t start = frames(at);
  for (std::size_t i = 0; i < n; ++i) {
    const double excite = i < burst ? soft.lowpass(rng.bipolar()) : 0.0;
    const double d = static_cast<double>(i) - delay;
    y[i] = excite + loss * 0.5 * (read(d) + read(d - 1.0));
    const double fade_in = std::min(1.0, static_cast<double>(i) / 40.0);
    add_sample(out, start + i, gain * 2.0 * dc.highpass(y[i]) * fade_in * taper(i, n));
  }
}

void kick(Mono& out, double at, double gain) {
  // A soft, round thump: a sine that drops quickly in pitch, no click on top.
  const std::size_t start = frames(at), n = frames(0.5);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = 50.0 + 75.0 * std::exp(-t / 0.035);
    phase += hz / kRate;
    add_sample(out, start + i, gain * std::sin(kTwoPi * phase) * strike(t, 0.003, 0.13) * taper(i, n));
  }
}

void shaker(Mono& out, double at, double gain, std::uint64_t seed) {
  Rng rng(seed);
  Svf hp;
  hp.set(6500, 0.7);
  const std::size_t start = frames(at), n = frames(0.14);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    add_sample(out, start + i, gain * hp.process(rng.bipolar()).high * strike(t, 0.006, 0.025) * taper(i, n));
  }
}

void clap(Mono& out, double at, double gain, std::uint64_t seed) {
  // Several hands a few milliseconds apart, then a little room: a clap, not a gunshot.
  Rng rng(seed);
  Svf bp;
  bp.set(rng.range(1300, 1900), 1.1);
  OnePole soften;  // takes the hiss off the top so a clap never stings
  soften.set(5000);
  const double spacing = rng.range(0.006, 0.011);
  const std::size_t start = frames(at), n = frames(0.22);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = 0.55 * strike(t - 3 * spacing, 0.002, 0.045);
    for (int k = 0; k < 3; ++k) env += strike(t - k * spacing, 0.0008, 0.005);
    add_sample(out, start + i, gain * 1.8 * soften.lowpass(bp.process(rng.bipolar()).band) * env * taper(i, n));
  }
}

void pad(Mono& out, double at, double hz, double gain, double held, double detune_cents, std::uint64_t seed) {
  const Adsr env{0.35, 0.6, 0.75, 0.9};
  Rng rng(seed);
  const double cents[] = {-detune_cents, 0.0, detune_cents};
  Osc osc[] = {Osc(Wave::Saw, rng.uniform()), Osc(Wave::Saw, rng.uniform()), Osc(Wave::Saw, rng.uniform())};
  double ratio[3];
  for (int k = 0; k < 3; ++k) ratio[k] = std::pow(2.0, cents[k] / 1200.0);
  Svf lp;
  const std::size_t start = frames(at), n = frames(env.length(held));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double e = env.at(t, held);
    // The filter opens with the envelope, so the chord blooms rather than switching on.
    if (i % 16 == 0) lp.set(std::min(450.0 + 800.0 * e, 4.0 * hz), 0.7);
    double s = 0;
    for (int k = 0; k < 3; ++k) s += osc[k].next(hz * ratio[k]);
    add_sample(out, start + i, gain * e * lp.process(s / 3.0).low);
  }
}

void bass(Mono& out, double at, double hz, double gain, double held) {
  // A few harmonics on top of the sine so the bass line survives phone speakers.
  const Adsr env{0.008, 0.25, 0.55, 0.12};
  const std::size_t start = frames(at), n = frames(env.length(held));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = kTwoPi * hz * t;
    const double v = std::sin(w) + 0.3 * std::sin(2 * w) + 0.12 * std::sin(3 * w);
    add_sample(out, start + i, gain / 1.3 * v * env.at(t, held));
  }
}

void sing(Mono& out, double at, const std::vector<VoiceKey>& keys, const VoiceStyle& style, double gain) {
  if (keys.size() < 2 || keys.front().t != 0)
    throw std::invalid_argument("sing: a phrase needs at least two keys and must start at t = 0");
  for (std::size_t k = 1; k < keys.size(); ++k)
    if (!(keys[k].t > keys[k - 1].t))
      throw std::invalid_argument("sing: key " + std::to_string(k) + " at " + std::to_string(keys[k].t) +
                                  " s is not after the key before it");

  Rng rng(style.seed);
  Wander jitter(style.seed + 1, 7.0);
  Osc glottis(Wave::Saw);
  Resonator formant[4];
  OnePole soften, rumble;
  soften.set(5000);
  rumble.set(120);

  const std::size_t n = frames(keys.back().t);
  Mono voice(n, 0.0f);
  std::size_t seg = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    while (seg + 2 < keys.size() && t >= keys[seg + 1].t) ++seg;
    const VoiceKey& a = keys[seg];
    const VoiceKey& b = keys[seg + 1];
    const double u = std::clamp((t - a.t) / (b.t - a.t), 0.0, 1.0);
    auto lerp = [u](double x, double y) { return x + (y - x) * u; };

    const double vibrato = style.vibrato * std::min(1.0, t / 0.25) * std::sin(kTwoPi * 5.5 * t);
    const double pitch = std::exp(lerp(std::log(a.pitch_hz), std::log(b.pitch_hz))) *
                         (1.0 + vibrato + 0.004 * jitter.next());
    const double level = lerp(a.level, b.level);
    const double breath = lerp(a.breath, b.breath);

    if (i % 8 == 0) {
      const double s = style.formant_scale;
      formant[0].set(s * lerp(a.vowel.f1, b.vowel.f1), 110);
      formant[1].set(s * lerp(a.vowel.f2, b.vowel.f2), 150);
      formant[2].set(s * lerp(a.vowel.f3, b.vowel.f3), 220);
      formant[3].set(s * 4000, 320);
    }
    double x = level * ((1.0 - breath) * glottis.next(pitch) + breath * 0.5 * rng.bipolar());
    for (Resonator& r : formant) x = r.process(x);
    voice[i] = static_cast<float>(rumble.highpass(soften.lowpass(x)));
  }
  fade(voice, 0.005, 0.02);
  normalise(voice, 0.0);
  mix(out, voice, frames(at), gain);
}

}  // namespace sg::synth
