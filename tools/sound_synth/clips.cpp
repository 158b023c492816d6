// clips.cpp — one recipe per game sound: the notes, noises and envelopes that make each clip.
// Effects peak at -3 dBFS and music at -9 dBFS; loops are built so their last sample leads into their first.
#include "tools/sound_synth/clips.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/sound_synth/instruments.h"
#include "tools/sound_synth/synth.h"

namespace sg::synth {
namespace {

constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -9.0;

PcmClip mono_clip(Mono buf) { return {kRate, 1, std::move(buf)}; }

double seconds_at(std::size_t i) { return static_cast<double>(i) / kRate; }

// A one-shot: cut to length, faded at both ends so it starts and stops in silence, then levelled.
PcmClip one_shot(Mono buf, double length, double fade_out) {
  buf.resize(frames(length), 0.0f);
  fade(buf, 0.002, fade_out);
  normalise(buf, kEffectPeakDb);
  return mono_clip(std::move(buf));
}

// Loops get no fades (they would dip at the seam); centring them keeps the mixer's sum from drifting.
PcmClip loop_clip(Mono buf) {
  remove_dc(buf);
  normalise(buf, kEffectPeakDb);
  return mono_clip(std::move(buf));
}

// Adds a little room behind a dry sound, with enough extra length for the reverb to ring out.
Mono with_room(Mono dry, double wet, double room, double tail_seconds, int spread = 0) {
  dry.resize(dry.size() + frames(tail_seconds), 0.0f);
  Reverb reverb(room, 0.5, spread);
  for (float& s : dry) s = static_cast<float>(s + wet * reverb.process(s));
  return dry;
}

// ---- interface blips ----

PcmClip click() {
  // A small wooden "tock" that bends down a little in pitch: friendlier than a bare tick.
  Mono out(frames(0.08));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    phase += (1150.0 + 450.0 * std::exp(-t / 0.006)) / kRate;
    const double tone = std::sin(kTwoPi * phase) * strike(t, 0.0008, 0.012);
    const double overtone = 0.3 * std::sin(kTwoPi * phase * 2.7) * strike(t, 0.0006, 0.004);
    const double body = 0.45 * std::sin(kTwoPi * 520.0 * t) * strike(t, 0.001, 0.015);
    out[i] = static_cast<float>(tone + overtone + body);
  }
  return one_shot(std::move(out), 0.08, 0.02);
}

PcmClip hop() {
  // A springy "boing" for a car hopping in: a tone that jumps up and wobbles back down.
  Mono out(frames(0.42));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    const double arc = std::sin(kPi * std::min(t / 0.36, 1.0));  // up and down again, like the hop
    const double wobble = 1.0 + 0.06 * std::sin(kTwoPi * 18.0 * t) * std::exp(-t / 0.2);
    phase += (220.0 + 330.0 * arc) * wobble / kRate;
    const double env = strike(t, 0.004, 0.16);
    out[i] = static_cast<float>(env * (std::sin(kTwoPi * phase) + 0.25 * std::sin(2.0 * kTwoPi * phase)));
  }
  return one_shot(std::move(out), 0.42, 0.06);
}

PcmClip pop() {
  // A bubble's "bloop": a round tone that sweeps quickly upward as the bubble closes.
  Mono out(frames(0.15));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    const double sweep = std::min(t / 0.055, 1.0);
    phase += 380.0 * std::pow(3.2, sweep) / kRate;
    const double env = strike(t, 0.002, 0.032);
    out[i] = static_cast<float>(env * (std::sin(kTwoPi * phase) + 0.15 * std::sin(2.0 * kTwoPi * phase)));
  }
  return one_shot(std::move(out), 0.15, 0.03);
}

PcmClip star() {
  // A quick rising B-E-B bell figure with a soft high sparkle on top.
  Mono out;
  bell(out, 0.00, midi_hz(83), 0.55, 1.2);
  bell(out, 0.07, midi_hz(88), 0.65, 1.2);
  bell(out, 0.14, midi_hz(95), 0.75, 1.3);
  bell(out, 0.22, midi_hz(100), 0.22, 0.6);
  return one_shot(with_room(std::move(out), 0.3, 0.45, 0.6), 1.4, 0.35);
}

PcmClip coin() {
  // The classic coin: a short B5 jumping straight to a ringing E6, square wave with the edge taken off.
  const double first = 0.075;
  Mono out(frames(0.6));
  Osc square(Wave::Square);
  Svf soften;
  soften.set(4200, 0.6);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    const bool high = t >= first;
    const double hz = midi_hz(high ? 88 : 83);
    const double env = high ? (t < first + 0.05 ? 1.0 : std::exp(-(t - first - 0.05) / 0.13)) : strike(t, 0.002, 1e9);
    out[i] = static_cast<float>(env * soften.process(square.next(hz)).low);
  }
  return one_shot(std::move(out), 0.6, 0.08);
}

PcmClip bump() {
  // A soft cartoon thud: a sinking low tone plus a muffled knock, rounded off so small speakers carry it.
  Mono out(frames(0.35));
  Rng rng(0xb0b);
  OnePole muffle;
  muffle.set(380);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    phase += (55.0 + 110.0 * std::exp(-t / 0.03)) / kRate;
    const double thud = std::sin(kTwoPi * phase) * strike(t, 0.003, 0.085);
    const double knock = 0.6 * muffle.lowpass(rng.bipolar()) * strike(t, 0.001, 0.02);
    const double wood = 0.25 * std::sin(kTwoPi * 230.0 * t) * strike(t, 0.002, 0.035);
    out[i] = static_cast<float>(std::tanh(1.8 * (thud + knock + wood)));
  }
  return one_shot(std::move(out), 0.35, 0.06);
}

