/*
 * Tracks haptic playback, one at a time, for the current runtime. Presets, constant and emphasis
 * effects and loaded clips all take the same path: an entry goes into the history, then
 * HapticsModule::Start replaces whatever was playing and announces it. Advance moves the clock and
 * ends a playback that has run its length. HapticController keeps the clip and its settings in the
 * same module, and they take effect at the next Play, except for looping, which also reaches a
 * running clip.
 */
#include "host/haptics.h"

#include "host/log.h"
#include "host/module.h"
#include "host/runtime.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// The notifications outlive runtimes: subscribers set up once per process stay subscribed.
struct Notifications {
  Event<> loadedClipChanged;
  Event<> playbackStarted;
  Event<> playbackStopped;
};
Notifications& Notes() {
  static Notifications n;
  return n;
}

class HapticsModule final : public RuntimeModule {
 public:
  // Runs on unscaled time, so a change of time scale does not stretch a playback. A delta that is
  // negative or not finite counts as zero.
  void Advance(float, float unscaledDeltaTime) override {
    if (!m_playing) return;
    const float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.f ? unscaledDeltaTime : 0.f;
    m_time += dt;
    // A playback without length ends at the first Advance after its start, unless it loops; then
    // it goes on until stopped or replaced.
    if (m_loop || m_length <= 0.f) {
      // Wraps instead of resetting, so the overshoot is kept: 1.2 s into a 0.5 s loop becomes 0.2
      // s.
      if (m_loop && m_length > 0.f) m_time = std::fmod(m_time, m_length);
      if (!m_loop && m_length <= 0.f) StopNow();
      return;
    }
    if (m_time >= m_length) StopNow();
  }

  void Start(float length, bool loop, float offset, bool isClip) {
    // The old playback is stopped first, so subscribers get its stop before the new start.
    if (m_playing) StopNow();
    m_playing = true;
    m_isClip = isClip;
    m_length = length;
    m_loop = loop;
    m_time = offset;
    // Raised last, when the state already describes the new playback.
    Notes().playbackStarted.Invoke();
  }

  // Does nothing when idle, so each start is matched by at most one stop notification. The state
  // is cleared before the notification, so subscribers already see playback as ended.
  void StopNow() {
    if (!m_playing) return;
    m_playing = false;
    m_isClip = false;
    m_time = 0.f;
    Notes().playbackStopped.Invoke();
  }

  // Playback state.
  bool m_playing = false;
  // True only while a loaded clip is playing; Load, SetLoop and PlaybackTime use it to leave other
  // effects alone.
  bool m_isClip = false;
  bool m_loop = false;
  float m_length = 0.f;
  float m_time = 0.f;

  // Controller settings.
  std::shared_ptr<const HapticClip> m_clip;
  // The loop setting for clips, kept apart from m_loop, which belongs to the running playback and
  // is overwritten by every Start.
  bool m_clipLoop = false;
  float m_level = 1.f;
  float m_shift = 0.f;
  // Start offset for the next Play, which uses it up.
  float m_seek = 0.f;
  HapticPresetType m_fallback = HapticPresetType::None;

  std::vector<HapticPlayback> m_history;
};

// Null when there is no current runtime. The public calls then do nothing or return a neutral
// value.
HapticsModule* Lib() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? &rt->Module<HapticsModule>() : nullptr;
}

// Needed ahead of std::clamp, which would let a NaN through.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

void StartPreset(HapticsModule& m, HapticPresetType preset) {
  HapticPlayback p;
  p.kind = HapticPlayback::Kind::Preset;
  p.preset = preset;
  p.duration = Haptics::kPresetDuration;
  m.m_history.push_back(p);
  m.Start(Haptics::kPresetDuration, false, 0.f, false);
}

}  // namespace

// Passing this test is not enough to play: PlayPreset and Play also turn None away.
bool IsHapticPreset(int value) { return value >= -1 && value <= 10; }

const char* HapticPresetName(HapticPresetType preset) {
  switch (preset) {
    case HapticPresetType::Selection: return "Selection";
    case HapticPresetType::Success: return "Success";
    case HapticPresetType::Warning: return "Warning";
    case HapticPresetType::Failure: return "Failure";
    case HapticPresetType::LightImpact: return "LightImpact";
    case HapticPresetType::MediumImpact: return "MediumImpact";
    case HapticPresetType::HeavyImpact: return "HeavyImpact";
    case HapticPresetType::RigidImpact: return "RigidImpact";
    case HapticPresetType::SoftImpact: return "SoftImpact";
    case HapticPresetType::Emphasis: return "Emphasis";
    case HapticPresetType::Constant: return "Constant";
    // There is no default label, so a value outside the enum also leaves the switch and reads as
    // "None".
    case HapticPresetType::None: break;
  }
  return "None";
}

void Haptics::PlayPreset(HapticPresetType preset) {
  auto* m = Lib();
  if (!m || preset == HapticPresetType::None || !IsHapticPreset(static_cast<int>(preset))) return;
  StartPreset(*m, preset);
}

void Haptics::PlayConstant(float amplitude, float frequency, float duration) {
  auto* m = Lib();
  if (!m) return;
  HapticPlayback p;
  p.kind = HapticPlayback::Kind::Constant;
  p.amplitude = std::clamp(Finite(amplitude, 0.f), 0.f, 1.f);
  p.frequency = std::clamp(Finite(frequency, 0.f), 0.f, 1.f);
  p.duration = std::max(0.f, Finite(duration, 0.f));
  m->m_history.push_back(p);
  m->Start(p.duration, false, 0.f, false);
}

