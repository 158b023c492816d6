// grown_ups_settings.h — what a grown-up decides in the corner, kept in the store: the daily
// play limit, the music and effects switches, one-switch play, calm mode and the
// reward-video switch. A missing sound or reward-video switch reads on, a missing limit,
// one-switch or calm switch off, so a new game plays as it always has.
#pragma once

#include <string_view>

namespace sg {
class Store;
}

namespace sg::grown_ups {

inline constexpr std::string_view kTimerMinutes = "GrownUps.TimerMinutes";
inline constexpr std::string_view kMusic = "GrownUps.Music";
inline constexpr std::string_view kEffects = "GrownUps.Effects";
// 1 on, 0 off: whether the video buttons (unlock, coin offer, multiply) are offered at all.
inline constexpr std::string_view kRewardVideos = "GrownUps.RewardVideos";
inline constexpr std::string_view kOneSwitch = "GrownUps.OneSwitch";
inline constexpr std::string_view kCalm = "GrownUps.Calm";
inline constexpr std::string_view kPlayedSeconds = "GrownUps.PlayedSeconds";
inline constexpr std::string_view kPlayedDate = "GrownUps.PlayedDate";
// Seconds beyond the limit that waking the garage gave on the PlayedDate.
inline constexpr std::string_view kExtraSeconds = "GrownUps.ExtraSeconds";
// The later day a wrong clock had recorded play under, while today carries its time on.
inline constexpr std::string_view kPlayedLaterDay = "GrownUps.PlayedLaterDay";

// The limits the corner offers, in minutes a day; 0 is off.
inline constexpr int kTimerChoices[] = {0, 10, 20, 30};
// A stored limit beyond a whole day is taken as a day.
inline constexpr int kLongestLimitMinutes = 24 * 60;

// 0 (off) .. kLongestLimitMinutes.
int timerMinutes();
void setTimerMinutes(int minutes);

bool musicOn();
bool effectsOn();
void setMusicOn(bool on);
void setEffectsOn(bool on);
bool rewardVideosOn();
void setRewardVideosOn(bool on);
// One-switch play: the whole game with one input (1 on; 0 or missing off).
bool oneSwitchOn();
void setOneSwitchOn(bool on);

// Calm mode: less motion, fewer and slower particles, softer music. 1 on, 0 off; missing
// follows what the device reports (the browser's prefers-reduced-motion).
bool calmOn();
void setCalmOn(bool on);

// Hands both switches to the audio system; nothing happens where the engine has no sound.
void applySoundSwitches();

// The game's store, or null where the engine runs without one (or there is no engine).
Store* store();

}  // namespace sg::grown_ups
