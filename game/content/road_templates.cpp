#include "game/content/road_templates.h"

#include "game/content/road_textures.h"
#include "game/levels/curve_provider.h"
#include "game/levels/level_object.h"
#include "game/levels/road.h"
#include "host/renderers.h"
#include "host/resources.h"

namespace Halvorn {

namespace {

template <class Provider>
void BuildRoad(host::GameObject& root, const char* id) {
  auto* levelObject = root.AddComponent<LevelObject>();
  levelObject->Id = id;
  root.AddComponent<Provider>();
  root.AddComponent<host::MeshFilter>();
  root.AddComponent<host::MeshRenderer>();
  auto* road = root.AddComponent<Road>();
  road->Material = "Road";
}

}  // namespace

void RegisterRoadTemplates() {
  // The templates' road material names the lane texture: it must exist before the resources
  // are first read.
  RegisterRoadTextures();
  host::Prefabs::Register(kLineRoadId, [](host::GameObject& root) { BuildRoad<LineCurveProvider>(root, kLineRoadId); });
  host::Prefabs::Register(kSinRoadId, [](host::GameObject& root) { BuildRoad<SinCurveProvider>(root, kSinRoadId); });
}

}  // namespace Halvorn
