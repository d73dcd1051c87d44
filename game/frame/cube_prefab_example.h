// The element of the example pool: a cube that goes back to its spawner's pool when the pointer
// is pressed on its collider.
#pragma once

#include "host/game_object.h"
#include "host/object.h"

namespace Halvorn {

class CubeSpawnerExample;

class CubePrefabExample : public host::Component {
 public:
  // The spawner that handed this cube out; set on every Get.
  host::Ref<CubeSpawnerExample> Pooler;

  // Releases this cube to Pooler when the pointer went down this frame over its collider.
  void Update() override;
  // What Update does on a press: release to Pooler when there is one.
  void OnPointerPressed();
};

}  // namespace Halvorn
