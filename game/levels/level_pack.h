// The level pack: every level of the game in one JSON text, read into plain records whose
// field names are the JSON member names. See docs/data-formats.md for the format.
#pragma once

#include "game/frame/settings.h"
#include "game/frame/vec.h"
#include "host/json.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

// What a level pack may hold: far beyond any level a phone plays (the built-in pack has 22
// levels of at most 28 objects, 280 units long), well inside what one builds in a moment. The
// reasons for each bound are in docs/level-format.md.
namespace LevelPackLimits {
// Sizes, checked while reading, before anything is built from the text.
inline constexpr std::size_t kMaxTextBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxLevels = 1000;
// Every pair of objects standing together is a pair the physics keeps, so a level's cost grows
// with the square of the objects at one spot.
inline constexpr std::size_t kMaxObjectsPerLevel = 1000;
inline constexpr std::size_t kMaxObjectsPerPack = 50000;
inline constexpr std::size_t kMaxComponentsPerObject = 16;

// Values, checked for remote packs only (the built-in pack is held to its own tests).
// Largest |x| and |z| of a placed object, the finish distance and a band's length and width.
// With the level end's rows (at most SettingsLimits::kMaxLevelEndExtent farther) nothing a
// level places lies beyond z 4096, where a float still resolves 0.000244 units: the slowest
// runner on the slowest band moves two of those a physics step.
inline constexpr float kMaxDistance = 2000.f;
static_assert(kMaxDistance + SettingsLimits::kMaxLevelEndExtent <= 4096.f);
// A band's "SpeedEffect": the runner's multiplier on it is 1 + effect. Below -1 it runs
// backwards, at -1 it stands; at -0.75 the slowest runner (ForwardSpeed 0.1) still moves
// 0.02 x 0.1 x 0.25 = 0.0005 units a step. The fastest band is the one the ForwardSpeed bound
// assumes, so a step never jumps the finish arch.
inline constexpr float kMinBandSpeedEffect = -0.75f;
inline constexpr float kMaxBandSpeedEffect = SettingsLimits::kMaxBandSpeedMultiplier - 1.f;
// The type id of the runner. A level has exactly one object of it, the one its PlayerObject
// names: a runner of another type (a gate, a type the game does not know) never moves, and a
// second runner would run, steer and shoot beside the first.
inline constexpr const char* kRunnerType = "Player";
// The type id of the level end (the briefcase rows and the finish arch): a level needs one to
// end. Its x must leave the arch (4.5 wide) across the runner's reach (x within +-1.75).
inline constexpr const char* kLevelEndType = "LevelEnd";
inline constexpr float kMaxLevelEndX = 4.f;
}  // namespace LevelPackLimits

// Values for one data component of a placed object.
struct LevelObjectComponentData {
  // Simple class name of the data component; none when the entry has no "T".
  std::optional<std::string> T;
  // The component's member values as a JSON tree; null when the entry has no "D".
  host::Json D;

  LevelObjectComponentData() = default;
  LevelObjectComponentData(std::string type, host::Json data) : T(std::move(type)), D(std::move(data)) {}
};

// One placed object.
struct LevelObjectData {
  // Type id of the object template; none when absent (the entry then yields no object).
  std::optional<std::string> T;
  // Instance name; none or empty for an unnamed object.
  std::optional<std::string> N;
  // Ground position: X is world x, Y is world z.
  Vec2 P;
  std::vector<LevelObjectComponentData> C;

  // The first component entry whose T equals type exactly, or null.
  const LevelObjectComponentData* GetComponentByType(std::string_view type) const;
};

// One level.
struct LevelData {
  std::optional<std::string> Id;
  float Distance = 100.f;
  std::string CurveObject = "line";
  std::string PlayerObject = "player";
  std::vector<LevelObjectData> Objects;

  // The first object whose N equals name exactly, or null.
  const LevelObjectData* GetObjectByName(std::string_view name) const;
};

struct LevelPack {
  std::optional<std::string> Comment;
  float ScoreFactor = 1.f;
  // Shared so that a level being built stays valid when a new pack replaces this one.
  std::vector<std::shared_ptr<LevelData>> Levels;
};

// The outcome of reading a pack text.
struct LevelPackReadResult {
  enum class Status {
    Parsed,  // pack holds the whole pack
    Null,    // the text is the JSON null (or blank): nothing to take
    Failed,  // error says why; nothing of the text is usable
  };
  Status status = Status::Null;
  LevelPack pack;
  std::string error;
  // Entries left out of an otherwise good pack (an object without a position, a list given
  // as null), one message each.
  std::vector<std::string> skipped;
};

// Where a pack text comes from. A remote pack must also be playable (see ReadLevelPack).
enum class LevelPackSource { BuiltIn, Remote };

// Reads a pack text. All or nothing: any member of the wrong type, or a size beyond
// LevelPackLimits, fails the whole read. A remote pack also fails when a level cannot be
// played: without its runner (the object PlayerObject names, of type kRunnerType, and no other
// object of that type) or a level end the runner can reach, with a position or
// distance beyond kMaxDistance, or with a band outside the effects with which the runner
// still moves forward and meets the finish. The error names the level and the object. Pack
// member names match in any letter case; "D" values are kept as they are.
LevelPackReadResult ReadLevelPack(std::string_view text, LevelPackSource source = LevelPackSource::BuiltIn);

}  // namespace Halvorn
