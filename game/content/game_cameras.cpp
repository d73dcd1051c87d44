/*
 * Links the manager to the real camera while both are still asleep.
 */
#include "game/content/game_cameras.h"

#include "host/runtime.h"

namespace Halvorn {

CameraManager* BuildGameCameras() {
  // Components wake when this scope ends on return, so CameraManager wakes with MainCamera already
  // set.
  host::Runtime::ConstructionScope scope;
  host::GameObject* cameraObject = host::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<host::Camera>();
  camera->backgroundColor = {0.52f, 0.78f, 0.98f, 1.f};
  camera->farClipPlane = 1500.f;
  cameraObject->AddComponent<host::CameraBrain>();

  auto* manager = host::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  manager->MainCamera = camera;
  return manager;
}

}  // namespace Halvorn
