/*
 * Moves virtual cameras after their targets, picks the one with the highest priority and writes
 * its pose, blended if needed, to the brain's object and its Camera. CameraBrainModule::LateUpdate
 * lets the live cameras follow first and updates the brains after that, so a brain reads poses of
 * the same frame. Cameras join the module in OnEnable and brains in Awake; both are held by Ref,
 * and dead entries are erased before use.
 */
#include "host/virtual_camera.h"

#include "host/camera.h"
#include "host/runtime.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Grows with each enable or SetPriority, so among equal priorities the highest serial is the
// latest camera.
std::uint64_t g_prioritySerial = 0;
// ln(100): after `damping` seconds the remaining distance is down to 1%.
constexpr float kLogResidual = 4.60517f;

// Keeps only the turn about the up axis, so a target that pitches or rolls does not swing the
// camera. A forward of (1, 0, 0) gives 90 degrees; one that points straight up or down has no
// heading and gives identity.
Quaternion HeadingOf(const Quaternion& rotation) {
  const Vector3 f = rotation * kForward;
  if (f.x * f.x + f.z * f.z < 1e-10f) return Identity();
  return glm::angleAxis(std::atan2(f.x, f.z), kUp);
}

// Share of the remaining distance to cover in this step. Being exponential, it does not depend on
// the frame rate: with damping 1 a step of 0.5 covers 90%, and a second one 90% of the rest, which
// leaves 1%.
float DampFactor(float damping, float dt) {
  // The negated comparisons catch NaN too: such a damping jumps all the way, such a dt does not
  // move.
  if (!(damping > 1e-4f) || !std::isfinite(damping)) return 1.f;
  if (!(dt > 0.f)) return 0.f;
  return 1.f - std::exp(-kLogResidual * dt / damping);
}

CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t) {
  CameraPose out;
  out.position = glm::mix(a.position, b.position, t);
  out.rotation = glm::slerp(a.rotation, b.rotation, t);
  // Qualified because the plain name finds the pose version in here.
  out.fieldOfView = host::Lerp(a.fieldOfView, b.fieldOfView, t);
  out.farClipPlane = host::Lerp(a.farClipPlane, b.farClipPlane, t);
  return out;
}

}  // namespace

// Smoothstep: 0.25 gives 0.15625 and 0.5 gives 0.5. A value that is not finite counts as the end.
float EaseInOut01(float t) {
  t = Clamp01(std::isfinite(t) ? t : 1.f);
  return t * t * (3.f - 2.f * t);
}

// Setting the same priority again still puts the camera ahead of its equals.
void VirtualCamera::SetPriority(int priority) {
  m_priority = priority;
  m_prioritySerial = ++g_prioritySerial;
}

void VirtualCamera::OnEnable() {
  m_prioritySerial = ++g_prioritySerial;
  // The position may be stale after a time disabled, so the next follow jumps instead of gliding.
  m_snap = true;
  if (Runtime* rt = Runtime::TryCurrent()) rt->Module<CameraBrainModule>().Add(*this);
}

CameraPose VirtualCamera::State() const {
  CameraPose p;
  p.position = GetTransform().Position();
  p.rotation = GetTransform().Rotation();
  p.fieldOfView = fieldOfView;
  p.farClipPlane = farClipPlane;
  return p;
}

void VirtualCamera::UpdateFollow(float deltaTime) {
  Transform* target = follow.Get();
  if (!target) {
    // Forgetting the target makes the same one count as new when it returns, and the camera snaps
    // to it.
    m_lastFollow.Reset();
    return;
  }
  if (target != m_lastFollow.Get()) {
    m_lastFollow = target;
    m_snap = true;
  }
  // The target as it is drawn: a body with interpolation moves evenly on screen only if the
  // camera follows that pose and not the one the physics steps leave behind.
  const Quaternion heading = HeadingOf(target->DrawnRotation());
  // The offset turns with the heading, so a camera placed behind the target stays behind it.
  const Vector3 desired = target->DrawnPosition() + heading * followOffset;
  Transform& self = GetTransform();
  if (m_snap) {
    m_snap = false;
    self.SetPosition(desired);
    return;
  }
  const Vector3 current = self.Position();
  // In heading space damping.x acts sideways and damping.z along the target's direction, whichever
  // way it faces in the world.
  Vector3 local = glm::inverse(heading) * (desired - current);
  local.x *= DampFactor(damping.x, deltaTime);
  local.y *= DampFactor(damping.y, deltaTime);
  local.z *= DampFactor(damping.z, deltaTime);
  self.SetPosition(current + heading * local);
}

