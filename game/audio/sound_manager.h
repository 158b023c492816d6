// sound_manager.h — a scene's sound and effects service: two one-shot effect channels, the
// one loop channel, the game's effect clip lists, and the celebration (a particle burst and
// two sounds from four sets taken in turn). Others reach it through `instance`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/asset_ref.h"

namespace sg {

class ParticleSystem;

class SoundManager : public Component {
 public:
  using Clip = AssetRef<AudioClip>;

  // The newest scene's service; reads null once that scene has ended.
  static inline Ref<SoundManager> instance;
  // Which celebration set comes next; belongs to the type, so it runs on across scenes.
  static inline std::int32_t counter = 0;

  Ref<AudioSource> effectSource;
  Ref<AudioSource> effectSource2;
  Ref<AudioSource> loopSource;
  Clip buttonClick;
  std::vector<Clip> TaskSound;
  std::vector<Clip> GreetSound;
  std::vector<Clip> LoopSound;
  std::vector<Clip> SingleSound;
  std::vector<Ref<ParticleSystem>> TaskParticles;
  Ref<ParticleSystem> FinalParticles;

  // The service callers use; throws (and so is logged) when the scene has none.
  static SoundManager& current();

  void awake() override;

  void PlayEffect(const Clip& x);
  void PlayEffect2(const Clip& x);
  void PlayLoop(const Clip& x);
  void StopLoop();
  void StopLoopForCurrent();
  void PLayParticleAndSOund();
  void PlayParticlesAndTaskSOundOnly();
  void PLay_Single_ParticleAndSOund(Vec3 Pos);
  void FinalTaskP();

  // Scene bindings name clips.
  void PlayEffectNamed(const std::string& clip) { PlayEffect(Clip(clip)); }
  void PlayEffect2Named(const std::string& clip) { PlayEffect2(Clip(clip)); }
  void PlayLoopNamed(const std::string& clip) { PlayLoop(Clip(clip)); }

 private:
  void nextSet();
  void playCelebrationSounds();
};

}  // namespace sg
