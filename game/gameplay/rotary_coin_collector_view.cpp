/*
 * Builds one tween sequence per collected projectile and keeps the wheel turned so that the next
 * free slot is on top. The slot position and the wheel's target rotation are computed while the
 * sequence is built, so a running sequence is completed first to bring the wheel to its final
 * pose. Parked looks are recorded in m_CollectedProjectileViews, from which Restore returns them.
 */
#include "game/gameplay/rotary_coin_collector_view.h"

#include "game/gameplay/temporary_projectile_creator.h"

#include <algorithm>
#include <cmath>

namespace Halvorn {

host::Quaternion RotaryCoinCollectorView::TargetRotationToRotateToIndex(int index) const {
  host::Transform* rotator = Rotator.Get();
  if (!rotator) return host::Quaternion(1.f, 0.f, 0.f, 0.f);
  const host::Quaternion current = rotator->Rotation();
  if (CoinPoints.empty()) return current;
  host::Transform* slot = CoinPoints[static_cast<std::size_t>(WrapSlotIndex(index, static_cast<int>(CoinPoints.size())))].Get();
  if (!slot) return current;
  const host::Vector3 v = slot->Position() - rotator->Position();
  const host::Vector3 up(0.f, 1.f, 0.f);
  const float lengths = glm::length(v) * glm::length(up);
  float angle = 0.f;
  // A slot at the wheel's centre has no direction and keeps angle 0. The clamp keeps rounding from
  // pushing the cosine outside the range acos accepts.
  if (lengths >= 1e-15f) angle = glm::degrees(std::acos(std::clamp(glm::dot(v, up) / lengths, -1.f, 1.f)));
  // acos gives no direction, so the cross product supplies the sign. With Forward along +z, a slot
  // at +x gives +90 degrees and one at -x gives -90, each turning the slot up.
  if (glm::dot(glm::cross(v, up), rotator->Forward()) < 0.f) angle = -angle;
  const host::Quaternion turn = glm::angleAxis(glm::radians(angle), host::Vector3(0.f, 0.f, 1.f));
  return turn * current;
}

void RotaryCoinCollectorView::ForceCompleteAnimation() {
  // Completing runs the parking callback, which keeps the look's world position; the loop then
  // puts every parked look exactly on its slot's origin.
  m_TweenSequence.Complete();
  for (const auto& point : CoinPoints)
    if (host::Transform* slot = point.Get())
      for (host::Transform* child : slot->Children()) child->SetLocalPosition(host::Vector3(0.f));
}

void RotaryCoinCollectorView::AnimateProjectileCollection(host::GameObject& projectile, float animationDuration,
                                                          std::function<void()> onComplete) {
  ForceCompleteAnimation();
  host::Transform* rotator = Rotator.Get();
  const int count = static_cast<int>(CoinPoints.size());
  host::Transform* slot = count > 0 ? CoinPoints[static_cast<std::size_t>(WrapSlotIndex(NextIndex, count))].Get() : nullptr;
  if (!slot || !rotator) {
    // A look without slots or wheel cannot park anything.
    DiscardProjectile(projectile, onComplete);
    return;
  }
  NextIndex = WrapSlotIndex(NextIndex, count);
  const host::Vector3 p = slot->Position();
  const host::Vector3 r = rotator->Position();
  // The appended steps take 0.15 + 0.15 + 0.1 + 0.1 + 0.15 = 0.65 shares, so together they last
  // animationDuration. The joined shake runs alongside and adds nothing.
  const float d = animationDuration / kTotalShares;
  host::Transform& look = projectile.GetTransform();

  m_TweenSequence = host::Tweens::NewSequence();
  host::Sequence& s = m_TweenSequence;
  // For a slot 1 unit from the centre the look first goes to 2.5 units out on the same line, then
  // comes back in.
  s.Append(host::Tweens::Move(look, p + 1.5f * (p - r), 0.15f * d));
  s.Append(host::Tweens::RotateQuaternion(look, slot->Rotation(), 0.15f * d));
  s.Append(host::Tweens::Move(look, p, 0.1f * d));
  host::Ref<RotaryCoinCollectorView> self(this);
  host::Ref<host::Transform> slotRef(slot);
  host::Ref<host::GameObject> projectileRef(&projectile);
  // The objects may be gone by the time this runs, so each is checked. A look without a
  // ProjectileView is parked but not recorded.
  s.AppendCallback([self, slotRef, projectileRef] {
    if (!self || !slotRef || !projectileRef) return;
    projectileRef->GetTransform().SetParent(slotRef.Get(), true);
    if (auto* view = projectileRef->GetComponent<ProjectileView>()) self->m_CollectedProjectileViews.emplace_back(view);
  });
  s.Append(host::Tweens::ShakeScale(*rotator, 0.1f * d, 0.2f, 10, 90.f, true));
  s.Join(host::Tweens::ShakePosition(*rotator, 0.1f * d, 0.2f, 0, 0.f, false, true));
  // Advanced now, not at the end, because the closing wheel turn needs the next slot; after the
  // last slot it goes back to 0.
  NextIndex = (NextIndex + 1) % count;
  s.Append(host::Tweens::RotateQuaternion(*rotator, TargetRotationToRotateToIndex(NextIndex), 0.15f * d));
  s.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  // The view's life decides the sequence's, whatever happens to the projectile.
  s.SetTarget(this);
}

void RotaryCoinCollectorView::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }

void RotaryCoinCollectorView::Restore() {
  // The running animation first: it parks its projectile, which then goes with the others.
  ForceCompleteAnimation();
  for (const auto& view : m_CollectedProjectileViews)
    if (view) TemporaryProjectileCreator::ReturnProjectileView(view.Get());
  m_CollectedProjectileViews.clear();
  NextIndex = 0;
  // Set directly, without a tween; the forced completion above ensures no sequence is still
  // turning the wheel.
  if (host::Transform* rotator = Rotator.Get()) rotator->SetRotation(TargetRotationToRotateToIndex(0));
}

void RotaryCoinCollectorView::OnDestroy() { m_TweenSequence.Kill(); }

}  // namespace Halvorn
