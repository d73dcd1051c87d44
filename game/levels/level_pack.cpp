#include "game/levels/level_pack.h"

#include "game/frame/json_reader.h"
#include "host/log.h"

#include <fmt/format.h>

#include <cmath>

namespace Halvorn {

using host::Json;
using host::Log::Quote;
namespace JR = JsonReader;
namespace L = LevelPackLimits;

const LevelObjectComponentData* LevelObjectData::GetComponentByType(std::string_view type) const {
  for (const auto& c : C)
    if (c.T && *c.T == type) return &c;
  return nullptr;
}

const LevelObjectData* LevelData::GetObjectByName(std::string_view name) const {
  for (const auto& o : Objects)
    if (o.N && *o.N == name) return &o;
  return nullptr;
}

namespace {

// A list member's size against its bound, before any entry is read.
void RequireAtMost(const Json& list, std::size_t most, std::string_view what, const std::string& path) {
  if (list.size() > most) throw JsonReadError(fmt::format("{}: {} {}, more than {}", path, list.size(), what, most));
}

// "Levels[3] ("level-04")": a level's path with its id, for messages.
std::string LevelLabel(std::size_t index, const std::optional<std::string>& id) {
  std::string label = JR::Index("Levels", index);
  if (id) label += fmt::format(" ({})", Quote(*id));
  return label;
}

// "…Objects[7] (LevelEnd "levelEnd")": an object's path with its type and name.
std::string ObjectLabel(const std::string& objects, std::size_t index, const LevelObjectData& o) {
  std::string label = JR::Index(objects, index);
  const std::string type = host::Log::Shown(o.T.value_or(""));
  if (o.N && !o.N->empty()) return label + fmt::format(" ({} {})", type, Quote(*o.N));
  return label + fmt::format(" ({})", type);
}

// The checks that only a remote pack must pass: what a level places, and that it can end.
struct PlayableCheck {
  // T is the value's own type (float for read members, double for "D" members), so the
  // message shows it as written.
  template <class T>
  static void Within(T value, float most, const std::string& path) {
    if (!(std::fabs(value) <= most)) throw JsonReadError(fmt::format("{}: {} is beyond {}", path, value, most));
  }

  // A data component member that the field serializer would apply: "D" must be an object and
  // the member a number under its exact name (other members are not applied).
  static const Json* AppliedNumber(const LevelObjectComponentData& c, const char* member) {
    if (!c.D.is_object()) return nullptr;
    auto it = c.D.find(member);
    return it != c.D.end() && it->is_number() ? &*it : nullptr;
  }

  static void Object(const LevelObjectData& o, const std::string& label) {
    Within(o.P.X, L::kMaxDistance, label + ".P.X");
    Within(o.P.Y, L::kMaxDistance, label + ".P.Y");
    // Only the first entry for a component is ever applied.
    const LevelObjectComponentData* band = o.GetComponentByType("BandData");
    if (!band) return;
    const std::string path = label + ".BandData";
    if (const Json* e = AppliedNumber(*band, "SpeedEffect")) {
      const double effect = e->get<double>();
      if (effect < L::kMinBandSpeedEffect)
        throw JsonReadError(fmt::format("{}.SpeedEffect: {} is below {}", path, effect, L::kMinBandSpeedEffect));
      if (effect > L::kMaxBandSpeedEffect)
        throw JsonReadError(fmt::format("{}.SpeedEffect: {} is above {}", path, effect, L::kMaxBandSpeedEffect));
    }
    for (const char* size : {"Length", "Width"})
      if (const Json* v = AppliedNumber(*band, size)) Within(v->get<double>(), L::kMaxDistance, path + "." + size);
  }

