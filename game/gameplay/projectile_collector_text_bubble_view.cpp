/*
 * Mirrors one collector's count through two subscriptions, made in Awake and released in
 * OnDestroy.
 */
#include "game/gameplay/projectile_collector_text_bubble_view.h"

#include "game/gameplay/projectile_collector.h"

#include <string>

namespace Halvorn {

void ProjectileCollectorTextBubbleView::Awake() {
  ProjectileCollector* collector = m_Collector.Get();
  // The collector must be set before Awake; one assigned later is never subscribed to.
  if (!collector) return;
  host::Ref<ProjectileCollectorTextBubbleView> self(this);
  m_Collected = collector->ProjectileCollected.Subscribe([self] {
    if (self) self->UpdateText();
  });
  m_Restore = collector->ViewsShouldRestore.Subscribe([self] {
    if (self) self->OnViewsShouldRestore();
  });
}

void ProjectileCollectorTextBubbleView::OnDestroy() {
  m_Collected.Release();
  m_Restore.Release();
}

void ProjectileCollectorTextBubbleView::UpdateText() {
  ProjectileCollector* collector = m_Collector.Get();
  if (!collector) return;
  if (host::TextMesh* text = m_CollectedText.Get()) text->text = std::to_string(collector->Current);
  // Hides at exactly the capacity, for example 7 of 7; a lower count does not bring the bubble
  // back.
  if (collector->Current == collector->Capacity())
    if (host::Transform* bubble = m_TextBubbleParent.Get()) bubble->GetGameObject().SetActive(false);
}

void ProjectileCollectorTextBubbleView::OnViewsShouldRestore() {
  // Shown first, because UpdateText may hide it again. The collector has reset Current by then, so
  // the text reads 0.
  if (host::Transform* bubble = m_TextBubbleParent.Get()) bubble->GetGameObject().SetActive(true);
  UpdateText();
}

}  // namespace Halvorn
