/*
 * Turns a gate's falling integrity into visible damage and puts everything back on Restore. The
 * plank view records each plank's rest pose in Awake, then releases planks to physics or shakes
 * one as hits arrive. The vault view adds spin to its handle per hit, and its Update turns the
 * handle and lets the spin decay.
 */
#include "game/gameplay/barricade_views.h"

#include "game/gameplay/obstacle_rules.h"
#include "host/random.h"
#include "host/time.h"
#include "host/tween.h"

#include <algorithm>

namespace Halvorn {

void PlanksGateBarricadeView::Awake() {
  m_PlankInfos.clear();
  for (const auto& plank : Planks) {
    PlankInfo info;
    if (plank) {
      const host::Transform& t = plank->GetTransform();
      info.InitialLocalPosition = t.LocalPosition();
      info.InitialLocalRotation = t.LocalRotation();
      info.InitialLocalScale = t.LocalScale();
      info.PlankBody = plank->GetComponent<host::Rigidbody>();
    }
    // A null plank still gets an entry, so an index means the same plank in both lists.
    m_PlankInfos.push_back(info);
  }
}

// Broken is not stored anywhere: it is read from the body no longer being kinematic, so making the
// body kinematic again mends the plank. A bad index or a missing body counts as not broken.
bool PlanksGateBarricadeView::IsBroken(int index) const {
  if (index < 0 || index >= static_cast<int>(m_PlankInfos.size())) return false;
  const host::Rigidbody* body = m_PlankInfos[static_cast<std::size_t>(index)].PlankBody.Get();
  return body && !body->IsKinematic();
}

// Planks 0 to k should be down at this integrity. Any still standing break together, so one big
// hit can drop several. If none was left to break, the first intact plank from k onward shakes
// instead: with k = 2 and planks 0 to 2 already down, that is plank 3.
void PlanksGateBarricadeView::OnBarricadeDamage(float newBarricadeIntegrity) {
  const int n = static_cast<int>(m_PlankInfos.size());
  if (n == 0) return;
  const int k = ObstacleRules::PlankBreakIndex(newBarricadeIntegrity, n);
  bool broke = false;
  for (int i = 0; i <= k; ++i) {
    if (IsBroken(i)) continue;
    BreakPlank(i);
    broke = true;
  }
  if (broke) return;
  for (int i = k; i < n; ++i) {
    if (!IsBroken(i)) {
      ShakePlank(i);
      return;
    }
  }
}

void PlanksGateBarricadeView::BreakPlank(int index) {
  PlankInfo& info = m_PlankInfos[static_cast<std::size_t>(index)];
  host::Rigidbody* body = info.PlankBody.Get();
  if (!body) return;
  // End running tweens first, so that none goes on driving the transform once physics owns the
  // plank.
  host::Tweens::KillTweensOf(body->GetTransform(), true);
  body->SetKinematic(false);
  // The random part is at most 5 long and the fixed part adds -3 in z, so the z impulse lies
  // between -8 and 2.
  body->AddForceImpulse(host::Random::InsideUnitSphere() * kBreakForce + host::Vector3(0.f, 0.f, kBreakBackForce));
  body->AddTorqueImpulse(host::Random::InsideUnitSphere() * kBreakTorque);
}

void PlanksGateBarricadeView::ShakePlank(int index) {
  const auto& plank = Planks[static_cast<std::size_t>(index)];
  if (!plank) return;
  host::Transform& t = plank->GetTransform();
  host::Tweens::KillTweensOf(t, true);
  host::Sequence s = host::Tweens::NewSequence();
  s.Append(host::Tweens::ShakeScale(t, 0.5f, 0.4f, 10, 90.f, true));
}

void PlanksGateBarricadeView::Restore() {
  host::Transform* parent = BarricadeParent.Get();
  if (parent) {
    // The parent goes back to its rest pose before the planks, because their world poses are
    // computed from it below.
    host::Tweens::KillTweensOf(*parent, false);
    parent->SetLocalPosition(host::Vector3(0.f));
    parent->SetLocalRotation(host::Identity());
    parent->SetLocalScale(host::Vector3(1.f));
  }
  // Planks is public and may have changed since Awake, so both sizes bound the loop.
  for (std::size_t i = 0; i < m_PlankInfos.size() && i < Planks.size(); ++i) {
    host::GameObject* plank = Planks[i].Get();
    if (!plank) continue;
    const PlankInfo& info = m_PlankInfos[i];
    host::Transform& t = plank->GetTransform();
    host::Tweens::KillTweensOf(t, true);
    plank->SetActive(true);
    if (parent) t.SetParent(parent, true);
    // Rest poses were stored as local ones; without a parent they are used directly as world
    // poses.
    const host::Vector3 position = parent ? parent->TransformPoint(info.InitialLocalPosition) : info.InitialLocalPosition;
    const host::Quaternion rotation = parent ? parent->Rotation() * info.InitialLocalRotation : info.InitialLocalRotation;
    // Kinematic again marks the plank intact, and the cleared velocities drop the motion left from
    // its fall.
    if (host::Rigidbody* body = info.PlankBody.Get()) {
      body->SetKinematic(true);
      body->SetVelocity(host::Vector3(0.f));
      body->SetAngularVelocity(host::Vector3(0.f));
      body->SetPosition(position);
      body->SetRotation(rotation);
    }
    t.SetPositionAndRotation(position, rotation);
    t.SetLocalScale(info.InitialLocalScale);
  }
}

void VaultBarricadeView::OnBarricadeDamage(float newBarricadeIntegrity) {
  // Hits add up: two in quick succession give nearly 240 degrees per second at the default step.
  handleRotationSpeed += HandleRotationSpeedPerHit;
  host::Transform* parent = VaultDoorHandleParent.Get();
  if (!parent) return;
  host::Tweens::KillTweensOf(*parent, true);
  host::Sequence s = host::Tweens::NewSequence();
  s.Append(host::Tweens::PunchScale(*parent, host::Vector3(0.1f, 0.2f, 0.1f), 0.2f, 10, 1.f).SetEase(host::Ease::OutQuad));
  // On the final hit the squash follows the 0.2 s punch, so x and z scale reach 0 after 0.35 s.
  if (newBarricadeIntegrity <= 0.f)
    s.Append(host::Tweens::Scale(*parent, host::Vector3(0.f, 1.2f, 0.f), 0.15f).SetEase(host::Ease::Linear));
}

void VaultBarricadeView::Update() {
  const float dt = host::Time::DeltaTime();
  if (VaultDoorHandle) VaultDoorHandle->SetLocalRotation(host::EulerDegrees(0.f, 0.f, handleRotationAngleDegrees));
  handleRotationAngleDegrees += handleRotationSpeed * dt;
  // Decay in proportion to the current speed: at 120 with dt 0.02 and dampening 1 it loses 2.4.
  // The clamp makes a very long frame stop the handle instead of reversing it.
  handleRotationSpeed += (0.f - handleRotationSpeed) * std::clamp(dt * HandleRotationSpeedDampen, 0.f, 1.f);
}

void VaultBarricadeView::Restore() {
  if (host::Transform* parent = VaultDoorHandleParent.Get()) {
    // A squash still running would otherwise finish after the reset and hide the handle.
    host::Tweens::KillTweensOf(*parent, false);
    parent->SetLocalRotation(host::Identity());
    parent->SetLocalScale(host::Vector3(1.f));
  }
  if (host::Transform* handle = VaultDoorHandle.Get()) {
    host::Tweens::KillTweensOf(*handle, false);
    handle->SetLocalPosition(host::Vector3(0.f));
    handle->SetLocalRotation(host::Identity());
    handle->SetLocalScale(host::Vector3(1.f));
  }
  // Both must be cleared, or the next Update would turn the handle away from its reset rotation.
  handleRotationSpeed = 0.f;
  handleRotationAngleDegrees = 0.f;
}

}  // namespace Halvorn