PcmClip whoosh() {
  // Air swept past the ear: a band of noise whose centre rises and falls with the loudness.
  const double length = 0.6;
  Mono out(frames(length));
  Rng rng(0x5005);
  PinkNoise pink(0x5006);
  Svf band, upper;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double u = seconds_at(i) / length;
    const double shape = std::pow(std::sin(kPi * std::pow(u, 0.8)), 2.0);
    if (i % 16 == 0) {
      const double centre = 280.0 * std::pow(2200.0 / 280.0, shape);
      band.set(centre, 1.3);
      upper.set(centre * 1.6, 1.8);
    }
    const double air = band.process(pink.next()).band + 0.35 * upper.process(rng.bipolar()).band;
    out[i] = static_cast<float>(shape * air);
  }
  return one_shot(std::move(out), length, 0.05);
}

PcmClip sparkle() {
  // Polish twinkle: a shower of short high bell pings from the pentatonic scale, thinning out.
  Mono out;
  Rng rng(0x57a2);
  const int notes[] = {84, 86, 88, 91, 93, 96, 98, 100};
  const int count = 14;
  for (int k = 0; k < count; ++k) {
    const double when = 0.65 * std::pow(static_cast<double>(k) / count, 1.3) + rng.range(0.0, 0.02);
    const int note = notes[rng.next() % std::size(notes)];
    bell(out, when, midi_hz(note), rng.range(0.35, 0.6) * (1.0 - 0.03 * k), 0.35);
  }
  // A faint breath of shimmer under the pings.
  Svf hiss;
  hiss.set(7000, 0.7);
  const std::size_t n = frames(0.8);
  for (std::size_t i = 0; i < n; ++i) {
    const double u = seconds_at(i) / 0.8;
    add_sample(out, i, 0.04 * std::sin(kPi * u) * hiss.process(rng.bipolar()).high);
  }
  return one_shot(with_room(std::move(out), 0.35, 0.5, 0.6), 1.3, 0.35);
}

PcmClip lullaby() {
  // The garage falls asleep: a slow music-box tune in G, three phrases, each slower and softer
  // than the one before, falling to rest on a long ring; heard whole over the music fading out.
  Mono out;
  struct Phrase {
    int notes[7];
    double beat;
    double gain;
  };
  const Phrase phrases[] = {{{79, 76, 74, 72, 74, 71, 67}, 0.55, 0.42},
                            {{76, 74, 72, 71, 72, 69, 67}, 0.62, 0.36},
                            {{79, 76, 74, 72, 71, 69, 67}, 0.72, 0.30}};
  double at = 0;
  for (const Phrase& p : phrases) {
    for (std::size_t k = 0; k < std::size(p.notes); ++k) {
      const double last = k + 1 == std::size(p.notes) ? 1.6 : 1.0;
      bell(out, at + p.beat * static_cast<double>(k), midi_hz(p.notes[k]), p.gain - 0.03 * static_cast<double>(k),
           1.4 * last);
    }
    bell(out, at + p.beat * 6, midi_hz(55), p.gain * 0.45, 2.4);  // a soft low G under the last note
    at += p.beat * 8;
  }
  return one_shot(with_room(std::move(out), 0.45, 0.55, 0.7), at + 2.5, 2.0);
}

PcmClip snooze() {
  // A sleeper stirs when tapped: two soft, low notes falling, a sleepy "mm-hm".
  Mono out;
  bell(out, 0.0, midi_hz(67), 0.22, 0.9);
  bell(out, 0.3, midi_hz(62), 0.18, 1.2);
  return one_shot(with_room(std::move(out), 0.35, 0.5, 0.6), 1.6, 0.4);
}

// ---- jingles ----

enum class Voice { Marimba, Bell };
struct Note {
  double at;
  Voice voice;
  int note;
  double gain;
};

PcmClip jingle(std::initializer_list<Note> notes, double length) {
  Mono out;
  for (const Note& n : notes) {
    if (n.voice == Voice::Marimba)
      marimba(out, n.at, midi_hz(n.note), n.gain);
    else
      bell(out, n.at, midi_hz(n.note), n.gain, 1.4);
  }
  return one_shot(with_room(std::move(out), 0.25, 0.35, 0.8), length, 0.4);
}

constexpr Voice M = Voice::Marimba;
constexpr Voice B = Voice::Bell;

PcmClip jingle_0() {
  // C major "ta-da": an arpeggio up to a ringing bell chord.
  return jingle({{0.00, M, 72, 0.70},
                 {0.10, M, 76, 0.70},
                 {0.20, M, 79, 0.75},
                 {0.30, M, 84, 0.80},
                 {0.45, M, 84, 0.55},
                 {0.45, B, 84, 0.55},
                 {0.45, B, 88, 0.40},
                 {0.45, B, 91, 0.35},
                 {0.45, M, 60, 0.55},
                 {0.45, M, 67, 0.35}},
                1.7);
}

PcmClip jingle_1() {
  // G major pickup and repeated note, "da-da-da-da-DAA", landing on a bright G chord.
  return jingle({{0.00, M, 74, 0.60},
                 {0.11, M, 79, 0.65},
                 {0.22, M, 79, 0.50},
                 {0.33, M, 81, 0.60},
                 {0.44, M, 83, 0.65},
                 {0.62, M, 86, 0.70},
                 {0.62, B, 86, 0.55},
                 {0.62, B, 83, 0.35},
                 {0.62, B, 91, 0.30},
                 {0.62, M, 55, 0.55},
                 {0.62, M, 62, 0.35}},
                1.8);
}

