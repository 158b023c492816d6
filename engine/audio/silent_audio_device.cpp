/*
 * Stands in for a mixer by arithmetic on the clock: play() notes a start time and a length, and
 * playing() compares them with the present when asked. Nothing runs in between, so a channel is
 * marked finished only by such a question. Each channel access goes through at(), which rejects
 * bad numbers.
 */
#include "engine/audio/silent_audio_device.h"

#include <stdexcept>

#include "engine/time/time.h"

namespace sg {

namespace {
// Unscaled: a paused game (time scale 0) does not pause the mixer either.
double now() { return Time::current().realTime; }
}  // namespace

SilentAudioDevice::SilentAudioDevice(int channels, LengthReader readLength)
    : readLength_(std::move(readLength)), channels_(static_cast<std::size_t>(channels > 0 ? channels : 0)) {}

std::shared_ptr<AudioClip> SilentAudioDevice::loadClip(const std::filesystem::path& wav) {
  auto clip = std::make_shared<AudioClip>();
  clip->length = readLength_(wav);
  return clip;
}

SilentAudioDevice::Channel& SilentAudioDevice::at(int channel) {
  if (channel < 0 || channel >= channelCount())
    throw std::out_of_range("sound channel " + std::to_string(channel) + " does not exist (there are " +
                            std::to_string(channelCount()) + ")");
  return channels_[static_cast<std::size_t>(channel)];
}

// The volume is left alone, because the audio system sets it before it calls play(). Clearing
// pausedAt lets a new clip run on a channel that was paused.
void SilentAudioDevice::play(int channel, const AudioClip& clip, bool loop) {
  Channel& c = at(channel);
  c.started = true;
  c.loop = loop;
  c.startedAt = now();
  c.length = clip.length;
  c.pausedAt = -1;
}

void SilentAudioDevice::stop(int channel) { at(channel).started = false; }

bool SilentAudioDevice::playing(int channel) {
  Channel& c = at(channel);
  // A paused or looping channel never runs out here. A clip of 2 seconds started at 10 ends at the
  // first question asked at 12 or later.
  if (c.started && c.pausedAt < 0 && !c.loop && now() - c.startedAt >= c.length) c.started = false;
  return c.started;
}

void SilentAudioDevice::setVolume(int channel, float volume) { at(channel).volume = volume; }

float SilentAudioDevice::volume(int channel) { return at(channel).volume; }

void SilentAudioDevice::pause(int channel) {
  Channel& c = at(channel);
  // A second pause keeps the first time, otherwise the span between the two would count as played.
  if (c.started && c.pausedAt < 0) c.pausedAt = now();
}

void SilentAudioDevice::resume(int channel) {
  Channel& c = at(channel);
  if (c.pausedAt < 0) return;
  // Started at 10, paused at 11 and resumed at 15, the start moves to 14, so a clip of 2 seconds
  // ends at 16 with one second played on each side.
  c.startedAt += now() - c.pausedAt;  // the time paused does not count towards the clip's end
  c.pausedAt = -1;
}

}  // namespace sg