void Haptics::PlayEmphasis(float amplitude, float frequency, bool loop) {
  auto* m = Lib();
  if (!m) return;
  HapticPlayback p;
  p.kind = HapticPlayback::Kind::Emphasis;
  p.amplitude = std::clamp(Finite(amplitude, 0.f), 0.f, 1.f);
  p.frequency = std::clamp(Finite(frequency, 0.f), 0.f, 1.f);
  p.duration = kPresetDuration;
  p.loop = loop;
  m->m_history.push_back(p);
  m->Start(kPresetDuration, loop, 0.f, false);
}

// The reference points into the current runtime's module, or to a shared empty list when there is
// none.
const std::vector<HapticPlayback>& Haptics::History() {
  static const std::vector<HapticPlayback> none;
  auto* m = Lib();
  return m ? m->m_history : none;
}

void HapticController::Load(std::shared_ptr<const HapticClip> clip) {
  auto* m = Lib();
  if (!m) return;
  const bool changed = clip != m->m_clip;
  // Stops before the swap, so subscribers to the stop still find the old clip through LoadedClip.
  // A preset or other effect keeps playing.
  if (changed && m->m_isClip) m->StopNow();
  m->m_clip = std::move(clip);
  // Loading clears the offset even for the same clip, so Seek has to come after Load.
  m->m_seek = 0.f;
  if (changed) Notes().loadedClipChanged.Invoke();
}

std::shared_ptr<const HapticClip> HapticController::LoadedClip() {
  auto* m = Lib();
  return m ? m->m_clip : nullptr;
}

void HapticController::SetLoop(bool loop) {
  if (auto* m = Lib()) {
    m->m_clipLoop = loop;
    if (m->m_isClip) m->m_loop = loop;
  }
}
bool HapticController::Loop() {
  auto* m = Lib();
  return m && m->m_clipLoop;
}

void HapticController::SetClipLevel(float level) {
  if (auto* m = Lib(); m && std::isfinite(level)) m->m_level = std::clamp(level, 0.f, 1.f);
}
float HapticController::ClipLevel() {
  auto* m = Lib();
  return m ? m->m_level : 0.f;
}

void HapticController::SetClipFrequencyShift(float shift) {
  if (auto* m = Lib(); m && std::isfinite(shift)) m->m_shift = std::clamp(shift, -1.f, 1.f);
}
float HapticController::ClipFrequencyShift() {
  auto* m = Lib();
  return m ? m->m_shift : 0.f;
}

// Does not move a running playback. The offset is held to the clip's length: 5 s into a 2 s clip
// becomes 2, and without a clip it is 0.
void HapticController::Seek(float seconds) {
  auto* m = Lib();
  if (!m || !std::isfinite(seconds)) return;
  const float length = m->m_clip ? std::max(0.f, Finite(m->m_clip->duration, 0.f)) : 0.f;
  m->m_seek = std::clamp(seconds, 0.f, length);
}

void HapticController::SetFallbackPreset(HapticPresetType preset) {
  // Stored unchecked; Play tests it before use.
  if (auto* m = Lib()) m->m_fallback = preset;
}
HapticPresetType HapticController::FallbackPreset() {
  auto* m = Lib();
  return m ? m->m_fallback : HapticPresetType::None;
}

void HapticController::Play() {
  auto* m = Lib();
  if (!m) return;
  // Without a clip the fallback preset plays instead, and the level, shift, loop and seek settings
  // have no part in it.
  if (!m->m_clip) {
    if (m->m_fallback != HapticPresetType::None && IsHapticPreset(static_cast<int>(m->m_fallback)))
      StartPreset(*m, m->m_fallback);
    return;
  }
  HapticPlayback p;
  p.kind = HapticPlayback::Kind::Clip;
  p.clip = m->m_clip->name;
  p.amplitude = m->m_level;
  p.frequency = m->m_shift;
  p.loop = m->m_clipLoop;
  p.startOffset = m->m_seek;
  p.duration = std::max(0.f, Finite(m->m_clip->duration, 0.f));
  // Recorded before Start, so a subscriber to the start finds this entry last in the history.
  m->m_history.push_back(p);
  const float offset = m->m_seek;
  // Cleared before Start, so a Seek made by a subscriber during its notifications is kept for the
  // following Play.
  m->m_seek = 0.f;
  m->Start(p.duration, p.loop, offset, true);
}

// Ends any kind of playback, not just clips.
void HapticController::Stop() {
  if (auto* m = Lib()) m->StopNow();
}

bool HapticController::IsPlaying() {
  auto* m = Lib();
  return m && m->m_playing;
}

// Stays 0 while a preset, constant or emphasis effect plays, though IsPlaying is true then.
float HapticController::PlaybackTime() {
  auto* m = Lib();
  return m && m->m_isClip ? m->m_time : 0.f;
}

Event<>& HapticController::LoadedClipChanged() { return Notes().loadedClipChanged; }
Event<>& HapticController::PlaybackStarted() { return Notes().playbackStarted; }
Event<>& HapticController::PlaybackStopped() { return Notes().playbackStopped; }

}  // namespace host