PcmClip jingle_2() {
  // F major twinkle: a quick dip down the chord and back up, then a high F bell that echoes once.
  return jingle({{0.00, M, 84, 0.65},
                 {0.08, M, 81, 0.60},
                 {0.16, M, 77, 0.60},
                 {0.24, M, 81, 0.60},
                 {0.32, M, 84, 0.65},
                 {0.42, B, 89, 0.60},
                 {0.42, B, 81, 0.30},
                 {0.42, B, 84, 0.30},
                 {0.42, M, 65, 0.50},
                 {0.42, M, 72, 0.35},
                 {0.66, B, 89, 0.25}},
                1.6);
}

PcmClip jingle_3() {
  // D major bounce in thirds, stepping up to a wide bell chord over a low D.
  return jingle({{0.00, M, 74, 0.55}, {0.00, M, 78, 0.45}, {0.14, M, 78, 0.55}, {0.14, M, 81, 0.45},
                 {0.28, M, 81, 0.60}, {0.28, M, 86, 0.45}, {0.42, M, 83, 0.45}, {0.42, M, 86, 0.35},
                 {0.56, M, 81, 0.50}, {0.56, M, 85, 0.40}, {0.74, M, 86, 0.70}, {0.74, B, 86, 0.50},
                 {0.74, B, 90, 0.40}, {0.74, B, 93, 0.35}, {0.74, M, 62, 0.55}, {0.74, M, 57, 0.40}},
                2.0);
}

// ---- cheers ----

using namespace vowels;

// "Yaaay!": y glides into a wide "a", rising in pitch, closing to "ee" at the end.
std::vector<VoiceKey> yay(double pitch) {
  return {{0.00, y, pitch * 0.95, 0.0},  {0.05, y, pitch, 0.7},        {0.15, ae, pitch * 1.12, 1.0},
          {0.55, ae, pitch * 1.38, 1.0}, {0.80, eh, pitch * 1.52, 0.9}, {0.95, ee, pitch * 1.46, 0.6},
          {1.10, ee, pitch * 1.38, 0.0}};
}

PcmClip cheer_0() {
  Mono out;
  sing(out, 0, yay(340), {1.08, 0.014, 101}, 0.8);
  return one_shot(with_room(std::move(out), 0.2, 0.3, 0.5), 1.5, 0.3);
}

PcmClip cheer_1() {
  // "Woo-hoo!": a low "woo", a breathy h, then a high "hoo" that keeps climbing.
  const std::vector<VoiceKey> keys = {
      {0.00, w, 330, 0.0},       {0.05, w, 340, 0.7},       {0.15, oo, 365, 1.0},      {0.36, oo, 385, 0.9},
      {0.44, oo, 400, 0.0, 0.6}, {0.47, oo, 480, 0.5, 1.0}, {0.53, oo, 520, 1.0, 0.1}, {0.60, oo, 540, 1.0},
      {0.95, oo, 650, 1.0},      {1.12, oo, 630, 0.7},      {1.30, oo, 600, 0.0}};
  Mono out;
  sing(out, 0, keys, {1.05, 0.016, 202}, 0.8);
  return one_shot(with_room(std::move(out), 0.2, 0.3, 0.5), 1.6, 0.3);
}

PcmClip cheer_2() {
  // "Hooray!": whispered h, a round "oo", the r bends the vowel, and "ay" rings out higher.
  const std::vector<VoiceKey> keys = {
      {0.00, oo, 380, 0.0, 1.0}, {0.06, oo, 380, 0.5, 1.0}, {0.12, oo, 390, 0.9, 0.05}, {0.28, oo, 400, 1.0},
      {0.38, r, 420, 1.0},       {0.50, eh, 530, 1.0},      {0.95, eh, 610, 1.0},       {1.10, ee, 590, 0.7},
      {1.30, ee, 560, 0.0}};
  Mono out;
  sing(out, 0, keys, {1.1, 0.014, 303}, 0.8);
  return one_shot(with_room(std::move(out), 0.2, 0.3, 0.5), 1.6, 0.3);
}

PcmClip cheer_3() {
  // A little crowd: five children's "yay"s, each its own pitch, size and timing, over a patter of claps.
  struct Child {
    double pitch, size, delay, gain;
  };
  const Child kids[] = {{300, 1.0, 0.00, 0.55},
                        {350, 1.08, 0.04, 0.50},
                        {390, 0.96, 0.07, 0.45},
                        {430, 1.13, 0.02, 0.40},
                        {325, 1.04, 0.10, 0.45}};
  Mono out;
  std::uint64_t seed = 401;
  for (const Child& kid : kids) sing(out, kid.delay, yay(kid.pitch), {kid.size, 0.018, seed++}, kid.gain);
  Rng rng(402);
  for (int k = 0; k < 22; ++k) {
    const double when = 1.3 * std::pow(rng.uniform(), 1.4);
    const double gain = rng.range(0.12, 0.25);
    clap(out, when, gain, rng.next());
  }
  return one_shot(with_room(std::move(out), 0.25, 0.4, 0.5), 1.7, 0.35);
}

// ---- loops ----

