#include "game/frame/settings.h"

#include "game/frame/json_reader.h"
#include "host/log.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Halvorn {

using host::Json;
namespace JR = JsonReader;

namespace {

// Remote numbers that count, price, time or scale something must not be below 0: a negative
// one does not fit its record, so the text is refused whole (logged by the reader's caller)
// and the record held before stays.
void CheckNotBelowZero(int v, const std::string& path) {
  if (v < 0) throw JsonReadError(fmt::format("{}: {} is below 0", path, v));
}
void CheckNotBelowZero(const std::optional<int>& v, const std::string& path) {
  if (v) CheckNotBelowZero(*v, path);
}
void CheckNotBelowZero(const std::vector<int>& values, const std::string& path) {
  for (std::size_t i = 0; i < values.size(); ++i) CheckNotBelowZero(values[i], JR::Index(path, i));
}

// Where a remote float still lets the game play (the reader has already refused what is not
// finite). A value outside refuses the record like a negative count: the reasons for each
// bound are in docs/data-formats.md.
struct FloatRange {
  float min = 0.f;
  bool minExcluded = false;  // min itself stops play too
  float max = std::numeric_limits<float>::max();
};

void CheckInRange(float v, const FloatRange& range, const std::string& path) {
  if (range.minExcluded ? !(v > range.min) : !(v >= range.min))
    throw JsonReadError(fmt::format("{}: {} is {} {}", path, v, range.minExcluded ? "not above" : "below", range.min));
  if (!(v <= range.max)) throw JsonReadError(fmt::format("{}: {} is above {}", path, v, range.max));
}

namespace L = SettingsLimits;

// A list, table or camera set longer than the game could ever use refuses the record whole,
// before its entries are read (so a huge one costs one message, not one per entry).
void CheckNotLonger(std::size_t entries, std::size_t max, const std::string& path) {
  if (entries > max) throw JsonReadError(fmt::format("{}: {} entries are more than {}", path, entries, max));
}
constexpr FloatRange kNotBelowZero{};
constexpr FloatRange kAboveZero{0.f, true};

// JR::Member for a count, optional count or list of counts: none below 0, and a list no longer
// than maxEntries.
template <class T>
void MemberNotBelowZero(const Json& object, std::string_view name, T& out, const std::string& path,
                        std::size_t maxEntries = 0) {
  const Json* m = JR::Find(object, name);
  if (!m) return;
  const std::string member = JR::Join(path, name);
  if (maxEntries > 0 && m->is_array()) CheckNotLonger(m->size(), maxEntries, member);
  JR::Read(*m, out, member);
  CheckNotBelowZero(out, member);
}

// JR::Member for a float that must lie in range.
void MemberInRange(const Json& object, std::string_view name, float& out, const FloatRange& range, const std::string& path) {
  const Json* m = JR::Find(object, name);
  if (!m) return;
  const std::string member = JR::Join(path, name);
  JR::Read(*m, out, member);
  CheckInRange(out, range, member);
}

void ReadLevelEndArea(const Json& j, GameSettings::LevelEndAreaConfig& out, const std::string& path) {
  JR::RequireObject(j, path);
  MemberNotBelowZero(j, "LevelEndCollectorCapacities", out.LevelEndCollectorCapacities, path, L::kMaxLevelEndRows);
  MemberNotBelowZero(j, "LevelEndCollectorMoneyRewards", out.LevelEndCollectorMoneyRewards, path, L::kMaxLevelEndRows);
  MemberInRange(j, "DistanceBetweenRows", out.DistanceBetweenRows, kNotBelowZero, path);
  MemberInRange(j, "DistanceBeforeCollectorsStart", out.DistanceBeforeCollectorsStart, kNotBelowZero, path);
  // The whole area, the finish arch after the last row included: farther rows take hours to
  // run through, and beyond z 65,536 a slow runner's step no longer changes its z at all.
  const std::size_t rows = out.LevelEndCollectorCapacities.size();
  const double extent = static_cast<double>(out.DistanceBeforeCollectorsStart) +
                        static_cast<double>(rows) * static_cast<double>(out.DistanceBetweenRows);
  if (!(extent <= static_cast<double>(L::kMaxLevelEndExtent)))
    throw JsonReadError(fmt::format("{}: DistanceBeforeCollectorsStart {} + {} rows x DistanceBetweenRows {} reach {:.7g} past "
                                    "the level end, more than {}",
                                    path, out.DistanceBeforeCollectorsStart, rows, out.DistanceBetweenRows, extent,
                                    L::kMaxLevelEndExtent));
}

void ReadEvoGate(const Json& j, GameSettings::EvoGateConfig& out, const std::string& path) {
  JR::RequireObject(j, path);
  MemberNotBelowZero(j, "GateUnlockLevelRequirements", out.GateUnlockLevelRequirements, path, L::kMaxEvoGates);
  MemberNotBelowZero(j, "GateEvoRewards", out.GateEvoRewards, path, L::kMaxEvoGates);
}

void ReadCam(const Json& j, GameCam& out, const std::string& path) {
  JR::RequireObject(j, path);
  JR::Member(j, "Name", out.Name, path);
  JR::Member(j, "Euler", out.Euler, path);
  JR::Member(j, "Offset", out.Offset, path);
  MemberInRange(j, "Fov", out.Fov, {L::kMinFov, false, L::kMaxFov}, path);
  MemberInRange(j, "FarClip", out.FarClip, {L::kNearClip, true}, path);
  // The camera follows the runner from Offset: farther than the far clip, the runner is not drawn.
  const double reach = std::sqrt(static_cast<double>(out.Offset.X) * out.Offset.X +
                                 static_cast<double>(out.Offset.Y) * out.Offset.Y +
                                 static_cast<double>(out.Offset.Z) * out.Offset.Z);
  if (!(reach < static_cast<double>(out.FarClip)))
    throw JsonReadError(fmt::format("{}: the offset's length {} is not inside the far clip {}", path, reach, out.FarClip));
}

UnlockRandomEconomyItem ReadItem(const Json& j, const std::string& path) {
  UnlockRandomEconomyItem item;
  if (j.is_null()) return item;
  JR::RequireObject(j, path);
  MemberNotBelowZero(j, "p", item.Price, path);
  MemberNotBelowZero(j, "pi", item.PriceIncrease, path);
  return item;
}

}  // namespace

