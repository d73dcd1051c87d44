#include "game/interface/coins_animation.h"

#include "game/interface/rect_transform_extensions.h"
#include "host/log.h"

#include <cmath>

namespace Halvorn {

namespace {
float Seconds(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }
}  // namespace

void CoinsAnimation::Awake() { CollectCoins(); }

void CoinsAnimation::CollectCoins() {
  _coins.clear();
  // Active children only, judged by their own flags: while the group itself wakes, the
  // hierarchy's active state below it may not be settled yet.
  host::Transform* group = &GetTransform();
  for (host::Image* image : GetGameObject().GetComponentsInChildren<host::Image>(true)) {
    bool active = true;
    for (host::Transform* t = &image->GetTransform(); t && t != group; t = t->Parent())
      active = active && t->GetGameObject().ActiveSelf();
    if (active) _coins.emplace_back(image);
  }
  m_Collected = true;
}

host::Sequence CoinsAnimation::PlayAnimation() {
  if (m_Sequence.IsActive()) m_Sequence.Complete();
  host::RectTransform* target = TargetPoint.Get();
  if (!target) {
    host::Log::Error("Coins animation: no target point is set");
    return {};
  }
  GetGameObject().SetActive(true);
  // A group that was hidden from the start has not woken yet: find its coins now.
  if (!m_Collected) CollectCoins();
  const float spread = Seconds(SpreadDuration);
  const float flight = Seconds(GoTargetDuration);
  host::Sequence sequence = host::Tweens::NewSequence();
  for (const host::Ref<host::Image>& coinRef : _coins) {
    host::Image* coin = coinRef.Get();
    if (!coin) continue;
    host::RectTransform& rect = coin->GetRectTransform();
    const host::Vector2 place = rect.AnchoredPosition();
    const host::Vector2 end = RectTransformExtensions::SwitchToRectTransform(*target, rect);
    rect.SetAnchoredPosition({0.f, 0.f});
    sequence.Insert(0.f, host::Tweens::AnchoredPosition(rect, place, spread));
    sequence.Insert(spread, host::Tweens::AnchoredPosition(rect, end, flight));
    host::Ref<host::RectTransform> rectRef(&rect);
    sequence.InsertCallback(spread + flight, [rectRef, place] {
      if (rectRef) rectRef->SetAnchoredPosition(place);
    });
  }
  host::Ref<host::GameObject> group(&GetGameObject());
  sequence.InsertCallback(spread + flight, [group] {
    if (group) group->SetActive(false);
  });
  sequence.SetTarget(this);
  m_Sequence = sequence;
  return sequence;
}

}  // namespace Halvorn
