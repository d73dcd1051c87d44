// Sound clips, sources that play them and the global listener volume. The windowed platform
// mixes through SDL2_mixer (the dummy driver when there is no sound device); the headless
// platform plays nothing but counts what was asked.
#pragma once

#include "host/game_object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace host {

// The bytes of a sound file (WAV, or anything SDL2_mixer reads).
class AudioClip {
 public:
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);  // null when unreadable
  // A short sine tone as 16-bit mono WAV, fading out; frequency and seconds are clamped.
  static std::shared_ptr<AudioClip> Tone(float frequency, float seconds, int sampleRate = 44100);

  std::string name;
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  std::uint64_t UniqueId() const { return m_id; }

  explicit AudioClip(std::vector<std::uint8_t> bytes);

 private:
  std::vector<std::uint8_t> m_bytes;
  std::uint64_t m_id;
};

class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.f;  // 0..1
  bool playOnAwake = false;
  bool mute = false;

  // Plays clip once on a free channel; nothing when there is no clip or the source is muted.
  void Play();
  int PlayCount() const { return m_playCount; }

  void Start() override {
    if (playOnAwake) Play();
  }

 private:
  int m_playCount = 0;
};

class AudioListener {
 public:
  // Global volume 0..1 (values outside are clamped, NaN is ignored).
  static void SetVolume(float volume01);
  static float Volume();
};

}  // namespace host
