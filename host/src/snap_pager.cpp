/*
 * Lays pages side by side in a clipped viewport and keeps a scroll offset that follows a drag,
 * then eases to a whole page; a row of toggles mirrors and picks the page. m_current is the page
 * aimed at and m_offset is where the view stands: Update closes the gap between them, and
 * ArrangeChildren turns the offset into positions. Page changes go through SetCurrent, which
 * clamps the index and fires the page event. The indicator group listens to that event and sets
 * its toggles without notifying, so the two sides do not call each other in a loop.
 */
#include "host/snap_pager.h"

#include "host/graphic.h"
#include "host/selectable.h"
#include "host/time.h"

#include <algorithm>
#include <cmath>

namespace host {

// ---- SnapPager ----

void SnapPager::Awake() {
  GameObject& g = GetGameObject();
  EnsureRectTransform(g);
  if (!g.GetComponent<RectMask>()) g.AddComponent<RectMask>();
  // Drags on empty parts of the viewport still reach the pager.
  if (!g.GetComponent<Graphic>()) g.AddComponent<HitArea>();
}

RectTransform* SnapPager::Content() const {
  Transform* c = GetTransform().GetChild(0);
  return c ? &EnsureRectTransform(c->GetGameObject()) : nullptr;
}

int SnapPager::PageCount() const {
  RectTransform* content = Content();
  if (!content) return 0;
  int n = 0;
  for (Transform* p : content->GetTransform().Children())
    if (p->GetGameObject().ActiveSelf() && !p->GetGameObject().IsDestroying()) ++n;
  return n;
}

float SnapPager::PageWidth() const {
  const auto* rt = GetGameObject().GetComponent<RectTransform>();
  const float w = rt ? rt->GetRect().size.x : 0.f;
  // NaN, infinite and non-positive widths become 0, so the offsets multiplied from the width stay
  // finite.
  return w > 0.f && std::isfinite(w) ? w : 0.f;
}

float SnapPager::TargetOffset() const { return static_cast<float>(m_current) * PageWidth(); }

void SnapPager::SetCurrent(int page) {
  const int count = PageCount();
  // std::clamp needs its low bound at or below its high one, so a pager without pages is handled
  // apart and gets page 0.
  page = count <= 0 ? 0 : std::clamp(page, 0, count - 1);
  if (page == m_current) return;
  m_current = page;
  m_onPageChanged.Invoke(page);
}

void SnapPager::GoToPage(int page) { SetCurrent(page); }

void SnapPager::SetStartingPage(int page) {
  SetCurrent(page);
  // With the offset already on the target, Update has no distance left to ease over, so the page
  // shows at once; GoToPage leaves the offset alone and glides.
  m_offset = TargetOffset();
  Relayout();
}

void SnapPager::Relayout() {
  // Keep the current page valid when pages went away.
  const int count = PageCount();
  if (m_current >= count) SetCurrent(count - 1);
  if (auto* rt = GetGameObject().GetComponent<RectTransform>()) rt->LayoutNow();
}

bool SnapPager::IsSettled() const { return !m_dragging && std::fabs(m_offset - TargetOffset()) < 0.5f; }

void SnapPager::Update() {
  if (m_dragging) return;
  const float target = TargetOffset();
  const float dt = Time::UnscaledDeltaTime();
  // Exponential easing does not depend on the frame rate: two steps of dt/2 leave the same
  // distance as one of dt. With a speed of 10 and dt 0.1, k is about 0.63.
  const float k = 1.f - std::exp(-m_snapSpeed * std::max(dt, 0.f));
  m_offset += (target - m_offset) * k;
  // The easing alone only gets closer, so the last half unit is closed here; IsSettled uses the
  // same threshold.
  if (std::fabs(target - m_offset) < 0.5f || !std::isfinite(m_offset)) m_offset = target;
}

void SnapPager::ArrangeChildren() {
  RectTransform* content = Content();
  if (!content) return;
  const float w = PageWidth();
  // The filter must match PageCount, or the page indices and drag limits would not agree with the
  // places given here.
  std::vector<RectTransform*> pages;
  for (Transform* p : content->GetTransform().Children())
    if (p->GetGameObject().ActiveSelf() && !p->GetGameObject().IsDestroying())
      pages.push_back(&EnsureRectTransform(p->GetGameObject()));
  content->SetAnchors({0.f, 0.f}, {0.f, 1.f});
  content->SetPivot({0.f, 0.5f});
  content->SetSizeDelta({w * static_cast<float>(pages.size()), 0.f});
  // Content moves left as the offset grows: at width 400, page 2 sits at x 800, and an offset of
  // 800 brings it to the viewport's left edge.
  content->SetAnchoredPosition({-m_offset, 0.f});
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i]->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    pages[i]->SetPivot({0.f, 0.5f});
    pages[i]->SetSizeDelta({w, 0.f});
    pages[i]->SetAnchoredPosition({w * static_cast<float>(i), 0.f});
  }
}

