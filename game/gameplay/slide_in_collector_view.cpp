/*
 * Slides each look into the next slot with one tween sequence, completing the previous one before
 * a new one is built. A look belongs to the view while it moves and to its slot once it has
 * arrived, which is how Restore finds it.
 */
#include "game/gameplay/slide_in_collector_view.h"

namespace Halvorn {

void SlideInCollectorView::ForceCompleteAnimation() { m_TweenSequence.Complete(); }

void SlideInCollectorView::AnimateProjectileCollection(host::GameObject& projectile, float animationDuration,
                                                       std::function<void()> onComplete) {
  ForceCompleteAnimation();
  const int count = static_cast<int>(CoinPoints.size());
  if (count > 0) NextIndex = WrapSlotIndex(NextIndex, count);
  host::Transform* slot = count > 0 ? CoinPoints[static_cast<std::size_t>(NextIndex)].Get() : nullptr;
  if (!slot) {
    // Nowhere to put it.
    DiscardProjectile(projectile, onComplete);
    return;
  }
  const host::Vector3 p = slot->Position();
  const host::Vector3 f = slot->Forward();
  host::Transform& look = projectile.GetTransform();
  // Keeps the world pose, so the look does not jump when it changes parent.
  look.SetParent(&GetTransform(), true);
  // The steps in a row take 0.15 + 0.1 + 0.1 = 0.35 shares, which makes the whole last
  // animationDuration; joined tweens add no time.
  const float d = animationDuration / kTotalShares;

  m_TweenSequence = host::Tweens::NewSequence();
  host::Sequence& s = m_TweenSequence;
  // For a slot at z = 0 facing +z the look lines up at z = -1.25 and then slides forward to 0.
  s.Append(host::Tweens::Move(look, p - kApproachDistance * f, 0.15f * d));
  s.Join(host::Tweens::RotateQuaternion(look, slot->Rotation(), 0.15f * d));
  s.Join(host::Tweens::Scale(look, slot->LocalScale(), 0.15f * d));
  s.Append(host::Tweens::Move(look, p, 0.1f * d));
  host::Ref<host::Transform> slotRef(slot);
  host::Ref<host::GameObject> projectileRef(&projectile);
  s.AppendCallback([slotRef, projectileRef] {
    if (slotRef && projectileRef) projectileRef->GetTransform().SetParent(slotRef.Get(), true);
  });
  if (host::Transform* body = Body.Get()) {
    s.Append(host::Tweens::PunchScale(*body, f * 0.2f, 0.1f * d, 10, 1.f));
    s.Join(host::Tweens::PunchPosition(*body, f * 0.2f, 0.1f * d, 10, 1.f, false));
  } else {
    // Stands in for the punch, so onComplete comes at the same time with or without a body.
    s.AppendInterval(0.1f * d);
  }
  s.AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
  s.SetTarget(this);
  // count is above 0 here, since an empty list has already returned.
  NextIndex = (NextIndex + 1) % count;
}

void SlideInCollectorView::SetActive(bool isActive) { GetGameObject().SetActive(isActive); }

void SlideInCollectorView::Restore() {
  // Parks a look still in flight under its slot, so the loop below removes it too. The loop
  // destroys every child of a slot, so nothing permanent may be placed there.
  ForceCompleteAnimation();
  NextIndex = 0;
  for (const auto& point : CoinPoints)
    if (host::Transform* slot = point.Get()) {
      // A copy: destroying detaches children from the list being read.
      const std::vector<host::Transform*> children = slot->Children();
      for (host::Transform* child : children) host::Destroy(&child->GetGameObject());
    }
}

void SlideInCollectorView::OnDestroy() { m_TweenSequence.Kill(); }

}  // namespace Halvorn