  // labels[i] names level.Objects[i].
  static void Level(const LevelData& level, const std::string& label, const std::vector<std::string>& labels) {
    Within(level.Distance, L::kMaxDistance, label + ".Distance");
    // The loader takes the last object of the player's name that has a type.
    std::size_t playerIndex = level.Objects.size();
    for (std::size_t i = 0; i < level.Objects.size(); ++i) {
      const LevelObjectData& o = level.Objects[i];
      if (o.N && *o.N == level.PlayerObject && o.T && !o.T->empty()) playerIndex = i;
    }
    if (playerIndex == level.Objects.size())
      throw JsonReadError(fmt::format("{}: PlayerObject {} names no object; the level has no runner", label,
                                      Quote(level.PlayerObject)));
    const LevelObjectData* player = &level.Objects[playerIndex];
    if (*player->T != L::kRunnerType)
      throw JsonReadError(fmt::format("{}: PlayerObject {} is of type {}, not the runner's \"{}\"; the level has no runner",
                                      labels[playerIndex], Quote(level.PlayerObject), Quote(*player->T), L::kRunnerType));
    // One runner: another would run, steer and shoot beside it, and the pool would hand it to a
    // later level as that level's runner.
    for (std::size_t i = 0; i < level.Objects.size(); ++i)
      if (i != playerIndex && level.Objects[i].T == L::kRunnerType)
        throw JsonReadError(fmt::format("{}: a second object of the runner's type \"{}\"; a level has one runner, the one "
                                        "PlayerObject {} names",
                                        labels[i], L::kRunnerType, Quote(level.PlayerObject)));
    std::size_t firstEnd = level.Objects.size();
    for (std::size_t i = 0; i < level.Objects.size(); ++i) {
      const LevelObjectData& o = level.Objects[i];
      if (!o.T || *o.T != L::kLevelEndType) continue;
      if (std::fabs(o.P.X) <= L::kMaxLevelEndX && o.P.Y >= player->P.Y) return;  // one the runner meets
      if (firstEnd == level.Objects.size()) firstEnd = i;
    }
    if (firstEnd == level.Objects.size())
      throw JsonReadError(fmt::format("{}: no level end (an object of type \"{}\"); the level could never end", label,
                                      L::kLevelEndType));
    const LevelObjectData& end = level.Objects[firstEnd];
    if (std::fabs(end.P.X) > L::kMaxLevelEndX)
      throw JsonReadError(fmt::format("{}.P.X: {} is beyond {}; the runner cannot reach the finish", labels[firstEnd],
                                      end.P.X, L::kMaxLevelEndX));
    throw JsonReadError(fmt::format("{}.P.Y: {} is behind the runner's start {}; the level could never end",
                                    labels[firstEnd], end.P.Y, player->P.Y));
  }
};

struct PackReader {
  std::vector<std::string>& skipped;
  bool remote = false;
  std::size_t objectsRead = 0;

  // A list member: absent keeps the default (empty); null is taken as empty and reported.
  const Json* List(const Json& object, std::string_view name, const std::string& path) {
    const Json* m = JR::Find(object, name);
    if (!m) return nullptr;
    if (m->is_null()) {
      skipped.push_back(fmt::format("{} is null; taken as an empty list", JR::Join(path, name)));
      return nullptr;
    }
    if (!m->is_array()) throw JsonReadError(fmt::format("{}: expected an array, got {}", JR::Join(path, name), JR::TypeName(*m)));
    return m;
  }

  LevelObjectComponentData Component(const Json& j, const std::string& path) {
    JR::RequireObject(j, path);
    LevelObjectComponentData c;
    JR::Member(j, "T", c.T, path);
    if (const Json* d = JR::Find(j, "D")) c.D = *d;
    return c;
  }

  // Returns false for an entry that is left out.
  bool Object(const Json& j, const std::string& path, LevelObjectData& o) {
    JR::RequireObject(j, path);
    JR::Member(j, "T", o.T, path);
    JR::Member(j, "N", o.N, path);
    const Json* c = List(j, "C", path);
    if (c) RequireAtMost(*c, L::kMaxComponentsPerObject, "components", JR::Join(path, "C"));
    const Json* p = JR::Find(j, "P");
    if (!p || p->is_null()) {
      skipped.push_back(fmt::format("{} (type {}) has no position \"P\"; the object is left out", path, Quote(o.T.value_or(""))));
      // Still check the rest, so that a wrongly typed member fails the pack as it should.
      if (c)
        for (std::size_t i = 0; i < c->size(); ++i)
          if (!(*c)[i].is_null()) Component((*c)[i], JR::Index(JR::Join(path, "C"), i));
      return false;
    }
    JR::Read(*p, o.P, JR::Join(path, "P"));
    if (c) {
      const std::string cpath = JR::Join(path, "C");
      for (std::size_t i = 0; i < c->size(); ++i) {
        if ((*c)[i].is_null()) {
          skipped.push_back(fmt::format("{} is null; the entry is left out", JR::Index(cpath, i)));
          continue;
        }
        o.C.push_back(Component((*c)[i], JR::Index(cpath, i)));
      }
    }
    return true;
  }

