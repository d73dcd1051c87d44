#include "game/levels/level_pack.h"

#include "game/frame/json_reader.h"

#include <fmt/format.h>

namespace Halvorn {

using host::Json;
namespace JR = JsonReader;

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

struct PackReader {
  std::vector<std::string>& skipped;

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
    const Json* p = JR::Find(j, "P");
    if (!p || p->is_null()) {
      skipped.push_back(fmt::format("{} (type \"{}\") has no position \"P\"; the object is left out", path, o.T.value_or("")));
      // Still check the rest, so that a wrongly typed member fails the pack as it should.
      if (const Json* c = List(j, "C", path))
        for (std::size_t i = 0; i < c->size(); ++i)
          if (!(*c)[i].is_null()) Component((*c)[i], JR::Index(JR::Join(path, "C"), i));
      return false;
    }
    JR::Read(*p, o.P, JR::Join(path, "P"));
    if (const Json* c = List(j, "C", path)) {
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

  LevelData Level(const Json& j, const std::string& path) {
    JR::RequireObject(j, path);
    LevelData level;
    JR::Member(j, "Id", level.Id, path);
    JR::Member(j, "Distance", level.Distance, path);
    JR::Member(j, "CurveObject", level.CurveObject, path);
    JR::Member(j, "PlayerObject", level.PlayerObject, path);
    if (const Json* objects = List(j, "Objects", path)) {
      const std::string opath = JR::Join(path, "Objects");
      level.Objects.reserve(objects->size());
      for (std::size_t i = 0; i < objects->size(); ++i) {
        const std::string ipath = JR::Index(opath, i);
        if ((*objects)[i].is_null()) {
          skipped.push_back(fmt::format("{} is null; the entry is left out", ipath));
          continue;
        }
        LevelObjectData o;
        if (Object((*objects)[i], ipath, o)) level.Objects.push_back(std::move(o));
      }
    }
    return level;
  }

  LevelPack Pack(const Json& j) {
    JR::RequireObject(j, "");
    LevelPack pack;
    JR::Member(j, "Comment", pack.Comment, "");
    JR::Member(j, "ScoreFactor", pack.ScoreFactor, "");
    if (const Json* levels = List(j, "Levels", "")) {
      pack.Levels.reserve(levels->size());
      for (std::size_t i = 0; i < levels->size(); ++i) {
        const std::string ipath = JR::Index("Levels", i);
        if ((*levels)[i].is_null()) {
          skipped.push_back(fmt::format("{} is null; the entry is left out", ipath));
          continue;
        }
        pack.Levels.push_back(std::make_shared<LevelData>(Level((*levels)[i], ipath)));
      }
    }
    return pack;
  }
};

}  // namespace

LevelPackReadResult ReadLevelPack(std::string_view text) {
  LevelPackReadResult result;
  try {
    const Json root = JR::Parse(text);
    if (root.is_null()) {
      result.status = LevelPackReadResult::Status::Null;
      return result;
    }
    PackReader reader{result.skipped};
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
