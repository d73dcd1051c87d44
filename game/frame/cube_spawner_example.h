// An example user of PoolerBase: each press of the space key takes a cube from the pool and
// lifts it by a random whole number of units from -2 to 4.
#pragma once

#include "game/frame/cube_prefab_example.h"
#include "game/frame/pooler_base.h"
#include "host/resources.h"

namespace Halvorn {

class CubeSpawnerExample : public PoolerBase<CubePrefabExample> {
 public:
  static constexpr int kDefaultCapacity = 10;
  static constexpr int kMaxKept = 20;

  // The cube template; its root must carry a CubePrefabExample.
  host::Prefab m_CubePrefab;

  void Start() override;
  void Update() override;

 protected:
  void GetSetup(CubePrefabExample* cube) override;
};

}  // namespace Halvorn
