/*
 * Writes and reads the versions record as JSON, and looks up screen presets in a constant table.
 * Reading starts from a default record and overwrites members from the text, while both preset
 * functions check the enum's number before using it as an index.
 */
#include "game/frame/versions.h"

#include "host/json.h"

#include <array>

namespace Halvorn {

std::string HalvornVersions::ToJson() const {
  host::OrderedJson j;
  j["Version"] = Version;
  j["GameVersion"] = GameVersion;
  j["iOSBuild"] = iOSBuild;
  // -1 writes one line without indentation; replace substitutes U+FFFD for invalid UTF-8 in
  // Version, where the default handler would throw.
  return j.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

std::optional<HalvornVersions> HalvornVersions::FromJson(std::string_view text) {
  auto j = host::json::Parse(text);
  if (!j) return std::nullopt;
  HalvornVersions v;
  if (j->is_null()) return v;  // the literal null: the defaults, so that readers always have a record
  if (!j->is_object()) return std::nullopt;
  host::json::ReadMember(*j, "Version", v.Version);
  host::json::ReadMember(*j, "GameVersion", v.GameVersion);
  host::json::ReadMember(*j, "iOSBuild", v.iOSBuild);
  return v;
}

namespace {
struct PresetInfo {
  const char* name;
  int width, height;
};
// A row's position is its enum value, so the order must match ResolutionPreset; P_1080x1920 is 6
// and reads row 6.
constexpr std::array<PresetInfo, kResolutionPresetCount> kPresets{{
    {"None", 0, 0},
    {"SS_621x1104", 621, 1104},
    {"SS_621x1344", 621, 1344},
    {"SS_1024x1366", 1024, 1366},
    {"P_1200x1600", 1200, 1600},
    {"P_1200x1500", 1200, 1500},
    {"P_1080x1920", 1080, 1920},
    {"P_886x1920", 886, 1920},
    {"V_768x1024", 768, 1024},
    {"V_1280x1600", 1280, 1600},
}};
}  // namespace

std::string ResolutionPresetName(ResolutionPreset preset) {
  const auto v = static_cast<std::int32_t>(preset);
  if (v >= 0 && v < kResolutionPresetCount) return kPresets[static_cast<std::size_t>(v)].name;
  return std::to_string(v);
}

bool ResolutionPresetSize(ResolutionPreset preset, int& width, int& height) {
  const auto v = static_cast<std::int32_t>(preset);
  // Starting at 1 shuts out None, whose row holds 0 x 0; on false, width and height keep the
  // caller's values.
  if (v < 1 || v >= kResolutionPresetCount) return false;
  width = kPresets[static_cast<std::size_t>(v)].width;
  height = kPresets[static_cast<std::size_t>(v)].height;
  return true;
}

}  // namespace Halvorn