PcmClip water_spray_loop() {
  // Bright hiss from the nozzle, a softer rush under it and tiny droplet pings, all fluttering gently.
  const std::size_t loop = frames(4.0), overlap = frames(0.5);
  Mono out(loop + overlap);
  Rng rng(0x3a7e);
  PinkNoise pink(0x3a7f);
  Wander flutter(0x3a80, 9.0), drift(0x3a81, 1.5), tone(0x3a82, 3.0);
  Svf hp, lp, body;
  hp.set(1000, 0.7);
  body.set(700, 0.8);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % 16 == 0) lp.set(5500 + 1200 * tone.next(), 0.6);
    const double hiss = lp.process(hp.process(rng.bipolar()).high).low;
    const double rush = body.process(pink.next()).band;
    const double amp = 1.0 + 0.16 * flutter.next() + 0.08 * drift.next();
    out[i] = static_cast<float>(amp * (hiss + 0.5 * rush));
  }
  // Droplets land all through the overlap too, so the crossfade blends them like the rest.
  for (double t = rng.range(0, 0.04); t < seconds_at(out.size()) - 0.03; t += rng.range(0.01, 0.07)) {
    const double hz = rng.range(2000, 4500), gain = rng.range(0.05, 0.14);
    const std::size_t start = frames(t);
    for (std::size_t i = 0; i < frames(0.025) && start + i < out.size(); ++i) {
      const double u = seconds_at(i);
      out[start + i] += static_cast<float>(gain * std::sin(kTwoPi * hz * (1 + 8 * u) * u) * strike(u, 0.0005, 0.004));
    }
  }
  crossfade_loop(out, loop);
  return loop_clip(std::move(out));
}

PcmClip blower_loop() {
  // A low airy whoosh that swells slowly, with a soft fan hum underneath.
  const double length = 4.0;
  const std::size_t loop = frames(length), overlap = frames(0.5);
  Mono air(loop + overlap);
  Rng rng(0xb10e);
  PinkNoise pink(0xb10f);
  Wander gust(0xb110, 0.8);
  Svf low, high;
  low.set(650, 0.6);
  high.set(1800, 0.8);
  for (std::size_t i = 0; i < air.size(); ++i) {
    const double t = seconds_at(i);
    // Whole cycles per loop, so the swell survives the crossfade unchanged.
    const double swell = 1.0 + 0.12 * std::sin(kTwoPi * 0.5 * t) + 0.05 * std::sin(kTwoPi * 1.25 * t + 1.0);
    const double whoosh = low.process(pink.next()).low + 0.15 * high.process(rng.bipolar()).band;
    air[i] = static_cast<float>((swell + 0.05 * gust.next()) * whoosh);
  }
  crossfade_loop(air, loop);

  // The hum is exactly periodic over the loop (120 Hz, 0.75 Hz wobble), so it needs no crossfade.
  const double hum_level = 0.35 * peak(air);
  for (std::size_t i = 0; i < loop; ++i) {
    const double t = seconds_at(i);
    const double w = kTwoPi * 120.0 * t;
    const double hum = std::sin(w) + 0.5 * std::sin(2 * w) + 0.2 * std::sin(3 * w) + 0.06 * std::sin(4 * w);
    const double wobble = 1.0 + 0.2 * std::sin(kTwoPi * 0.75 * t);
    air[i] += static_cast<float>(hum_level / 1.76 * wobble * hum);
  }
  return loop_clip(std::move(air));
}

void putt(Mono& out, double at, double gain, std::uint64_t seed) {
  // One cylinder firing: a low thump, a puff of exhaust through a small pipe, and a tappet tick.
  // Pitched well above a real engine: phone speakers drop everything under ~150 Hz.
  Rng rng(seed);
  Resonator pipe, mouth;
  pipe.set(230, 90);
  mouth.set(640, 200);
  const std::size_t start = frames(at), n = frames(0.08), tail = frames(0.01);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = seconds_at(i);
    phase += (110.0 + 50.0 * std::exp(-t / 0.012)) / kRate;
    const double thump = std::sin(kTwoPi * phase) * strike(t, 0.002, 0.022);
    const double puff_in = rng.bipolar() * strike(t, 0.001, 0.005);
    const double puff = 3.0 * pipe.process(puff_in) + 1.2 * mouth.process(puff_in);
    const double tick = 0.05 * std::sin(kTwoPi * 1400.0 * t) * strike(t, 0.0005, 0.003);
    const double taper = i + tail > n ? 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - i) / tail) : 1.0;
    // Gentle saturation adds the buzzy overtones that make it read as an engine.
    add_sample(out, start + i, gain * taper * std::tanh(1.5 * (thump + puff + tick)));
  }
}

PcmClip motor_loop() {
  // A toy engine putters at 12 firings a second, alternating strong and soft like a little two-stroke.
  const double length = 2.0;
  const int firings = 24;
  const std::size_t loop = frames(length);
  Mono out(loop);
  Rng rng(0x1010);
  for (int k = 0; k < firings; ++k) {
    const double when = std::max(0.0, k * length / firings + rng.range(-0.002, 0.002));
    const double gain = (k % 2 ? 0.72 : 1.0) * rng.range(0.9, 1.05);
    putt(out, when, gain, rng.next());
  }
  fold_tail(out, loop);

  // A soft drone at the firing rate's sixth harmonic. One loop is rendered first and thrown away so
  // the filter has settled and the kept loop is exactly periodic.
  Osc saw(Wave::Saw);
  OnePole lp;
  lp.set(400);
  const double rumble_level = 0.1 * peak(out);
  for (std::size_t i = 0; i < 2 * loop; ++i) {
    const double v = lp.lowpass(saw.next(72.0));
    if (i >= loop) out[i - loop] += static_cast<float>(rumble_level * v);
  }
  return loop_clip(std::move(out));
}

