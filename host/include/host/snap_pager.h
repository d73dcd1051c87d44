// A horizontal pager that snaps to whole pages.
//
// The pager's object is the viewport (it masks what lies outside); its first child is the
// content, and the content's active children are the pages, each sized to the viewport and
// placed side by side. Dragging moves the content; letting go settles on the nearest page,
// or on the next one in the drag's direction once the drag went past a fraction of a page.
// Moving to a page changes the current page at once; only the scrolling is animated
// (on unscaled time, so a paused game still scrolls).
#pragma once

#include "host/event_system.h"
#include "host/rect_transform.h"
#include "host/ui_event.h"

namespace host {

class Toggle;

class SnapPager : public Component,
                  public LayoutController,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
 public:
  RectTransform* Content() const;
  int PageCount() const;
  int CurrentPage() const { return m_current; }
  // Moves to a page (clamped), scrolling there.
  void GoToPage(int page);
  void NextPage() { GoToPage(m_current + 1); }
  void PreviousPage() { GoToPage(m_current - 1); }
  // Shows a page at once, without scrolling.
  void SetStartingPage(int page);
  // Re-lays the pages (after adding or removing some).
  void Relayout();

  // Raised with the new page whenever the current page changes.
  UiEvent<int>& OnPageChanged() { return m_onPageChanged; }

  // A drag beyond this fraction of the page width turns the page.
  float SwipeFraction() const { return m_swipeFraction; }
  void SetSwipeFraction(float f) { m_swipeFraction = Clamp01(f); }
  // How quickly the content settles (1/s).
  void SetSnapSpeed(float speed) { m_snapSpeed = speed > 0.f ? speed : m_snapSpeed; }
  bool IsSettled() const;

  void Awake() override;
  void Update() override;
  void ArrangeChildren() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  float PageWidth() const;
  float TargetOffset() const;
  void SetCurrent(int page);
  int m_current = 0;
  float m_offset = 0.f;  // content x in canvas units (0 = first page)
  float m_dragStartOffset = 0.f;
  bool m_dragging = false;
  float m_swipeFraction = 0.15f;
  float m_snapSpeed = 12.f;
  UiEvent<int> m_onPageChanged;
};

// A row of page indicators bound to a pager: the Toggles among this object's children, one
// per page; the one of the current page is on. Clicking an indicator moves to its page.
class PageIndicatorGroup : public Component {
 public:
  void Bind(SnapPager* pager);
  SnapPager* Pager() const { return m_pager.Get(); }
  int CurrentPage() const;
  std::vector<Toggle*> Indicators() const;
  // Brings the indicators in line with the pager (after indicators were added).
  void Refresh();

  void Update() override { Refresh(); }
  void OnDestroy() override;

 private:
  Ref<SnapPager> m_pager;
  std::uint64_t m_listener = 0;
  std::vector<std::pair<Ref<Toggle>, std::uint64_t>> m_wired;
};

}  // namespace host
