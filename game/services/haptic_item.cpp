/*
 * Plays haptic clips through the one shared controller and reads items from JSON. Two static weak
 * pointers record which item's clip is loaded and which item last started playback; controller
 * events clear them, and Play sets them again. Level, shift and stop calls reach the controller
 * only from the loaded item, and CanPlay compares priorities with the last played one.
 */
#include "game/services/haptic_item.h"

#include "host/log.h"
#include "host/resources.h"

#include <cmath>

namespace Halvorn {

namespace {

struct Statics {
  std::weak_ptr<HapticItem> loaded;
  std::weak_ptr<HapticItem> lastPlayed;
  host::Subscription loadedChanged;
  host::Subscription started;
};

// The static set-up, once per process at the first use of the class.
Statics& S() {
  // Never freed, so the pointer that the handlers capture stays valid for as long as the process
  // runs.
  static Statics* s = [] {
    auto* st = new Statics();
    st->loadedChanged = host::HapticController::LoadedClipChanged().Subscribe([st] { st->loaded.reset(); });
    st->started = host::HapticController::PlaybackStarted().Subscribe([st] { st->lastPlayed.reset(); });
    return st;
  }();
  return *s;
}

}  // namespace

HapticItem::HapticItem() { S(); }

std::shared_ptr<HapticItem> HapticItem::LoadedHapticItem() { return S().loaded.lock(); }
std::shared_ptr<HapticItem> HapticItem::LastPlayedHapticItem() { return S().lastPlayed.lock(); }

bool HapticItem::IsLoaded() const { return LoadedHapticItem().get() == this; }

// The value is stored in any case, so an item that is not loaded applies it at its next Play with
// a clip.
void HapticItem::SetHapticLevel(float level) {
  Level = level;
  if (IsLoaded()) host::HapticController::SetClipLevel(level);
}

void HapticItem::SetHapticFrequencyShift(float shift) {
  FrequencyShift = shift;
  if (IsLoaded()) host::HapticController::SetClipFrequencyShift(shift);
}

// A lower number ranks higher and ties may interrupt: while an item of priority 100 plays, 100 and
// 50 may start and 128 may not. If the playing item is unknown or gone, nothing may start until
// playback ends.
bool HapticItem::CanPlay() const {
  if (!host::HapticController::IsPlaying()) return true;
  const auto last = LastPlayedHapticItem();
  return last && Priority <= last->Priority;
}

void HapticItem::Play() {
  if (!CanPlay()) return;
  if (!Clip) {
    if (FallbackPreset == HapticPreset::Constant)
      host::Haptics::PlayConstant(Level, FrequencyShift, 100.f);
    else if (FallbackPreset == HapticPreset::Emphasis)
      host::Haptics::PlayEmphasis(Level, FrequencyShift, Loop);
    else
      host::Haptics::PlayPreset(FallbackPreset);
    return;
  }
  host::HapticController::Load(Clip);
  // Set after Load, because the LoadedClipChanged handler clears it; lastPlayed likewise follows
  // Play because of the PlaybackStarted handler.
  S().loaded = weak_from_this();
  host::HapticController::SetLoop(Loop);
  host::HapticController::SetClipLevel(Level);
  host::HapticController::SetClipFrequencyShift(FrequencyShift);
  if (SeekTime != 0.f && !Loop) host::HapticController::Seek(SeekTime);
  host::HapticController::SetFallbackPreset(FallbackPreset);
  host::HapticController::Play();
  S().lastPlayed = weak_from_this();
}

void HapticItem::Stop() {
  if (IsLoaded()) host::HapticController::Stop();
}

// A non-finite level or shift, or an unknown preset, leaves the item's default, and anything but
// an object gives a default item.
std::shared_ptr<HapticItem> HapticItem::FromJson(const host::Json& j) {
  auto item = Create();
  if (!j.is_object()) return item;
  if (const host::Json* clip = host::json::FindMember(j, "Clip"); clip && clip->is_object()) {
    host::HapticClip c;
    host::json::ReadMember(*clip, "Name", c.name);
    float d = 0.f;
    if (host::json::ReadMember(*clip, "Duration", d) && std::isfinite(d) && d >= 0.f) c.duration = d;
    item->Clip = std::make_shared<const host::HapticClip>(std::move(c));
  }
  host::json::ReadMember(j, "Loop", item->Loop);
  host::json::ReadMember(j, "Priority", item->Priority);
  float v = 0.f;
  if (host::json::ReadMember(j, "Level", v) && std::isfinite(v)) item->Level = v;
  if (host::json::ReadMember(j, "FrequencyShift", v) && std::isfinite(v)) item->FrequencyShift = v;
  int preset = 0;
  if (host::json::ReadMember(j, "FallbackPreset", preset)) {
    if (host::IsHapticPreset(preset))
      item->FallbackPreset = static_cast<HapticPreset>(preset);
    else
      host::Log::WarningF("HapticInventory: unknown FallbackPreset {}; kept HeavyImpact", preset);
  }
  return item;
}

std::optional<HapticInventory> HapticInventory::Parse(std::string_view text) {
  std::string error;
  auto j = host::json::Parse(text, &error);
  if (!j || !j->is_object()) {
    host::Log::ErrorF("HapticInventory: not a JSON object ({})", error);
    return std::nullopt;
  }
  HapticInventory inv;
  const host::Json* items = host::json::FindMember(*j, "Items");
  // A missing list is an empty inventory, while text that is not an object is a failure.
  if (!items || !items->is_array()) return inv;
  // Null entries are kept as null pointers, so positions match the resource and users of Items
  // must test for null.
  for (const auto& entry : *items) inv.Items.push_back(entry.is_null() ? nullptr : HapticItem::FromJson(entry));
  return inv;
}

std::optional<HapticInventory> HapticInventory::Load() {
  const auto text = host::Resources::LoadText("HapticInventory");
  if (!text) {
    host::Log::Error("HapticInventory: resource missing");
    return std::nullopt;
  }
  return Parse(*text);
}

}  // namespace Halvorn