// A propeller plane's engine: the toy putter at `rate` firings a second under the whirr of
// the blades, a band of air chopped `blade_hz` times a second. Whole cycles per loop, so it
// loops seamlessly.
PcmClip propeller_engine(int rate, double blade_hz, double air_hz, std::uint64_t seed) {
  const double length = 2.0;
  const int firings = static_cast<int>(rate * length);
  const std::size_t loop = frames(length), overlap = frames(0.3);
  Mono out(loop);
  Rng rng(seed);
  for (int k = 0; k < firings; ++k) {
    const double when = std::max(0.0, k * length / firings + rng.range(-0.002, 0.002));
    putt(out, when, (k % 2 ? 0.8 : 1.0) * rng.range(0.9, 1.05), rng.next());
  }
  fold_tail(out, loop);

  Mono air(loop + overlap);
  PinkNoise pink(seed + 1);
  Svf band;
  band.set(air_hz, 1.2);
  for (std::size_t i = 0; i < air.size(); ++i) {
    const double chop = 0.55 + 0.45 * std::sin(kTwoPi * blade_hz * seconds_at(i));
    air[i] = static_cast<float>(chop * band.process(pink.next()).band);
  }
  crossfade_loop(air, loop);
  const double air_level = 0.45 * peak(out) / std::max(1e-6f, peak(air));
  for (std::size_t i = 0; i < loop; ++i) out[i] += static_cast<float>(air_level * air[i]);
  return loop_clip(std::move(out));
}

PcmClip prop_plane_loop() { return propeller_engine(18, 24.0, 900, 0x9a01); }

PcmClip sea_plane_loop() { return propeller_engine(13, 17.0, 650, 0x9a02); }

PcmClip jet_plane_loop() {
  // A little jet: a soft roar of air with a bright turbine whine that wavers a touch.
  const double length = 3.0;
  const std::size_t loop = frames(length), overlap = frames(0.5);
  Mono roar(loop + overlap);
  PinkNoise pink(0x9a03);
  Rng rng(0x9a04);
  Svf low, hiss;
  low.set(420, 0.7);
  hiss.set(2600, 0.9);
  for (std::size_t i = 0; i < roar.size(); ++i)
    roar[i] = static_cast<float>(low.process(pink.next()).low + 0.12 * hiss.process(rng.bipolar()).band);
  crossfade_loop(roar, loop);

  // The whine repeats exactly over the loop: 1320 Hz with a 1 Hz waver, both whole cycles.
  const double whine_level = 0.3 * peak(roar);
  double phase = 0;
  for (std::size_t i = 0; i < loop; ++i) {
    const double t = seconds_at(i);
    phase += (1320.0 + 14.0 * std::sin(kTwoPi * 1.0 * t)) / kRate;
    const double whine = std::sin(kTwoPi * phase) + 0.35 * std::sin(kTwoPi * 2 * phase);
    roar[i] += static_cast<float>(whine_level * whine);
  }
  return loop_clip(std::move(roar));
}

void bubble(Mono& out, double at, double hz, double length, double gain) {
  // A bubble rings at a pitch that rises as it reaches the surface.
  const std::size_t start = frames(at), n = frames(length);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = seconds_at(i), u = t / length;
    phase += hz * (1.0 + 1.2 * u) / kRate;
    const double env = strike(t, 0.002, length / 3.5) * (0.5 + 0.5 * std::cos(kPi * u));
    add_sample(out, start + i, gain * env * std::sin(kTwoPi * phase));
  }
}

PcmClip fuel_loop() {
  // Fuel glugging into the tank: clusters of deep bubbles and a scatter of small ones over a low flow.
  const double length = 3.0;
  const std::size_t loop = frames(length), overlap = frames(0.5);
  Mono flow(loop + overlap);
  PinkNoise pink(0xf0e1);
  Wander surge(0xf0e2, 2.0);
  Svf lp;
  lp.set(300, 0.7);
  for (std::size_t i = 0; i < flow.size(); ++i)
    flow[i] = static_cast<float>((1.0 + 0.3 * surge.next()) * lp.process(pink.next()).low);
  crossfade_loop(flow, loop);

  Mono bubbles(loop);
  Rng rng(0xf0e3);
  for (double t = 0.0; t < length; t += rng.range(0.28, 0.48)) {
    double at = t;
    for (int k = 0, cluster = 2 + static_cast<int>(rng.next() % 3); k < cluster; ++k) {
      const double hz = rng.range(180, 320), size = rng.range(0.07, 0.11), gain = rng.range(0.6, 1.0);
      bubble(bubbles, at, hz, size, gain);
      at += rng.range(0.04, 0.07);
    }
  }
  for (double t = rng.range(0, 0.1); t < length; t += rng.range(0.05, 0.2)) {
    const double hz = rng.range(500, 1100), size = rng.range(0.02, 0.045), gain = rng.range(0.2, 0.4);
    bubble(bubbles, t, hz, size, gain);
  }
  fold_tail(bubbles, loop);

  mix(bubbles, flow, 0, 0.6 * peak(bubbles) / peak(flow));
  return loop_clip(std::move(bubbles));
}

