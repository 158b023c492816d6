/*
 * Keeps one table entry per device channel, saying which source the sound there belongs to.
 * Requests find a channel through ownChannel or claim and hand it to start, which plays the clip
 * and then fills in the entry; release stops the channel and clears it. endFrame sweeps the table
 * once a frame, after the device's own update, to free finished channels, follow changed clips and
 * refresh volumes. The ad pause and the app being away are separate flags, and sound is held while
 * either is set.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/asset_library.h"
#include "engine/core/calm_motion.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/system_registry.h"
#include "engine/log/log.h"

namespace sg {

SG_ENGINE_SYSTEM(AudioSystem, 400);

namespace {
std::string owner(const AudioSource& source) { return "AudioSource on " + source.gameObject().path(); }

std::unique_ptr<AudioDevice> injectedDevice(const EngineOptions& o) {
  if (!o.audioDevice) throw std::logic_error("the audio system has no audio device: set EngineOptions::audioDevice");
  return o.audioDevice();
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine) : AudioSystem(engine, injectedDevice(engine.options())) {}

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), muted_(engine.options().mute), headless_(engine.options().headless) {
  if (!device_) throw std::logic_error("AudioSystem needs an audio device");
  channels_.resize(static_cast<std::size_t>(device_->channelCount()));
  // The loader keeps this raw pointer, so the destructor has to take the loader out before the
  // device goes.
  AudioDevice* d = device_.get();
  AssetLibrary::instance().setLoader(AudioClip::kAssetKind,
                                     [d](const std::filesystem::path& wav) -> std::shared_ptr<void> { return d->loadClip(wav); });
  log::info("audio: " + device_->name() + ", " + std::to_string(channels_.size()) + " channels" +
            (muted_ ? ", muted" : ""));
}

AudioSystem::~AudioSystem() {
  // Clips already loaded keep their samples alive; new ones cannot be loaded without a device.
  AssetLibrary::instance().setLoader(AudioClip::kAssetKind, {});
  // Members outlive the destructor's body, so the device is still there to stop each channel.
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) release(c);
}

// Goes by the table alone, without asking the device, so a finished entry that endFrame has not
// yet cleared is reused by the next play.
int AudioSystem::ownChannel(const AudioSource& source) const {
  for (std::size_t c = 0; c < channels_.size(); ++c)
    if (!channels_[c].oneShot && channels_[c].owner.get() == &source) return static_cast<int>(c);
  return -1;
}

// Takes the first channel that is unowned or has finished. When all are sounding, the one-shot
// with the lowest order gives way: of one-shots with orders 12, 7 and 9, the one with 7. A
// source's own channel is not taken while it plays, so a table full of those gives -1.
int AudioSystem::claim(AudioSource& source, bool oneShot) {
  int oldest = -1;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    const Channel& ch = channels_[static_cast<std::size_t>(c)];
    if (!ch.owner || !device_->playing(c)) return c;
    if (ch.oneShot && (oldest < 0 || ch.order < channels_[static_cast<std::size_t>(oldest)].order)) oldest = c;
  }
  if (oldest < 0)
    log::error(owner(source) + ": all " + std::to_string(channels_.size()) + " sound channels hold playing sources; " +
               (oneShot ? "this one-shot" : "this sound") + " is dropped");
  return oldest;
}

bool AudioSystem::start(int channel, AudioSource& source, const AssetRef<AudioClip>& clip, bool loop, bool oneShot) {
  std::shared_ptr<AudioClip> loaded = clip.get();  // a missing clip was logged by the asset library
  if (!loaded) return false;
  Channel& ch = channels_.at(static_cast<std::size_t>(channel));
  try {
    // The volume goes first, so the sound does not begin at the level the channel's last owner
    // left.
    device_->setVolume(channel, volumeFor(source));
    device_->play(channel, *loaded, loop);
    // A sound started during a hold is paused at once and begins when applyHold resumes the
    // channels.
    if (held()) device_->pause(channel);
  } catch (const std::exception& e) {
    log::error(owner(source) + ": clip `" + clip.name() + "` cannot play: " + e.what());
    release(channel);
    return false;
  }
  ch.owner.reset(&source);
  ch.oneShot = oneShot;
  ch.clip = clip.name();
  // Counting starts at 1, so order 0 marks an entry with nothing started; release, applyHold and
  // endFrame rely on that.
  ch.order = ++started_;
  // Which channel is the mixer's business: the line says what a player would hear.
  log::debug("sound: " + clip.name() + " plays" +
             (switchedOff(source) ? (source.music ? ", silenced by the music switch" : ", silenced by the effects switch")
                                  : ""));
  return true;
}

void AudioSystem::release(int channel) {
  Channel& ch = channels_.at(static_cast<std::size_t>(channel));
  // Either sign of use is enough: an entry whose owner is gone but whose order is set still has
  // its device channel stopped.
  if (ch.owner || ch.order) device_->stop(channel);
  ch = Channel{};
}

void AudioSystem::play(AudioSource& source, const AssetRef<AudioClip>& clip, bool loop) {
  // Playing again reuses the source's own channel, so the new sound replaces the old one instead
  // of joining it.
  int channel = ownChannel(source);
  if (channel < 0) channel = claim(source, false);
  // A clip that cannot play still ends what this source played before.
  if (channel >= 0 && !start(channel, source, clip, loop, false)) release(channel);
}

void AudioSystem::playOneShot(AudioSource& source, const AssetRef<AudioClip>& clip) {
  int channel = claim(source, true);
  // A missing clip makes start return before it touches the device, so a one-shot whose channel
  // was claimed goes on playing. A refusal by the device clears the channel.
  if (channel >= 0) start(channel, source, clip, false, true);
}

void AudioSystem::stop(AudioSource& source) {
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (channels_[static_cast<std::size_t>(c)].owner.get() == &source) release(c);
}

bool AudioSystem::isPlaying(const AudioSource& source) { return !channelsOf(source).empty(); }

std::vector<int> AudioSystem::channelsOf(const AudioSource& source) {
  std::vector<int> out;
  int own = ownChannel(source);
  if (own >= 0 && device_->playing(own)) out.push_back(own);
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    const Channel& ch = channels_[static_cast<std::size_t>(c)];
    if (ch.oneShot && ch.owner.get() == &source && device_->playing(c)) out.push_back(c);
  }
  return out;
}

float AudioSystem::volumeFor(const AudioSource& source) const {
  if (muted_ || source.mute || !(source.volume > 0)) return 0;  // NaN is silence too
  if (switchedOff(source)) return 0;
  // The cap comes after the calm factor, so a volume above 1 is not cut to 1 before it is
  // softened.
  if (source.music && CalmMotion::on()) return std::min(source.volume * CalmMotion::kMusicVolume, 1.0f);
  return std::min(source.volume, 1.0f);
}

void AudioSystem::setMusicOn(bool on) {
  if (on == musicOn_) return;
  musicOn_ = on;
  log::info(std::string("sound: music ") + (on ? "on" : "off"));
  // Without this the switch would be heard only after the next endFrame.
  refreshVolumes();
}

void AudioSystem::setEffectsOn(bool on) {
  if (on == effectsOn_) return;
  effectsOn_ = on;
  log::info(std::string("sound: effects ") + (on ? "on" : "off"));
  refreshVolumes();
}

void AudioSystem::refreshVolumes() {
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (AudioSource* source = channels_[static_cast<std::size_t>(c)].owner.get()) device_->setVolume(c, volumeFor(*source));
}

void AudioSystem::setPaused(bool paused) {
  // The combined state is read before the flag changes, because applyHold acts only when that
  // state flips. If an ad closes while the app is away, held() stays true and nothing resumes
  // until the app is back.
  bool before = held();
  paused_ = paused;
  applyHold(before);
}

void AudioSystem::applyHold(bool before) {
  if (held() == before) return;
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c)
    if (channels_[static_cast<std::size_t>(c)].order) held() ? device_->pause(c) : device_->resume(c);
}

void AudioSystem::appLife(AppLife event) {
  bool before = held();
  // The flag check makes a repeated event of the same kind do nothing, not even log.
  if (event == AppLife::WillEnterBackground && !background_) {
    background_ = true;
    log::info("sound: held while the app is away");
  } else if (event == AppLife::DidEnterForeground && background_) {
    background_ = false;
    log::info("sound: goes on");
  }
  else if (event == AppLife::LowMemory) log::info("low memory: let go of " + std::to_string(device_->releaseIdle()) + " decoded sounds");
  applyHold(before);
}

void AudioSystem::preloadAllClips() {
  // Set here rather than in endFrame, so an earlier call from elsewhere also keeps endFrame from
  // asking again.
  preloaded_ = true;
  device_->preload(AssetLibrary::instance().locateAll(AudioClip::kAssetKind));
}

void AudioSystem::endFrame() {
  // Decoding a compressed clip can take longer than a frame: a player's first tap on a tool
  // must not stall. The decoding starts once the first frame is out, so it does not slow it
  // either (a sound played sooner is decoded first). Headless runs keep simulated time and
  // decode only what plays, between frames.
  if (!preloaded_ && !headless_) preloadAllClips();
  device_->update();
  for (int c = 0; c < static_cast<int>(channels_.size()); ++c) {
    Channel& ch = channels_[static_cast<std::size_t>(c)];
    if (!ch.order) continue;
    AudioSource* source = ch.owner.get();
    if (!source || !device_->playing(c)) {
      release(c);
      continue;
    }
    // One-shots are left out because their clip need not be the source's: a "coin" laid over
    // "theme" would otherwise be cut off here.
    if (!ch.oneShot && source->clip.name() != ch.clip) {
      // The source was given another clip while playing: it plays the new one from its start.
      if (source->clip.empty()) release(c);
      else if (!start(c, *source, source->clip, source->loop, false)) release(c);
      continue;
    }
    // Set every frame, so changes to volume, mute, music or calm mode reach sounds that are
    // already playing.
    device_->setVolume(c, volumeFor(*source));
  }
}

}  // namespace sg
