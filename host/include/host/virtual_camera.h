// Virtual cameras and the brain that places the real camera from the live one.
//
// Each virtual camera proposes a pose: its own rotation (fixed, from its transform) and, when it
// has a follow target, the target's drawn position plus an offset turned by the target's drawn
// heading about the world up axis (Transform::DrawnPosition: a target on an interpolated body is
// followed where it is drawn), approached with a per-axis damping. The brain on the real camera shows the
// enabled virtual camera of highest priority (the most recently raised one on a tie) and, when
// that changes, cuts or blends to it with the default blend as it stands at that moment. A switch
// during a blend starts from the pose shown at that moment.
#pragma once

#include "host/game_object.h"
#include "host/module.h"

#include <cstdint>

namespace host {

class Camera;

struct CameraPose {
  Vector3 position{0.f};
  Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;
  float farClipPlane = 1000.f;
};

struct CameraBlendDefinition {
  enum class Style { Cut, EaseInOut };
  Style style = Style::EaseInOut;
  float time = 2.f;  // seconds; 0 or less cuts
  static CameraBlendDefinition Cut() { return {Style::Cut, 0.f}; }
  static CameraBlendDefinition EaseInOut(float seconds) { return {Style::EaseInOut, seconds}; }
};

// 3t^2 - 2t^3 on t clamped to 0..1.
float EaseInOut01(float t);

class VirtualCamera final : public Component {
 public:
  static constexpr int kDefaultPriority = 10;

  int Priority() const { return m_priority; }
  void SetPriority(int priority);

  Ref<Transform> follow;        // none: the camera stays where its transform is
  Vector3 followOffset{0.f};    // in the target's heading frame
  Vector3 damping{1.f};         // per axis, seconds to (nearly) catch up; 0 snaps
  float fieldOfView = 60.f;     // lens
  float farClipPlane = 1000.f;  // lens

  // The pose this camera proposes now.
  CameraPose State() const;
  // Moves this camera after its target; the brain calls it once a frame.
  void UpdateFollow(float deltaTime);
  // Skip the damping on the next update (after a cut, or a new target).
  void SnapNextUpdate() { m_snap = true; }
  std::uint64_t PrioritySerial() const { return m_prioritySerial; }

  void OnEnable() override;

 private:
  int m_priority = kDefaultPriority;
  std::uint64_t m_prioritySerial = 0;
  bool m_snap = true;
  Ref<Transform> m_lastFollow;  // a weak handle: a new target at a dead one's address is still new
};

// On the real camera's object (beside a Camera).
class CameraBrain final : public Component {
 public:
  CameraBlendDefinition defaultBlend;

  VirtualCamera* ActiveCamera() const { return m_active.Get(); }
  bool IsBlending() const { return m_blending; }
  // Eased blend weight of the incoming camera (1 when not blending).
  float BlendWeight() const;
  float BlendElapsed() const { return m_elapsed; }
  float BlendDuration() const { return m_duration; }
  const CameraPose& Output() const { return m_output; }

  // Picks the live camera, advances the blend and places the real camera. Run by the
  // CameraBrainModule after every LateUpdate; tests may call it directly.
  void ManualUpdate(float deltaTime);

  void Awake() override;

 private:
  Ref<VirtualCamera> m_active;
  bool m_blending = false;
  CameraPose m_from;
  float m_elapsed = 0.f;
  float m_duration = 0.f;
  CameraPose m_output;
};

// Runs every enabled brain in the frame's LateUpdate hook (scaled delta time).
void EnsureCameraBrainModule();

class CameraBrainModule final : public RuntimeModule {
 public:
  void LateUpdate() override;

  // Cameras and brains register when they are enabled or wake, so that the frame does not
  // search the scene for them; entries of destroyed components drop out.
  void Add(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  // The registered cameras that are active and enabled, in registration order.
  std::vector<VirtualCamera*> LiveCameras();

 private:
  std::vector<Ref<VirtualCamera>> m_cameras;
  std::vector<Ref<CameraBrain>> m_brains;
};

// Makes sure the module runs; call once when building a scene with virtual cameras (a brain
// calls it itself when it wakes).
void EnsureCameraBrainModule();

}  // namespace host