PcmClip brush_loop() {
  // Bristles scrubbing back and forth: six strokes, the push a little brighter than the pull.
  const double length = 2.4, stroke = 0.4;
  const std::size_t loop = frames(length);
  Mono out(loop);
  for (int k = 0; k < 6; ++k) {
    const bool push = k % 2 == 0;
    Rng rng(0xb500 + static_cast<std::uint64_t>(k));
    PinkNoise pink(0xb600 + static_cast<std::uint64_t>(k));
    Wander grain(0xb700 + static_cast<std::uint64_t>(k), 90.0);
    Svf band, swish;
    swish.set(900, 0.7);
    const double centre = push ? 3200 : 2500, span = 0.42;
    const std::size_t start = frames(k * stroke), n = frames(span);
    for (std::size_t i = 0; i < n; ++i) {
      const double u = seconds_at(i) / span;
      if (i % 16 == 0) band.set(centre * (0.9 + 0.2 * u), 0.9);
      const double env = std::pow(std::sin(kPi * u), 1.5);
      const double bristles = band.process(rng.bipolar()).band * (0.55 + 0.45 * std::fabs(grain.next()));
      add_sample(out, start + i, env * (bristles + 0.3 * swish.process(pink.next()).low));
    }
  }
  fold_tail(out, loop);
  return loop_clip(std::move(out));
}

PcmClip cloth_rub_loop() {
  // A soft cloth rubbing round in circles: four slow, breathy swishes, each sweeping up and back down.
  const double length = 2.0, stroke = 0.5;
  const std::size_t loop = frames(length);
  Mono out(loop);
  for (int k = 0; k < 4; ++k) {
    PinkNoise pink(0xc100 + static_cast<std::uint64_t>(k));
    Svf band;
    const std::size_t start = frames(k * stroke), n = frames(0.56);
    for (std::size_t i = 0; i < n; ++i) {
      const double u = seconds_at(i) / 0.56;
      if (i % 16 == 0) band.set(700 + 900 * std::sin(kPi * u), 0.6);
      const double env = std::pow(std::sin(kPi * u), 2.0);
      add_sample(out, start + i, 0.8 * env * band.process(pink.next()).band);
    }
  }
  fold_tail(out, loop);
  return loop_clip(std::move(out));
}

PcmClip buffer_loop() {
  // The buffer's little motor hums while its pad whirs: a steady tone with a slow wobble over a soft hiss.
  const double length = 2.0;
  const std::size_t loop = frames(length);
  Mono out(loop);
  PinkNoise pink(0xbf01);
  Svf hiss;
  hiss.set(1800, 0.8);
  // Whole cycles in the loop at 110 Hz and a 4 Hz wobble, so it repeats without a click.
  for (std::size_t i = 0; i < loop; ++i) {
    const double t = seconds_at(i);
    const double wobble = 1.0 + 0.25 * std::sin(2 * kPi * 4.0 * t);
    const double hum = std::sin(2 * kPi * 110.0 * t) + 0.45 * std::sin(2 * kPi * 220.0 * t) +
                       0.2 * std::sin(2 * kPi * 330.0 * t);
    out[i] = static_cast<float>(0.22 * wobble * hum + 0.35 * hiss.process(pink.next()).band);
  }
  return loop_clip(std::move(out));
}

// ---- music ----

void set_rms(Mono& buf, double db) {
  double sum = 0;
  for (float s : buf) sum += static_cast<double>(s) * s;
  const double rms = std::sqrt(sum / static_cast<double>(std::max<std::size_t>(buf.size(), 1)));
  if (rms > 0) scale(buf, db_to_gain(db) / rms);
}

struct TuneChord {
  int root;
  int tones[3];
};
struct TuneNote {
  double beat;
  int note;
};
// A background tune: a chord round under a marimba melody that a bell doubles from
// `bellFrom`, with a pad, bass, plucked arpeggios and (unless `drums` is off) a gentle kick,
// shaker and clap. `bars` bars at `bpm`, made to loop seamlessly.
struct TuneRecipe {
  double bpm;
  int bars;
  std::vector<TuneChord> chords;  // one a bar, round and round
  std::vector<TuneNote> melody;
  double bellFrom;
  bool drums = true;
};

