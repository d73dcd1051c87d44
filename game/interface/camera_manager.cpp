/*
 * Builds named virtual cameras from the configuration and switches between them by handing out
 * rising priorities. Awake registers the manager and its service, finds the brain, creates the
 * cameras and cuts to the first. Switches by name look the camera up through GetCamera and end in
 * ChangeCameraWithBlendInternal. A separate component places the main camera relative to the
 * player in the physics step.
 */
#include "game/interface/camera_manager.h"

#include "game/frame/config.h"
#include "game/frame/level_service.h"
#include "host/log.h"

#include <climits>
#include <cmath>

namespace Halvorn {

namespace {
host::Ref<CameraManager>& InstanceSlot() {
  static host::Ref<CameraManager> s;
  return s;
}
}  // namespace

CameraManager* CameraManager::Instance() { return InstanceSlot().Get(); }

void CameraManager::Awake() {
  InstanceSlot() = this;
  // The service calls through owner without a null check, so it is set before the service is
  // registered.
  m_Service.owner = this;
  SetCameraService(&m_Service, this);
  if (host::Camera* camera = MainCamera.Get()) m_CameraBrain = camera->GetComponent<host::CameraBrain>();

  auto settings = Config::Instance().GetCamSettings();
  if (!settings) return;
  // The first entry's camera goes live (the first one built, when that entry had no name).
  host::VirtualCamera* first = nullptr;
  for (const GameCam& entry : settings->Cameras) {
    host::VirtualCamera* camera = CreateCam(entry);
    if (camera && !first) first = camera;
  }
  if (first) ChangeCameraWithBlendInternal(first, 0.f);
}

void CameraManager::OnDestroy() {
  if (InstanceSlot().Get() == this) InstanceSlot().Reset();
  // Cleared only while it is still this manager's service, so a successor's registration stays in
  // place.
  if (CameraService() == &m_Service) SetCameraService(nullptr, nullptr);
}

host::VirtualCamera* CameraManager::GetCamera(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = m_Cameras.find(name);
  if (it == m_Cameras.end()) return nullptr;
  host::VirtualCamera* camera = it->second.Get();
  // Map entries outlive their cameras, so one that is gone or being destroyed counts as missing.
  if (!camera || camera->IsDestroying()) return nullptr;
  return camera;
}

host::VirtualCamera* CameraManager::CreateCam(const GameCam& gameCam) {
  if (gameCam.Name.empty()) {
    host::Log::Error("Camera entry without a name skipped");
    return nullptr;
  }
  host::GameObject* object = host::GameObject::Create(gameCam.Name, &GetTransform());
  auto* camera = object->AddComponent<host::VirtualCamera>();
  // A name whose camera is gone is free again.
  if (GetCamera(gameCam.Name)) host::Log::Error("Duplicate cam name:" + host::Log::Shown(gameCam.Name));
  // A duplicate is logged but still takes over the entry, so lookups find the newest camera. The
  // check has to run before this assignment, or each new camera would report itself.
  m_Cameras[gameCam.Name] = camera;

  object->GetTransform().SetLocalEulerAngles({gameCam.Euler.X, gameCam.Euler.Y, gameCam.Euler.Z});
  camera->fieldOfView = gameCam.Fov;
  camera->farClipPlane = gameCam.FarClip;
  camera->followOffset = {gameCam.Offset.X, gameCam.Offset.Y, gameCam.Offset.Z};
  camera->damping = host::Vector3(1.f);
  return camera;
}

int CameraManager::GenerateCamPriority() {
  // Incrementing past INT_MAX would be signed overflow, which is undefined.
  if (m_CurrentCameraPriority < INT_MAX) ++m_CurrentCameraPriority;
  return m_CurrentCameraPriority;
}

void CameraManager::ChangeCameraWithBlendInternal(host::VirtualCamera* camera, float time) {
  if (!camera || camera->IsDestroying()) return;
  // Without a brain the blend is skipped, but the priority still rises.
  if (host::CameraBrain* brain = m_CameraBrain.Get()) {
    // A non-finite or negative time counts as a cut, as the brain reads it.
    brain->defaultBlend = (time == 0.f || !(time > 0.f) || !std::isfinite(time))
                              ? host::CameraBlendDefinition::Cut()
                              : host::CameraBlendDefinition::EaseInOut(time);
  }
  // The counter starts at the default priority, so the first switch gets default + 1 and the
  // second default + 2, both above cameras never raised.
  camera->SetPriority(GenerateCamPriority());
  m_CurrentVirtualCamera = camera;
}

host::VirtualCamera* CameraManager::ChangeToMainCamera(float time) {
  host::VirtualCamera* camera = GetCamera(CamSettings::MainCam);
  if (!camera) {
    GameCam main;
    // Only the name is set; the rest keeps GameCam's defaults. CreateCam registers the camera, so
    // the next call finds it.
    main.Name = CamSettings::MainCam;
    camera = CreateCam(main);
  }
  ChangeCameraWithBlendInternal(camera, time);
  return camera;
}

host::VirtualCamera* CameraManager::ChangeCamera(std::string_view name, float time) {
  host::VirtualCamera* camera = GetCamera(name);
  // An unknown name passes null on, which leaves the live camera unchanged.
  ChangeCameraWithBlendInternal(camera, time);
  return camera;
}

bool CameraManager::SetFollowTarget(std::string_view name, host::Transform* target) {
  host::VirtualCamera* camera = GetCamera(name);
  if (!camera) return false;
  camera->follow = target;
  return true;
}

bool CameraManager::BlendTo(std::string_view name, float seconds) {
  host::VirtualCamera* camera = GetCamera(name);
  if (!camera) return false;
  ChangeCameraWithBlendInternal(camera, seconds);
  return true;
}

void MakeCameraFollowPlayer::FixedUpdate() {
  host::GameObject* player = LevelService().LoadedPlayer();
  host::Camera* camera = host::Camera::Main();
  if (!player || !camera) return;
  const host::Vector3 p = player->GetTransform().Position();
  host::Transform& t = camera->GetTransform();
  // Moved first, because the rotation is computed from the new position. A player at the origin
  // puts the camera at (0, 5, -10), looking along (0, -5, 10).
  t.SetPosition(p + kOffset);
  t.SetRotation(host::LookRotation(p - t.Position()));
}

}  // namespace Halvorn
