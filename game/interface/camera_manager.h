// The game scene's named virtual cameras.
//
// Built once, when the manager is created, from Config's camera settings: one virtual camera
// per entry (a child object named after the entry), the first entry's camera made live with a
// cut. A camera is made live by giving it a priority one above every priority handed out
// before; the brain on the real camera then moves to it with the blend the switch asked for
// (a cut for 0 s, otherwise an ease-in-out of that length).
//
// It is the frame's camera service: GameManager and GeneralManager reach it through
// CameraService() and skip their requests when a camera is missing.
#pragma once

#include "game/frame/camera_service.h"
#include "game/frame/settings.h"
#include "host/camera.h"
#include "host/game_object.h"
#include "host/virtual_camera.h"

#include <map>
#include <string>
#include <string_view>

namespace Halvorn {

class CameraManager final : public host::Component {
 public:
  static constexpr int kStartPriority = host::VirtualCamera::kDefaultPriority;

  // The scene's camera manager, or null.
  static CameraManager* Instance();

  // The real rendering camera carrying the brain; set by the scene content.
  host::Ref<host::Camera> MainCamera;

  host::VirtualCamera* CurrentVirtualCamera() const { return m_CurrentVirtualCamera.Get(); }
  host::CameraBrain* CameraBrain() const { return m_CameraBrain.Get(); }
  int CurrentCameraPriority() const { return m_CurrentCameraPriority; }

  // None for an empty or unknown name, or a camera whose object is gone.
  host::VirtualCamera* GetCamera(std::string_view name) const;
  // Activates "Main", making a default one first when it is missing; returns it.
  host::VirtualCamera* ChangeToMainCamera(float time);
  void ChangeCamera(host::VirtualCamera* camera, float time) { ChangeCameraWithBlendInternal(camera, time); }
  host::VirtualCamera* ChangeCamera(std::string_view name, float time);
  // Sets the brain's blend, then lifts the camera above every other. Nothing for none.
  void ChangeCameraWithBlendInternal(host::VirtualCamera* camera, float time);
  // The next priority (saturates at the int limit; the brain prefers the camera raised last).
  int GenerateCamPriority();
  // Builds and registers one camera; an entry without a name is refused (logged, null).
  host::VirtualCamera* CreateCam(const GameCam& gameCam);

  // What the frame's camera service does: follow targets and blends by name (false when the
  // camera is missing).
  bool SetFollowTarget(std::string_view name, host::Transform* target);
  bool BlendTo(std::string_view name, float seconds);

  void Awake() override;
  void OnDestroy() override;

 private:
  host::Ref<host::VirtualCamera> m_CurrentVirtualCamera;
  host::Ref<host::CameraBrain> m_CameraBrain;
  int m_CurrentCameraPriority = kStartPriority;
  std::map<std::string, host::Ref<host::VirtualCamera>, std::less<>> m_Cameras;

  // The manager as the frame sees it (registered while the manager lives).
  struct Service final : ICameraService {
    CameraManager* owner = nullptr;
    bool HasCamera(std::string_view name) const override { return owner->GetCamera(name) != nullptr; }
    bool SetFollowTarget(std::string_view name, host::Transform* target) override {
      return owner->SetFollowTarget(name, target);
    }
    bool BlendTo(std::string_view name, float seconds) override { return owner->BlendTo(name, seconds); }
    void ChangeToMainCamera(float seconds) override { owner->ChangeToMainCamera(seconds); }
  } m_Service;
};

// Places the scene's main camera behind and above the loaded level's player each physics
// step, looking at it; does nothing while no level or no player is loaded.
class MakeCameraFollowPlayer final : public host::Component {
 public:
  static inline const host::Vector3 kOffset{0.f, 5.f, -10.f};
  void FixedUpdate() override;
};

}  // namespace Halvorn