PcmClip tune(const TuneRecipe& r) {
  const double beat = 60.0 / r.bpm, bar = 4 * beat;
  const int bars = r.bars;
  const std::size_t loop = frames(bars * bar);
  Mono pad_l, pad_r, low, arp, tune, kicks, shakes, claps;
  for (int b = 0; b < bars; ++b) {
    const TuneChord& c = r.chords[static_cast<std::size_t>(b) % r.chords.size()];
    const double t0 = b * bar;
    const auto seed = static_cast<std::uint64_t>(b) * 100;
    for (int k = 0; k < 3; ++k) {
      pad(pad_l, t0, midi_hz(c.tones[k]), 1.0, bar - 0.25, 7, seed + k);
      pad(pad_r, t0, midi_hz(c.tones[k]), 1.0, bar - 0.25, 9, seed + 10 + k);
    }
    bass(low, t0, midi_hz(c.root), 1.0, 1.5 * beat);
    bass(low, t0 + 2 * beat, midi_hz(c.root + 7), 0.8, 1.5 * beat);
    const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) {
      const int octave = e == 2 || e == 6 ? 24 : 12;
      pluck(arp, t0 + e * beat / 2, midi_hz(c.tones[pattern[e]] + octave), e % 2 ? 0.7 : 1.0, 2200, seed + 20 + e);
      if (r.drums) shaker(shakes, t0 + e * beat / 2, e % 2 ? 1.0 : 0.6, seed + 30 + e);
    }
    if (r.drums) {
      kick(kicks, t0, 1.0);
      kick(kicks, t0 + 2 * beat, 0.8);
      clap(claps, t0 + beat, 1.0, seed + 40);
      clap(claps, t0 + 3 * beat, 1.0, seed + 41);
    }
  }

  Mono chime;
  for (const TuneNote& m : r.melody) {
    marimba(tune, m.beat * beat, midi_hz(m.note), m.beat == std::floor(m.beat) ? 1.0 : 0.8);
    if (m.beat >= r.bellFrom) bell(chime, m.beat * beat, midi_hz(m.note + 12), 1.0, 0.8);
  }
  // Balance by loudness rather than by hand-tuned gains, so changing a part doesn't upset the mix.
  set_rms(pad_l, -20);
  set_rms(pad_r, -20);
  set_rms(low, -21);
  set_rms(arp, -27);
  set_rms(tune, -18);
  set_rms(chime, -28);
  if (r.drums) {
    set_rms(kicks, -23);
    set_rms(shakes, -35);
    set_rms(claps, -33);
  }

  struct Part {
    const Mono* buf;
    double pan;   // -1 left .. 1 right
    double send;  // into the reverb
  };
  const Part parts[] = {{&low, 0, 0},        {&arp, 0.35, 0.4},  {&tune, -0.1, 0.3},  {&chime, 0.2, 0.5},
                        {&kicks, 0, 0},      {&shakes, -0.4, 0.1}, {&claps, 0.15, 0.3}};
  std::size_t length = std::max(pad_l.size(), pad_r.size());
  for (const Part& p : parts) length = std::max(length, p.buf->size());
  length += frames(2.5);  // room for the reverb to ring out before the tail is folded back

  Mono left(length), right(length), send(length);
  auto add = [&](Mono& dst, const Mono& src, double gain) { mix(dst, src, 0, gain); };
  add(left, pad_l, 1.0);
  add(right, pad_r, 1.0);
  add(send, pad_l, 0.2);
  add(send, pad_r, 0.2);
  for (const Part& p : parts) {
    const double angle = (p.pan + 1.0) * kPi / 4.0;
    add(left, *p.buf, std::cos(angle));
    add(right, *p.buf, std::sin(angle));
    add(send, *p.buf, p.send);
  }
  left.resize(length);
  right.resize(length);
  send.resize(length);
  Reverb room_l(0.55, 0.5, 0), room_r(0.55, 0.5, 23);
  for (std::size_t i = 0; i < length; ++i) {
    left[i] += static_cast<float>(0.6 * room_l.process(send[i]));
    right[i] += static_cast<float>(0.6 * room_r.process(send[i]));
  }

  // Everything that rings past bar 8 belongs at the start of bar 1 on the next time round.
  fold_tail(left, loop);
  fold_tail(right, loop);
  remove_dc(left);
  remove_dc(right);
  const double gain = db_to_gain(kMusicPeakDb) / std::max(peak(left), peak(right));
  PcmClip clip{kRate, 2, std::vector<float>(2 * loop)};
  for (std::size_t i = 0; i < loop; ++i) {
    clip.samples[2 * i] = static_cast<float>(left[i] * gain);
    clip.samples[2 * i + 1] = static_cast<float>(right[i] * gain);
  }
  return clip;
}

PcmClip music_loop() {
  // The menu's tune: eight bars of C-G-Am-F at 96 bpm (exactly 20 s): soft pad, bass, plucked
  // arpeggios, a marimba tune that a bell doubles the second time round, and a gentle kick,
  // shaker and clap.
  return tune({96, 8, {{48, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}},
               {
      {0, 76},  {1, 79},    {2, 76},  {2.5, 74},  {3, 72},  {4, 74},  {5.5, 71},  {6, 67},  // C G
      {8, 72},  {9, 76},    {10, 81}, {11.5, 79}, {12, 77}, {13, 76}, {14, 74},               // Am F
      {16, 76}, {17, 79},   {18, 84}, {20, 83},   {21, 81}, {21.5, 79}, {22, 74},             // C G
      {24, 72}, {25, 76},   {26, 81}, {27, 79},   {28, 77}, {29.5, 76}, {30, 74}, {31, 72},   // Am F
                 },
               16});
}

// A melody for `bars` bars over `chords`, made from each bar's chord tones by a four-bar
// phrase shape (up, answer, higher, home), so a long tune still sings rather than noodles.
std::vector<TuneNote> phrase_melody(const std::vector<TuneChord>& chords, int bars, int lift) {
  struct Step {
    double beat;
    int tone;    // index into the chord's tones, 3 = the top tone an octave up from tone 0
    int octave;  // extra octaves
  };
  const Step shapes[4][5] = {{{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 1, 1}, {3.5, 0, 1}},
                             {{0, 2, 1}, {1.5, 1, 1}, {2, 0, 1}, {3, 1, 1}, {3.5, 2, 1}},
                             {{0, 0, 2}, {1, 2, 1}, {2, 0, 2}, {2.5, 2, 1}, {3, 1, 1}},
                             {{0, 1, 1}, {1, 0, 1}, {2, 2, 0}, {2.5, 1, 1}, {3, 0, 1}}};
  std::vector<TuneNote> out;
  for (int b = 0; b < bars; ++b) {
    const TuneChord& c = chords[static_cast<std::size_t>(b) % chords.size()];
    const int shape = (b + (b / 8)) % 4;  // the second half of the tune starts on another shape
    for (const Step& s : shapes[shape]) {
      // the last bar rests on its first note, so the loop breathes before it starts again
      if (b == bars - 1 && s.beat > 0) break;
      out.push_back({b * 4 + s.beat, c.tones[s.tone] + 12 * (s.octave - 1) + 12 + lift});
    }
  }
  return out;
}

