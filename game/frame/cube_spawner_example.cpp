/*
 * Hands out one pooled cube per press of space; GetSetup runs the base setup, then links the cube
 * to this spawner and lifts it.
 */
#include "game/frame/cube_spawner_example.h"

#include "host/input.h"
#include "host/random.h"

namespace Halvorn {

void CubeSpawnerExample::Start() { InitPool(m_CubePrefab, kDefaultCapacity, kMaxKept, true, nullptr); }

void CubeSpawnerExample::Update() {
  if (host::Input::GetKeyDown(host::Key::Space)) Get();
}

void CubeSpawnerExample::GetSetup(CubePrefabExample* cube) {
  PoolerBase::GetSetup(cube);
  // Through this link a pressed cube finds the pool to release itself to.
  cube->Pooler = host::Ref<CubeSpawnerExample>(this);
  host::Transform& t = cube->GetGameObject().GetTransform();
  const int lift = host::Random::Range(-2, 5);  // -2 to 4, both included
  t.SetPosition(t.Position() + host::Vector3(0.f, static_cast<float>(lift), 0.f));
}

}  // namespace Halvorn