float CameraBrain::BlendWeight() const {
  if (!m_blending || !(m_duration > 0.f)) return 1.f;
  return EaseInOut01(m_elapsed / m_duration);
}

void CameraBrain::Awake() {
  if (Runtime* rt = Runtime::TryCurrent()) rt->Module<CameraBrainModule>().Add(*this);
  m_output.position = GetTransform().Position();
  m_output.rotation = GetTransform().Rotation();
  if (const Camera* cam = GetComponent<Camera>()) {
    m_output.fieldOfView = cam->fieldOfView;
    m_output.farClipPlane = cam->farClipPlane;
  }
}

void CameraBrain::ManualUpdate(float deltaTime) {
  if (!(deltaTime >= 0.f) || !std::isfinite(deltaTime)) deltaTime = 0.f;
  VirtualCamera* best = nullptr;
  Runtime* rt = Runtime::TryCurrent();
  CameraBrainModule* module = rt ? rt->FindModule<CameraBrainModule>() : nullptr;
  // Without the module the scene is searched instead, which may include disabled cameras; hence
  // the check below.
  for (VirtualCamera* v : module ? module->LiveCameras() : FindObjectsOfType<VirtualCamera>()) {
    if (!v->Enabled()) continue;
    if (!best || v->Priority() > best->Priority() ||
        (v->Priority() == best->Priority() && v->PrioritySerial() > best->PrioritySerial()))
      best = v;
  }
  if (!best) {
    m_active = nullptr;
    m_blending = false;
    return;  // nothing to show: the camera stays where it is
  }
  if (best != m_active.Get()) {
    // The first camera has no earlier pose to blend from, so it cuts.
    const bool hadCamera = static_cast<bool>(m_active) || m_blending;
    const bool cut = defaultBlend.style == CameraBlendDefinition::Style::Cut || !(defaultBlend.time > 0.f) ||
                     !std::isfinite(defaultBlend.time);
    if (!hadCamera || cut) {
      m_blending = false;
      // The snap places the camera at its target at once, even with a time step of zero, so the
      // cut does not show a pose still catching up.
      best->SnapNextUpdate();
      best->UpdateFollow(0.f);
    } else {
      m_from = m_output;  // mid-blend this is the blended pose shown last frame
      m_elapsed = 0.f;
      m_duration = defaultBlend.time;
      m_blending = true;
    }
    m_active = best;
  }
  if (m_blending) {
    m_elapsed += deltaTime;
    if (m_elapsed >= m_duration) m_blending = false;
  }
  // The target pose is read anew each update, so a blend follows a moving camera and ends exactly
  // on its pose.
  m_output = m_blending ? Lerp(m_from, best->State(), BlendWeight()) : best->State();

  GetTransform().SetPositionAndRotation(m_output.position, m_output.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->fieldOfView = m_output.fieldOfView;
    cam->farClipPlane = m_output.farClipPlane;
  }
}

void CameraBrainModule::Add(VirtualCamera& camera) {
  for (const auto& c : m_cameras)
    if (c.Get() == &camera) return;
  m_cameras.emplace_back(&camera);
}

void CameraBrainModule::Add(CameraBrain& brain) {
  for (const auto& b : m_brains)
    if (b.Get() == &brain) return;
  m_brains.emplace_back(&brain);
}

std::vector<VirtualCamera*> CameraBrainModule::LiveCameras() {
  std::erase_if(m_cameras, [](const Ref<VirtualCamera>& c) { return !c; });
  std::vector<VirtualCamera*> out;
  out.reserve(m_cameras.size());
  for (const auto& c : m_cameras)
    if (c->IsActiveAndEnabled() && !c->IsDestroying()) out.push_back(c.Get());
  return out;
}

void CameraBrainModule::LateUpdate() {
  const float dt = Time::DeltaTime();
  for (VirtualCamera* v : LiveCameras()) v->UpdateFollow(dt);
  std::erase_if(m_brains, [](const Ref<CameraBrain>& b) { return !b; });
  // A copy: a brain's update may enable a camera or wake another brain.
  const std::vector<Ref<CameraBrain>> brains = m_brains;
  for (const auto& ref : brains)
    if (CameraBrain* b = ref.Get(); b && b->IsActiveAndEnabled() && !b->IsDestroying()) b->ManualUpdate(dt);
}

void EnsureCameraBrainModule() {
  if (Runtime* rt = Runtime::TryCurrent()) rt->Module<CameraBrainModule>();
}

}  // namespace host
