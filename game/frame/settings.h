// The tunable settings records. Defaults live here; remote configuration replaces a record
// whole with one read from its JSON text (see docs/data-formats.md).
#pragma once

#include "game/frame/vec.h"
#include "host/camera.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

// Where the remote numbers of the records still let the game play. A record text holding a
// number outside its range is refused whole, like one that does not parse; the reasons for
// each bound are in docs/data-formats.md.
namespace SettingsLimits {
// The runner's step (0.02 s x speed x up to kMaxBandSpeedMultiplier on a fast band) must stay
// shorter than the 1.22 units in which it touches the finish arch, or it may pass the arch
// without ending the level. Near 0 it never gets there.
inline constexpr float kMinForwardSpeed = 0.1f;
inline constexpr float kMaxForwardSpeed = 30.f;
// The fastest band a remote level may hold (the level pack refuses a faster one).
inline constexpr float kMaxBandSpeedMultiplier = 2.f;
// A shot that hits nothing lives range / speed seconds; nothing else removes it.
inline constexpr float kMinProjectileSpeed = 1.f;
inline constexpr float kMaxStartProjectileRange = 1000.f;
inline constexpr float kMaxProjectileRangeGain = 10.f;
// A blend starts from a pose that stands still while the runner runs on.
inline constexpr float kMaxBlendTime = 10.f;
// The lens range the camera draws; outside it a lens is drawn as the nearest end.
inline constexpr float kMinFov = host::Camera::kMinFieldOfView;
inline constexpr float kMaxFov = host::Camera::kMaxFieldOfView;
// The game camera's near clip plane (the host camera's, never changed by the game).
inline constexpr float kNearClip = host::Camera::kDefaultNearClip;

// How far past the level end object its finish arch (after the last row) may stand:
// DistanceBeforeCollectorsStart + rows x DistanceBetweenRows. With a level end placed at most
// 2000 along the road nothing lies beyond z 4096, where the slowest runner still moves.
inline constexpr float kMaxLevelEndExtent = 2000.f;

// How much a record may hold: more than a phone build could ever use refuses the record (the
// reasons are in docs/data-formats.md). The level end builds one row of briefcases per entry.
inline constexpr std::size_t kMaxLevelEndRows = 200;
// Sub-gates of a multi-gate, one lane each across the gate.
inline constexpr std::size_t kMaxEvoGates = 16;
// Cameras: the game switches between three by name.
inline constexpr std::size_t kMaxCameras = 16;
// Unlock price rows, "default" included: one per shop filter id.
inline constexpr std::size_t kMaxEconomyRows = 256;
}  // namespace SettingsLimits

struct InputSettings {
  // Factor on the sideways swipe speed.
  float SideSpeedFactor = 1.f;

  // The record read from text over the defaults; none for the JSON null or a blank text.
  // Throws JsonReadError when the text does not fit the record.
  static std::optional<InputSettings> FromJson(std::string_view text);
};

struct GameSettings {
  struct LevelEndAreaConfig {
    // Row i of the level-end briefcases uses entry i of both lists.
    std::vector<int> LevelEndCollectorCapacities{2,   20,  33,  48,  64,  85,  105, 128, 153, 180, 209,
                                                 240, 273, 308, 342, 380, 419, 460, 503, 550, 600};
    std::vector<int> LevelEndCollectorMoneyRewards{34,  46,  46,  52,  52,  52,  60,  60,  80,  80, 110,
                                                   120, 130, 150, 160, 170, 200, 210, 230, 250, 270};
    float DistanceBetweenRows = 6.f;
    float DistanceBeforeCollectorsStart = 10.f;
  };
  struct EvoGateConfig {
    // Paired by position: sub-gate i unlocks at requirement i and gives reward i years.
    std::vector<int> GateUnlockLevelRequirements{15, 30, 45};
    std::vector<int> GateEvoRewards{3, 7, 11};
  };

  float ForwardSpeed = 3.f;
  int StartEvoYears = 1830;
  float StartProjectileRange = 10.f;
  float StartFireRate = 2.f;
  float ProjectileSpeed = 10.f;
  float FireRateGain = 0.1f;
  float ProjectileRangeGain = 0.1f;
  LevelEndAreaConfig LevelEndArea;
  EvoGateConfig EvoGate;

  static std::optional<GameSettings> FromJson(std::string_view text);
};

struct GameCam {
  std::string Name;
  // Local Euler angles in degrees.
  Vec3 Euler;
  // Follow offset from the target.
  Vec3 Offset;
  float Fov = 40.f;
  float FarClip = 1500.f;
};

struct CamSettings {
  // The camera a level load cuts to.
  static constexpr const char* MainCam = "Main";

  std::vector<GameCam> Cameras{
      {"Main", Vec3(22.2f, 0.f, 0.f), Vec3(0.f, 3.f, -7.f), 40.f, 1500.f},
      {"Playing", Vec3(22.2f, 0.f, 0.f), Vec3(0.f, 5.f, -7.f), 40.f, 1500.f},
      {"End", Vec3(20.f, 0.f, 0.f), Vec3(0.f, 3.f, -6.f), 40.f, 1500.f},
  };
  // Seconds of the blend when play starts and at the finish line.
  float BlendTime = 0.5f;

  // A camera entry without a name is left out with a logged error.
  static std::optional<CamSettings> FromJson(std::string_view text);
};

struct UnlockRandomEconomyItem {
  std::optional<int> Price;
  std::optional<int> PriceIncrease;
};

// The random-unlock prices: a default entry and one entry per shop filter id.
struct UnlockRandomEconomy {
  std::optional<UnlockRandomEconomyItem> Default;
  std::optional<std::map<std::string, UnlockRandomEconomyItem>> Items;

  // Reads the text as an object of named items; "default" is the default item, a null item
  // has no values. None for the JSON null or a blank text. Throws JsonReadError otherwise.
  static std::optional<UnlockRandomEconomy> FromJson(std::string_view text);
};

}  // namespace Halvorn