std::optional<InputSettings> InputSettings::FromJson(std::string_view text) {
  const Json j = JR::Parse(text, "InputSettings");
  if (j.is_null()) return std::nullopt;
  JR::RequireObject(j, "InputSettings");
  InputSettings s;
  MemberInRange(j, "SideSpeedFactor", s.SideSpeedFactor, kAboveZero, "InputSettings");
  return s;
}

std::optional<GameSettings> GameSettings::FromJson(std::string_view text) {
  const std::string path = "GameSettings";
  const Json j = JR::Parse(text, path);
  if (j.is_null()) return std::nullopt;
  JR::RequireObject(j, path);
  GameSettings s;
  MemberInRange(j, "ForwardSpeed", s.ForwardSpeed, {L::kMinForwardSpeed, false, L::kMaxForwardSpeed}, path);
  MemberNotBelowZero(j, "StartEvoYears", s.StartEvoYears, path);
  MemberInRange(j, "StartProjectileRange", s.StartProjectileRange, {0.f, false, L::kMaxStartProjectileRange}, path);
  MemberInRange(j, "StartFireRate", s.StartFireRate, kNotBelowZero, path);
  MemberInRange(j, "ProjectileSpeed", s.ProjectileSpeed, {L::kMinProjectileSpeed}, path);
  MemberInRange(j, "FireRateGain", s.FireRateGain, kNotBelowZero, path);
  MemberInRange(j, "ProjectileRangeGain", s.ProjectileRangeGain, {0.f, false, L::kMaxProjectileRangeGain}, path);
  if (const Json* m = JR::Find(j, "LevelEndArea")) ReadLevelEndArea(*m, s.LevelEndArea, JR::Join(path, "LevelEndArea"));
  if (const Json* m = JR::Find(j, "EvoGate")) ReadEvoGate(*m, s.EvoGate, JR::Join(path, "EvoGate"));
  return s;
}

std::optional<CamSettings> CamSettings::FromJson(std::string_view text) {
  const std::string path = "CamSettings";
  const Json j = JR::Parse(text, path);
  if (j.is_null()) return std::nullopt;
  JR::RequireObject(j, path);
  CamSettings s;
  MemberInRange(j, "BlendTime", s.BlendTime, {0.f, false, L::kMaxBlendTime}, path);
  if (const Json* cams = JR::Find(j, "Cameras")) {
    const std::string cpath = JR::Join(path, "Cameras");
    if (!cams->is_array()) throw JsonReadError(cpath + ": expected an array, got " + JR::TypeName(*cams));
    CheckNotLonger(cams->size(), L::kMaxCameras, cpath);
    std::vector<GameCam> cameras;
    for (std::size_t i = 0; i < cams->size(); ++i) {
      const std::string ipath = JR::Index(cpath, i);
      const Json& entry = (*cams)[i];
      if (entry.is_null()) {
        host::Log::ErrorF("Config: {} is null; the camera is left out", ipath);
        continue;
      }
      JR::RequireObject(entry, ipath);
      const Json* name = JR::Find(entry, "Name");
      if (!name || name->is_null() || (name->is_string() && name->get_ref<const std::string&>().empty())) {
        // A camera is found by its name; one without can never be used.
        host::Log::ErrorF("Config: {} has no \"Name\"; the camera is left out", ipath);
        continue;
      }
      GameCam cam;
      ReadCam(entry, cam, ipath);
      cameras.push_back(std::move(cam));
    }
    s.Cameras = std::move(cameras);
  }
  return s;
}

std::optional<UnlockRandomEconomy> UnlockRandomEconomy::FromJson(std::string_view text) {
  const Json j = JR::Parse(text, "UnlockRandomEconomy");
  if (j.is_null()) return std::nullopt;
  JR::RequireObject(j, "UnlockRandomEconomy");
  CheckNotLonger(j.size(), L::kMaxEconomyRows, "UnlockRandomEconomy");
  UnlockRandomEconomy economy;
  economy.Items.emplace();
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string path = JR::Join("UnlockRandomEconomy", it.key());
    if (it.key() == "default") {
      if (!it->is_null()) economy.Default = ReadItem(*it, path);
      continue;
    }
    economy.Items->emplace(it.key(), ReadItem(*it, path));
  }
  return economy;
}

}  // namespace Halvorn
