// The level pack: every level of the game in one JSON text, read into plain records whose
// field names are the JSON member names. See docs/data-formats.md for the format.
#pragma once

#include "game/frame/vec.h"
#include "host/json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Halvorn {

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

// Reads a pack text. All or nothing: any member of the wrong type fails the whole read.
// Pack member names match in any letter case; "D" values are kept as they are.
LevelPackReadResult ReadLevelPack(std::string_view text);

}  // namespace Halvorn