  LevelData Level(const Json& j, std::size_t index) {
    JR::RequireObject(j, JR::Index("Levels", index));
    LevelData level;
    JR::Member(j, "Id", level.Id, JR::Index("Levels", index));
    const std::string path = LevelLabel(index, level.Id);
    JR::Member(j, "Distance", level.Distance, path);
    JR::Member(j, "CurveObject", level.CurveObject, path);
    JR::Member(j, "PlayerObject", level.PlayerObject, path);
    std::vector<std::string> labels;  // remote: the label of each object taken
    if (const Json* objects = List(j, "Objects", path)) {
      const std::string opath = JR::Join(path, "Objects");
      RequireAtMost(*objects, L::kMaxObjectsPerLevel, "objects", opath);
      objectsRead += objects->size();
      if (objectsRead > L::kMaxObjectsPerPack)
        throw JsonReadError(fmt::format("{}: the pack holds more than {} objects", opath, L::kMaxObjectsPerPack));
      level.Objects.reserve(objects->size());
      for (std::size_t i = 0; i < objects->size(); ++i) {
        const std::string ipath = JR::Index(opath, i);
        if ((*objects)[i].is_null()) {
          skipped.push_back(fmt::format("{} is null; the entry is left out", ipath));
          continue;
        }
        LevelObjectData o;
        if (!Object((*objects)[i], ipath, o)) continue;
        if (remote) {
          labels.push_back(ObjectLabel(opath, i, o));
          PlayableCheck::Object(o, labels.back());
        }
        level.Objects.push_back(std::move(o));
      }
    }
    if (remote) PlayableCheck::Level(level, path, labels);
    return level;
  }

  LevelPack Pack(const Json& j) {
    JR::RequireObject(j, "");
    LevelPack pack;
    JR::Member(j, "Comment", pack.Comment, "");
    JR::Member(j, "ScoreFactor", pack.ScoreFactor, "");
    if (const Json* levels = List(j, "Levels", "")) {
      RequireAtMost(*levels, L::kMaxLevels, "levels", "Levels");
      pack.Levels.reserve(levels->size());
      for (std::size_t i = 0; i < levels->size(); ++i) {
        if ((*levels)[i].is_null()) {
          skipped.push_back(fmt::format("{} is null; the entry is left out", JR::Index("Levels", i)));
          continue;
        }
        pack.Levels.push_back(std::make_shared<LevelData>(Level((*levels)[i], i)));
      }
    }
    return pack;
  }
};

}  // namespace

LevelPackReadResult ReadLevelPack(std::string_view text, LevelPackSource source) {
  LevelPackReadResult result;
  try {
    // Refused before parsing: the parse alone of a text this long takes long and much memory.
    if (text.size() > L::kMaxTextBytes)
      throw JsonReadError(fmt::format("the text is {} bytes, more than {}", text.size(), L::kMaxTextBytes));
    const Json root = JR::Parse(text);
    if (root.is_null()) {
      result.status = LevelPackReadResult::Status::Null;
      return result;
    }
    PackReader reader{result.skipped, source == LevelPackSource::Remote};
    result.pack = reader.Pack(root);
    result.status = LevelPackReadResult::Status::Parsed;
  } catch (const JsonReadError& e) {
    result = LevelPackReadResult{};
    result.status = LevelPackReadResult::Status::Failed;
    result.error = e.what();
  }
  return result;
}

}  // namespace Halvorn
