#include "game/content/road_templates.h"

#include "game/levels/curve_provider.h"
#include "game/levels/level_object.h"
#include "host/resources.h"

namespace Halvorn {

namespace {

template <class Provider>
void BuildRoad(host::GameObject& root, const char* id) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = id;
  root.AddComponent<Provider>();
  // The road mesh component joins these templates when it exists.
}

}  // namespace

void RegisterRoadTemplates() {
  host::Prefabs::Register(kLineRoadId, [](host::GameObject& root) { BuildRoad<LineCurveProvider>(root, kLineRoadId); });
  host::Prefabs::Register(kSinRoadId, [](host::GameObject& root) { BuildRoad<SinCurveProvider>(root, kSinRoadId); });
}

}  // namespace Halvorn
