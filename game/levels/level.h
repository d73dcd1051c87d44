// The root component of a built level: its finish distance, the names of its curve and player
// objects, the road curve and its placed objects, indexed by instance name.
#pragma once

#include "game/levels/level_object.h"
#include "host/game_object.h"
#include "host/object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Halvorn {

class ICurve;

class Level : public host::Component {
 public:
  // World z of the finish line.
  float Distance = 100.f;
  std::string CurveObject = "line";
  std::string PlayerObject = "player";

  // Stores the curve, the objects (in build order) and the player, and rebuilds the name
  // index: the first object of a name keeps it; each later one is logged as a duplicate.
  void Setup(std::shared_ptr<ICurve> curve, const std::vector<LevelObject*>& levelObjects, LevelObject* player);

  // The object indexed under name, or null.
  LevelObject* GetLevelObject(std::string_view name) const;

  // The road curve, or null when no curve provider supplied one.
  ICurve* Curve() const { return m_Curve.get(); }
  const std::shared_ptr<ICurve>& CurvePtr() const { return m_Curve; }
  // The built objects in build order; entries read as null once their object is gone.
  const std::vector<host::Ref<LevelObject>>& LevelObjects() const { return m_LevelObjects; }
  LevelObject* Player() const { return m_Player.Get(); }

  const std::optional<std::string>& Id() const { return m_Id; }
  void SetId(std::optional<std::string> id) { m_Id = std::move(id); }

 private:
  std::unordered_map<std::string, host::Ref<LevelObject>> m_Objects;
  std::shared_ptr<ICurve> m_Curve;
  std::vector<host::Ref<LevelObject>> m_LevelObjects;
  host::Ref<LevelObject> m_Player;
  std::optional<std::string> m_Id;
};

}  // namespace Halvorn
