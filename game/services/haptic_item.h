// One playable haptic: a clip, or a preset when it has none, with a priority deciding whether it
// may interrupt the haptic that is playing (a lower number is a higher priority). Items are
// shared: the controller's loaded and last-played items are held as weak handles.
//
// HapticInventory: the list of items of the haptics test screen, read from the data resource
// "HapticInventory": {"Items": [ {"Clip": {"Name": "...", "Duration": 1.5} | null,
// "Loop": true, "Priority": 128, "Level": 1, "FrequencyShift": 0, "FallbackPreset": 6}, null, ...]}.
#pragma once

#include "host/haptics.h"
#include "host/json.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Halvorn {

using HapticPreset = host::HapticPresetType;

class HapticItem : public std::enable_shared_from_this<HapticItem> {
 public:
  static std::shared_ptr<HapticItem> Create() { return std::shared_ptr<HapticItem>(new HapticItem()); }

  // Stored data.
  std::shared_ptr<const host::HapticClip> Clip;
  bool Loop = true;
  int Priority = 128;
  float Level = 1.f;
  float FrequencyShift = 0.f;
  HapticPreset FallbackPreset = HapticPreset::HeavyImpact;

  // Set at run time only: where a non-looping clip starts, in seconds.
  float SeekTime = 0.f;

  float HapticLevel() const { return Level; }
  // Stores the value; when this item is the loaded one, the controller takes it at once.
  void SetHapticLevel(float level);
  float HapticFrequencyShift() const { return FrequencyShift; }
  void SetHapticFrequencyShift(float shift);

  bool CanPlay() const;
  void Play();
  void Stop();
  bool IsLoaded() const;

  // The item whose clip the controller holds / whose clip playback started last (null: none).
  static std::shared_ptr<HapticItem> LoadedHapticItem();
  static std::shared_ptr<HapticItem> LastPlayedHapticItem();

  // An item from its stored form; members absent or of the wrong kind keep their defaults.
  static std::shared_ptr<HapticItem> FromJson(const host::Json& j);

 private:
  HapticItem();
};

struct HapticInventory {
  // Null entries stand for empty slots of the list.
  std::vector<std::shared_ptr<HapticItem>> Items;

  // Parses the stored form; nullopt (with a logged error) when the text is not such an object.
  static std::optional<HapticInventory> Parse(std::string_view text);
  // The resource "HapticInventory"; nullopt when missing or malformed.
  static std::optional<HapticInventory> Load();
};

}  // namespace Halvorn