PcmClip music_stations() {
  // The wash and polish stations: a bouncy F-C-Dm-Bb round at 104 bpm, sixteen bars (37 s).
  const std::vector<TuneChord> chords{{41, {60, 65, 69}}, {48, {60, 64, 67}}, {50, {62, 65, 69}}, {46, {62, 65, 70}}};
  return tune({104, 16, chords, phrase_melody(chords, 16, 0), 32});
}

PcmClip music_drive() {
  // The drive: a brisk G-D-Em-C round at 120 bpm, sixteen bars (32 s), the bell joining halfway.
  const std::vector<TuneChord> chords{{43, {59, 62, 67}}, {50, {62, 66, 69}}, {52, {59, 64, 67}}, {48, {60, 64, 67}}};
  return tune({120, 16, chords, phrase_melody(chords, 16, 0), 32});
}

PcmClip music_flight() {
  // The flight: an airy D-A-Bm-G round at 84 bpm, sixteen bars (46 s), no drums, the bell from the start.
  const std::vector<TuneChord> chords{{50, {62, 66, 69}}, {45, {61, 64, 69}}, {47, {62, 66, 71}}, {43, {62, 67, 71}}};
  return tune({84, 16, chords, phrase_melody(chords, 16, -12), 0, false});
}

// ---- the garage ----

PcmClip shutter() {
  // A toy camera: the blade's bright snap, then the softer clack of it closing.
  const double length = 0.28;
  Mono out(frames(length));
  Rng rng(0x54a7);
  Svf snap, clack;
  snap.set(4200.0, 1.4);
  clack.set(1500.0, 1.2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    const double n = rng.bipolar();
    const double first = snap.process(n).band * strike(t, 0.0005, 0.012);
    const double second = t > 0.09 ? clack.process(n).band * strike(t - 0.09, 0.0005, 0.02) : 0.0;
    const double tick = std::sin(kTwoPi * 2600.0 * t) * strike(t, 0.0003, 0.004);
    out[i] = static_cast<float>(first + 0.8 * second + 0.4 * tick);
  }
  return one_shot(std::move(out), length, 0.03);
}

PcmClip splash() {
  // A wheel through a puddle: a low wet thump, then droplets falling back.
  const double length = 0.7;
  Mono out(frames(length));
  Rng rng(0x59a5);
  PinkNoise pink(0x59a6);
  Svf body;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    if (i % 16 == 0) body.set(300.0 + 900.0 * std::exp(-t / 0.12), 0.9);
    const double wash = body.process(pink.next()).low * strike(t, 0.004, 0.16);
    const double thump = std::sin(kTwoPi * (90.0 + 60.0 * std::exp(-t / 0.03)) * t) * strike(t, 0.002, 0.06);
    out[i] = static_cast<float>(1.6 * wash + 0.7 * thump);
  }
  for (int d = 0; d < 7; ++d) {  // droplets: short rising blips, scattered after the splash
    const double at = 0.12 + 0.07 * d + 0.03 * rng.uniform();
    const double hz = 900.0 + 700.0 * rng.uniform();
    Mono drop(frames(0.05));
    double phase = 0;
    for (std::size_t i = 0; i < drop.size(); ++i) {
      const double t = seconds_at(i);
      phase += hz * (1.0 + 1.5 * t / 0.05) / kRate;
      drop[i] = static_cast<float>(0.25 * std::sin(kTwoPi * phase) * strike(t, 0.001, 0.012));
    }
    mix(out, drop, frames(at));
  }
  return one_shot(std::move(out), length, 0.08);
}

PcmClip peel() {
  // A sticker pulled off: a short papery rip that rises a little.
  const double length = 0.22;
  Mono out(frames(length));
  Rng rng(0x9ee1);
  Svf band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = seconds_at(i);
    if (i % 16 == 0) band.set(1800.0 + 3000.0 * t / length, 2.5);
    const double grain = (rng.uniform() < 0.3 ? 1.0 : 0.25) * rng.bipolar();
    out[i] = static_cast<float>(band.process(grain).band * strike(t, 0.01, 0.08));
  }
  return one_shot(std::move(out), length, 0.04);
}

// cmake/Sounds.cmake reads the names from these rows, so keep one {"name", function}, per line.
constexpr ClipRecipe kRecipes[] = {
    {"click", click},
    {"pop", pop},
    {"hop", hop},
    {"star", star},
    {"coin", coin},
    {"bump", bump},
    {"whoosh", whoosh},
    {"sparkle", sparkle},
    {"lullaby", lullaby},
    {"snooze", snooze},
    {"jingle_0", jingle_0},
    {"jingle_1", jingle_1},
    {"jingle_2", jingle_2},
    {"jingle_3", jingle_3},
    {"cheer_0", cheer_0},
    {"cheer_1", cheer_1},
    {"cheer_2", cheer_2},
    {"cheer_3", cheer_3},
    {"water_spray_loop", water_spray_loop},
    {"blower_loop", blower_loop},
    {"motor_loop", motor_loop},
    {"prop_plane_loop", prop_plane_loop},
    {"sea_plane_loop", sea_plane_loop},
    {"jet_plane_loop", jet_plane_loop},
    {"fuel_loop", fuel_loop},
    {"brush_loop", brush_loop},
    {"cloth_rub_loop", cloth_rub_loop},
    {"buffer_loop", buffer_loop},
    {"music_loop", music_loop},
    {"music_stations", music_stations},
    {"music_drive", music_drive},
    {"music_flight", music_flight},
    {"shutter", shutter},
    {"splash", splash},
    {"peel", peel},
};

}  // namespace

std::span<const ClipRecipe> clip_recipes() { return kRecipes; }

}  // namespace sg::synth
