// A simulated haptics library: fixed presets, parametric constant and emphasis patterns, and a
// controller that plays one loaded clip at a time (level, frequency shift, looping, seeking,
// a fallback preset). Playback runs on a clock of real (unscaled) time advanced by the frame
// loop; every start and stop is recorded, so tests and tools can see what was felt.
//
// The library lives with the current runtime; without one every call does nothing.
#pragma once

#include "host/event.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

enum class HapticPresetType : int {
  None = -1,
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  Emphasis = 9,
  Constant = 10,
};
// "HeavyImpact" and so on; "None" for None and for values outside the list.
const char* HapticPresetName(HapticPresetType preset);
bool IsHapticPreset(int value);

// A haptic clip asset: a name and how long one pass lasts.
struct HapticClip {
  std::string name;
  float duration = 0.f;  // seconds, >= 0
};

// One playback start, as recorded.
struct HapticPlayback {
  enum class Kind { Preset, Constant, Emphasis, Clip };
  Kind kind = Kind::Preset;
  HapticPresetType preset = HapticPresetType::None;  // Preset: the kind played
  std::string clip;                                  // Clip: its name
  float amplitude = 0.f;                             // patterns: amplitude; clip: level
  float frequency = 0.f;                             // patterns: frequency; clip: frequency shift
  float duration = 0.f;                              // Constant: seconds
  bool loop = false;
  float startOffset = 0.f;                           // Clip: seconds sought before the start
};

class Haptics {
 public:
  // How long a preset, and one pass of an emphasis pattern, is felt (seconds).
  static constexpr float kPresetDuration = 0.15f;

  // Presets and patterns also play on the controller: it reports playing while they last and
  // raises its started notification (a pattern or preset ends any clip playback first).
  static void PlayPreset(HapticPresetType preset);
  static void PlayConstant(float amplitude, float frequency, float duration);
  static void PlayEmphasis(float amplitude, float frequency, bool loop);

  // Every playback started by this runtime's library, oldest first.
  static const std::vector<HapticPlayback>& History();
};

// The clip controller.
class HapticController {
 public:
  // Loading a different clip (or none) raises LoadedClipChanged.
  static void Load(std::shared_ptr<const HapticClip> clip);
  static std::shared_ptr<const HapticClip> LoadedClip();
  static void SetLoop(bool loop);
  static bool Loop();
  // Level and frequency shift apply at once, also during playback. Non-finite values are ignored.
  static void SetClipLevel(float level);
  static float ClipLevel();
  static void SetClipFrequencyShift(float shift);
  static float ClipFrequencyShift();
  // Where the next Play starts, in seconds (clamped to the clip).
  static void Seek(float seconds);
  static void SetFallbackPreset(HapticPresetType preset);
  static HapticPresetType FallbackPreset();
  // Plays the loaded clip; without one, plays the fallback preset.
  static void Play();
  static void Stop();
  static bool IsPlaying();
  // Seconds into the current clip playback (0 when not playing a clip).
  static float PlaybackTime();

  static Event<>& LoadedClipChanged();
  static Event<>& PlaybackStarted();
  static Event<>& PlaybackStopped();
};

}  // namespace host