void SnapPager::OnBeginDrag(PointerEventData&) {
  m_dragging = true;
  m_dragStartOffset = m_offset;
}

void SnapPager::OnDrag(PointerEventData& e) {
  if (!m_dragging) return;
  const float scale = GetTransform().LossyScale().x;
  if (!(std::fabs(scale) > 1e-6f)) return;
  const float w = PageWidth();
  const float maxOffset = static_cast<float>(std::max(PageCount() - 1, 0)) * w;
  // A drag to the left has a negative delta and raises the offset. The view may overshoot by 0.3
  // of a page: three pages of 400 allow -120 to 920.
  m_offset = std::clamp(m_offset - e.delta.x / scale, -0.3f * w, maxOffset + 0.3f * w);
}

void SnapPager::OnEndDrag(PointerEventData&) {
  if (!m_dragging) return;
  m_dragging = false;
  const float w = PageWidth();
  if (!(w > 0.f)) return;
  const float moved = m_offset - TargetOffset();
  int target = static_cast<int>(std::lround(std::clamp(m_offset / w, -1.f, 1e6f)));
  // A short swipe that rounds back to the same page still turns one page. With width 400, page 1,
  // fraction 0.2 and offset 500, 1.25 rounds to 1, but the 100 moved exceeds 80, so page 2 is
  // chosen.
  if (target == m_current && std::fabs(moved) > m_swipeFraction * w) target += moved > 0.f ? 1 : -1;
  SetCurrent(target);
}

// ---- PageIndicatorGroup ----

void PageIndicatorGroup::Bind(SnapPager* pager) {
  if (SnapPager* old = m_pager.Get()) old->OnPageChanged().RemoveListener(m_listener);
  m_pager = pager;
  m_listener = 0;
  if (pager) {
    Ref<PageIndicatorGroup> self(this);
    m_listener = pager->OnPageChanged().AddListener([self](int) {
      if (PageIndicatorGroup* g = self.Get()) g->Refresh();
    });
  }
  Refresh();
}

int PageIndicatorGroup::CurrentPage() const {
  if (SnapPager* p = m_pager.Get()) return p->CurrentPage();
  const auto all = Indicators();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i]->IsOn()) return static_cast<int>(i);
  return 0;
}

std::vector<Toggle*> PageIndicatorGroup::Indicators() const {
  std::vector<Toggle*> out;
  for (Transform* c : GetTransform().Children()) {
    GameObject& g = c->GetGameObject();
    if (!g.ActiveSelf() || g.IsDestroying()) continue;
    if (auto* t = g.GetComponent<Toggle>()) out.push_back(t);
  }
  return out;
}

void PageIndicatorGroup::Refresh() {
  const auto all = Indicators();
  SnapPager* pager = m_pager.Get();
  const int current = pager ? pager->CurrentPage() : -1;
  Ref<PageIndicatorGroup> self(this);
  for (std::size_t i = 0; i < all.size(); ++i) {
    Toggle* t = all[i];
    // Refresh runs again and again, so m_wired records which toggles already have a listener and
    // keeps them from getting a second one.
    const bool wired = std::any_of(m_wired.begin(), m_wired.end(), [t](const auto& w) { return w.first.Get() == t; });
    if (!wired) {
      Ref<Toggle> tref(t);
      const std::uint64_t id = t->OnValueChanged().AddListener([self, tref](bool on) {
        PageIndicatorGroup* g = self.Get();
        Toggle* me = tref.Get();
        if (!g || !me) return;
        // The index is looked up when the toggle changes, since toggles may have been added,
        // hidden or removed after wiring.
        const auto list = g->Indicators();
        const auto it = std::find(list.begin(), list.end(), me);
        if (on && it != list.end())
          if (SnapPager* p = g->m_pager.Get()) p->GoToPage(static_cast<int>(it - list.begin()));
        // Switching off the current page's toggle changes no page, so this refresh is what turns
        // it on again.
        g->Refresh();
      });
      m_wired.emplace_back(tref, id);
    }
    if (pager) t->SetIsOnWithoutNotify(static_cast<int>(i) == current);
  }
  m_wired.erase(std::remove_if(m_wired.begin(), m_wired.end(), [](const auto& w) { return !w.first; }), m_wired.end());
}

void PageIndicatorGroup::OnDestroy() {
  if (SnapPager* p = m_pager.Get()) p->OnPageChanged().RemoveListener(m_listener);
  for (auto& [t, id] : m_wired)
    if (Toggle* tog = t.Get()) tog->OnValueChanged().RemoveListener(id);
  m_wired.clear();
}

}  // namespace host
