// The versions record shown by the settings popup, and the developer screen-resolution presets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Halvorn {

struct HalvornVersions {
  std::string Version = "0.1";
  std::int32_t GameVersion = 1;
  std::int32_t iOSBuild = 0;

  // Members in declaration order: {"Version":"0.1","GameVersion":1,"iOSBuild":0}.
  std::string ToJson() const;
  // Defaults, then the members present in the text (members of the wrong kind keep their
  // default). nullopt when the text is not JSON or not an object; a JSON null gives the defaults.
  static std::optional<HalvornVersions> FromJson(std::string_view text);
};

// Fixed window sizes for screenshots from the debug console. None: no change.
enum class ResolutionPreset : std::int32_t {
  None = 0,
  SS_621x1104 = 1,
  SS_621x1344 = 2,
  SS_1024x1366 = 3,
  P_1200x1600 = 4,
  P_1200x1500 = 5,
  P_1080x1920 = 6,
  P_886x1920 = 7,
  V_768x1024 = 8,
  V_1280x1600 = 9,
};
inline constexpr int kResolutionPresetCount = 10;

// "None", "SS_621x1104", ...; values outside the list give their number as text.
std::string ResolutionPresetName(ResolutionPreset preset);
// The preset's size; false for None and values outside 1..9.
bool ResolutionPresetSize(ResolutionPreset preset, int& width, int& height);

}  // namespace Halvorn
