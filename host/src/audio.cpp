/*
 * Holds sound clips as encoded bytes, can synthesise a test tone as an in-memory WAV, and passes
 * playback and volume to the current runtime's platform. The listener volume is shared by the
 * whole process.
 */
#include "host/audio.h"

#include "host/log.h"
#include "host/runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>

namespace host {

namespace {
// Starts at 1 and only goes up; being atomic, it gives clips made on different threads distinct
// ids.
std::atomic<std::uint64_t> g_nextClipId{1};
float g_listenerVolume = 1.f;

// Writes the lowest byte first whatever the host's byte order: 0x1234 in 2 bytes becomes 34 12.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}
}  // namespace

AudioClip::AudioClip(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)), m_id(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::ErrorF("AudioClip: cannot read {}", file.string());
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto clip = std::make_shared<AudioClip>(std::move(bytes));
  clip->name = file.stem().string();
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Tone(float frequency, float seconds, int sampleRate) {
  // Has to precede the clamp, which would let NaN through.
  if (!std::isfinite(frequency)) frequency = 440.f;
  if (!std::isfinite(seconds)) seconds = 0.2f;
  frequency = std::clamp(frequency, 20.f, 20000.f);
  seconds = std::clamp(seconds, 0.01f, 10.f);
  sampleRate = std::clamp(sampleRate, 8000, 96000);
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
  std::vector<std::uint8_t> wav;
  const std::uint32_t dataBytes = samples * 2;
  wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts everything after this field: 0.5 s at 8000 Hz is 4000 samples, 8000 data
  // bytes and a size of 8036.
  PutLe(wav, 36 + dataBytes, 4);
  wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLe(wav, 16, 4);
  PutLe(wav, 1, 2);  // PCM
  PutLe(wav, 1, 2);  // mono
  PutLe(wav, static_cast<std::uint32_t>(sampleRate), 4);
  PutLe(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  PutLe(wav, 2, 2);
  PutLe(wav, 16, 2);
  wav.insert(wav.end(), {'d', 'a', 't', 'a'});
  PutLe(wav, dataBytes, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
    // Falls linearly towards zero so the tone does not end in a click.
    const float fade = 1.f - static_cast<float>(i) / static_cast<float>(samples);
    const float v = std::sin(6.2831853f * frequency * t) * fade * 0.5f;
    PutLe(wav, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767.f))), 2);
  }
  auto clip = std::make_shared<AudioClip>(std::move(wav));
  clip->name = "tone";
  return clip;
}

// A missing clip or mute is not counted, but a play without a runtime is. A non-finite volume
// plays at full.
void AudioSource::Play() {
  if (!clip || mute) return;
  ++m_playCount;
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  if (Runtime* rt = Runtime::TryCurrent()) rt->GetPlatform().PlayAudio(*clip, v);
}

// A non-finite value leaves the old volume in place; others are clamped and kept even without a
// runtime.
void AudioListener::SetVolume(float volume01) {
  if (!std::isfinite(volume01)) return;
  g_listenerVolume = std::clamp(volume01, 0.f, 1.f);
  if (Runtime* rt = Runtime::TryCurrent()) rt->GetPlatform().SetAudioVolume(g_listenerVolume);
}

float AudioListener::Volume() { return g_listenerVolume; }

}  // namespace host
