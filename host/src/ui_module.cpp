/*
 * Lays out the canvases, finds the graphics under a screen point, turns pointer input into handler
 * calls and fills the screen draw list. BeforeRender runs these steps in order, and lays out again
 * if a press was under way. Hit testing and drawing share one walk, Collect, so a graphic under a
 * mask that leaves nothing visible is neither drawn nor hit. A press lives in m_event and three
 * target references from ProcessPointer until ReleasePointer clears them. The EventSystem raycasts
 * go through the module of the current runtime and come back empty without one.
 */
#include "host/ui_module.h"

#include "host/input.h"
#include "host/runtime.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// In pixels and shared by the whole process. SetDragThreshold keeps it finite and not negative.
float g_dragThreshold = EventSystem::kDefaultDragThreshold;

// An axis-aligned screen box (pixels, y up).
struct ScreenBox {
  // So wide that the first mask intersected with it simply takes over.
  Vector2 min{-1e30f};
  Vector2 max{1e30f};
  // Set once a mask has narrowed the box; Draw passes a clip rectangle on only then.
  bool limited = false;
  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

struct VisitedGraphic {
  Graphic* graphic;
  ScreenBox clip;
};

// Bounding box of the projected corners, so a rotated mask clips to the upright rectangle around
// it and not to its own outline.
ScreenBox MaskBox(const RectTransform& rt, const UiCamera* camera) {
  ScreenBox box;
  box.limited = true;
  // Inverted on purpose: the first corner then sets both ends.
  box.min = Vector2(1e30f);
  box.max = Vector2(-1e30f);
  for (const Vector3& c : rt.WorldCorners()) {
    Vector2 s;
    // One corner that cannot be projected turns the mask into a box of no size, and Collect then
    // drops the whole subtree.
    if (!WorldToScreenPoint(camera, c, s)) return ScreenBox{Vector2(0.f), Vector2(0.f), true};
    box.min = glm::min(box.min, s);
    box.max = glm::max(box.max, s);
  }
  return box;
}

// Goes depth first, a parent before its children, so the index in out is the draw order. clip is
// passed by value: a mask narrows its own object and what lies below it, but not its siblings.
void Collect(Transform& t, const UiCamera* camera, ScreenBox clip, std::vector<VisitedGraphic>& out) {
  GameObject& g = t.GetGameObject();
  if (!g.ActiveInHierarchy() || g.IsDestroying()) return;
  if (auto* mask = g.GetComponent<RectMask>(); mask && mask->Enabled()) {
    if (auto* rt = g.GetComponent<RectTransform>()) {
      const ScreenBox m = MaskBox(*rt, camera);
      // Nested masks intersect: x from 0 to 100 inside x from 60 to 200 leaves 60 to 100.
      clip.min = glm::max(clip.min, m.min);
      clip.max = glm::min(clip.max, m.max);
      clip.limited = true;
      if (clip.Empty()) return;  // nothing below can show or be hit
    }
  }
  for (Graphic* gr : g.GetComponents<Graphic>())
    if (gr->Enabled()) out.push_back({gr, clip});
  for (Transform* c : t.Children()) Collect(*c, camera, clip, out);
}

// A canvas below another active one is already reached by the walk from that ancestor; taking it
// as a root too would draw and hit its graphics twice.
bool IsRootCanvas(const Canvas& c) {
  for (Transform* p = c.GetTransform().Parent(); p; p = p->Parent())
    if (auto* other = p->GetGameObject().GetComponent<Canvas>(); other && other->IsActiveAndEnabled()) return false;
  return true;
}

// The view matrix maps world to camera space, so the last column of its inverse is the camera's
// place in the world.
Vector3 CameraPosition(const UiCamera& cam) { return Vector3(glm::inverse(cam.view)[3]); }

// Climbs from start towards the root and returns the first object with an enabled H, so a press on
// a label inside a button finds the button. H need not derive from Component, hence the
// dynamic_cast to read the enabled state.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
    GameObject& g = t->GetGameObject();
    // An unusable object is passed over, and the search goes on with its parent.
    if (!g.ActiveInHierarchy() || g.IsDestroying()) continue;
    for (H* h : g.GetComponents<H>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) return &g;
  }
  return nullptr;
}

// A handler may destroy g or switch off a component that comes after it, so both are checked again
// right before each call.
template <class H, class F>
void Send(GameObject* g, F&& f) {
  if (!g) return;
  Ref<GameObject> alive(g);
  for (H* h : g->GetComponents<H>()) {
    if (!alive) return;
    auto* c = dynamic_cast<Component*>(h);
    if (c && !c->IsDestroying() && c->IsActiveAndEnabled()) f(*h);
  }
}

UiModule* Module() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->FindModule<UiModule>() : nullptr;
}

}  // namespace

// A canvas that registers again keeps its single entry; a second one would draw it twice.
void UiModule::Register(Canvas& canvas) {
  for (auto& r : m_canvases)
    if (r.Get() == &canvas) return;
  m_canvases.emplace_back(&canvas);
}

// Dead references are erased first, which is why the loop can use Get without a null check.
// Disabled canvases stay registered and show up again once they are enabled.
std::vector<Canvas*> UiModule::LiveCanvases() {
  m_canvases.erase(std::remove_if(m_canvases.begin(), m_canvases.end(), [](const Ref<Canvas>& r) { return !r; }),
                   m_canvases.end());
  std::vector<Canvas*> out;
  for (auto& r : m_canvases) {
    Canvas* c = r.Get();
    if (c->IsActiveAndEnabled() && !c->IsDestroying() && IsRootCanvas(*c)) out.push_back(c);
  }
  return out;
}

void UiModule::LayoutAll() {
  for (Canvas* c : LiveCanvases()) c->Layout();
}

// Hits come back front to back, so callers take the first one as the topmost.
std::vector<UiRaycastResult> UiModule::RaycastAll(Vector2 p) {
  std::vector<UiRaycastResult> hits;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return hits;
  for (Canvas* canvas : LiveCanvases()) {
    const std::optional<UiCamera> cam = canvas->EventCamera();
    if (canvas->Mode() == CanvasMode::WorldSpace && !cam) continue;
    const UiCamera* camera = cam ? &*cam : nullptr;
    std::vector<VisitedGraphic> graphics;
    Collect(canvas->GetTransform(), camera, ScreenBox{}, graphics);
    for (std::size_t i = 0; i < graphics.size(); ++i) {
      Graphic* g = graphics[i].graphic;
      // The clip is in screen pixels but HitTest works in the rectangle's own coordinates, so the
      // point is converted in between.
      if (!g->RaycastTarget() || !graphics[i].clip.Contains(p)) continue;
      auto* rt = g->GetGameObject().GetComponent<RectTransform>();
      Vector2 local;
      if (!rt || !ScreenPointToLocalPointInRectangle(*rt, p, camera, local) || !g->HitTest(local)) continue;
      UiRaycastResult r;
      r.gameObject = &g->GetGameObject();
      r.graphic = g;
      r.layer = g->GetGameObject().Layer();
      r.tag = g->GetGameObject().Tag();
      r.sortingOrder = canvas->SortingOrder();
      // The position in this canvas's walk; a higher value was drawn later and lies in front.
      r.depth = static_cast<int>(i);
      r.screenPosition = p;
      if (camera) {
        const Vector3 world = rt->GetTransform().TransformPoint({local.x, local.y, 0.f});
        r.distance = glm::length(world - CameraPosition(*camera));
      }
      r.worldSpace = camera != nullptr;
      hits.push_back(std::move(r));
    }
  }
  // Overlays are in front of the world; then sorting order, distance and draw order.
  auto overlay = [](const UiRaycastResult& r) { return !r.worldSpace; };
  // Of two world hits with sorting orders 0 and 5, the 5 wins even if it is farther away. Distance
  // counts only between equal orders, and depth only at equal distance.
  std::stable_sort(hits.begin(), hits.end(), [&](const UiRaycastResult& a, const UiRaycastResult& b) {
    if (overlay(a) != overlay(b)) return overlay(a);
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.depth > b.depth;
  });
  return hits;
}

// Orders canvases back to front, where RaycastAll orders hits front to back.
void UiModule::Draw(DrawList& list) {
  list.Clear();
  std::vector<Canvas*> canvases = LiveCanvases();
  const int sw = Input::ScreenWidth(), sh = Input::ScreenHeight();
  // World canvases first (lower sorting order first, far before near), then overlays.
  struct Entry {
    Canvas* canvas;
    std::optional<UiCamera> camera;
    float distance;
  };
  std::vector<Entry> order;
  for (Canvas* c : canvases) {
    Entry e{c, c->EventCamera(), 0.f};
    if (c->Mode() == CanvasMode::WorldSpace) {
      if (!e.camera) continue;
      e.distance = glm::length(c->GetTransform().Position() - CameraPosition(*e.camera));
    }
    order.push_back(std::move(e));
  }
  std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    const bool ao = a.canvas->Mode() == CanvasMode::ScreenOverlay, bo = b.canvas->Mode() == CanvasMode::ScreenOverlay;
    // True when only b is an overlay, which puts a first.
    if (ao != bo) return bo;
    if (a.canvas->SortingOrder() != b.canvas->SortingOrder()) return a.canvas->SortingOrder() < b.canvas->SortingOrder();
    return a.distance > b.distance;
  });
  for (const Entry& e : order) {
    const UiCamera* camera = e.camera ? &*e.camera : nullptr;
    std::vector<VisitedGraphic> graphics;
    Collect(e.canvas->GetTransform(), camera, ScreenBox{}, graphics);
    UiDrawContext ctx;
    ctx.m_list = &list;
    ctx.m_camera = camera;
    ctx.m_screenWidth = sw;
    ctx.m_screenHeight = sh;
    for (const VisitedGraphic& v : graphics) {
      // ctx is reused for the canvas's graphics, so the matrix and the clip must both be set anew
      // for each one, or it would inherit those of the graphic before.
      ctx.m_toWorld = v.graphic->GetTransform().LocalToWorld();
      // The box has y up, so its top edge is max.y: on a screen 1280 high, y from 200 to 500
      // becomes top 780 and height 300.
      if (v.clip.limited) {
        // Top-left origin for the renderer.
        ctx.m_clip = {v.clip.min.x, static_cast<float>(sh) - v.clip.max.y, v.clip.max.x - v.clip.min.x,
                      v.clip.max.y - v.clip.min.y};
      } else {
        // Cannot be mistaken for a mask, since Collect gives up on empty boxes and a limited clip
        // has a positive size.
        ctx.m_clip = Vector4(0.f);
      }
      v.graphic->Populate(ctx);
    }
  }
}

// Layout comes first because the hit tests read the rectangles it sets.
void UiModule::BeforeRender() {
  LayoutAll();
  if (ProcessPointer()) LayoutAll();  // handlers may have changed the screen
  Draw(DrawList::Screen());
}

// Press, movement and release are handled in this order within one call, so a mouse click that
// starts and ends between two frames still gets all its events. Returns true if a press was under
// way, which means handlers may have run.
bool UiModule::ProcessPointer() {
  Vector2 pos;
  bool pressed, released, canceled = false;
  if (Input::TouchCount() > 0) {
    // Only the first touch drives the UI, and the mouse is not read while there is one.
    const Touch t = Input::GetTouch(0);
    pos = t.position;
    pressed = t.phase == TouchPhase::Began;
    released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    canceled = t.phase == TouchPhase::Canceled;
  } else {
    pos = Input::MousePosition();
    pressed = Input::GetMouseButtonDown(0);
    released = Input::GetMouseButtonUp(0);
    // A release we never saw the press of (or a press lost with the focus).
    if (m_down && !Input::GetMouseButton(0) && !pressed) released = true;
  }
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return false;

  if (pressed && !m_down) {
    const auto hits = RaycastAll(pos);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    m_event = PointerEventData{};
    m_event.position = m_event.pressPosition = pos;
    m_event.hit = top;
    GameObject* down = FindHandler<PointerDownHandler>(top);
    GameObject* click = FindHandler<PointerClickHandler>(top);
    // An object that handles only clicks still counts as pressed, so m_event.pressed names it.
    m_pressTarget = down ? down : click;
    m_clickTarget = click;
    m_dragTarget = FindHandler<DragHandler>(top);
    m_event.pressed = m_pressTarget;
    m_eligibleForClick = true;
    m_down = true;
    // Makes the delta of the press frame zero instead of a jump from where the last press ended.
    m_lastPosition = pos;
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(m_event); });
  }
  if (!m_down) return false;

  // Movement and drags.
  m_event.position = pos;
  m_event.delta = pos - m_lastPosition;
  m_lastPosition = pos;
  if (GameObject* drag = m_dragTarget.Get()) {
    // Measured from the press point, so slow movement adds up: with a threshold of 10, steps of 4
    // pixels start the drag on the third, at 12.
    if (!m_event.dragging && glm::length(pos - m_event.pressPosition) >= g_dragThreshold) {
      m_event.dragging = true;
      Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(m_event); });
      // A drag taken by another object ends the press without a click.
      if (m_pressTarget.Get() != drag) {
        // Take a button inside a scrolling list: it gets its pointer up here and is forgotten, so
        // ReleasePointer sends it neither a second one nor a click.
        Send<PointerUpHandler>(m_pressTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(m_event); });
        m_eligibleForClick = false;
        m_pressTarget.Reset();
        m_event.pressed.Reset();
      }
    }
    // Also runs in the frame the drag begins. The target is fetched again because OnBeginDrag may
    // have destroyed it.
    if (m_event.dragging && (m_event.delta.x != 0.f || m_event.delta.y != 0.f))
      Send<DragHandler>(m_dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(m_event); });
  }

  if (released) {
    // A touch taken away (the window lost the focus, the system took over) lets go of what it
    // pressed without clicking it.
    if (canceled) m_eligibleForClick = false;
    ReleasePointer();
  }
  return true;
}

// Sends up, click and end of drag, in that order. The raycast is repeated because the pointer may
// have moved: a click needs the same click handler object under it now as at the press.
void UiModule::ReleasePointer() {
  const auto hits = RaycastAll(m_event.position);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
  m_event.hit = top;
  Send<PointerUpHandler>(m_pressTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(m_event); });
  GameObject* clickNow = FindHandler<PointerClickHandler>(top);
  if (m_eligibleForClick && clickNow && clickNow == m_clickTarget.Get())
    Send<PointerClickHandler>(clickNow, [&](PointerClickHandler& h) { h.OnPointerClick(m_event); });
  if (m_event.dragging)
    Send<EndDragHandler>(m_dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(m_event); });
  // Cleared last, since the calls above still read these references.
  m_down = false;
  m_pressTarget.Reset();
  m_clickTarget.Reset();
  m_dragTarget.Reset();
  m_eligibleForClick = false;
  m_event.dragging = false;
}

// ---- EventSystem ----

std::vector<UiRaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  UiModule* m = Module();
  return m ? m->RaycastAll(screenPoint) : std::vector<UiRaycastResult>{};
}

std::vector<UiRaycastResult> EventSystem::RaycastAtPointer() { return RaycastAll(Input::MousePosition()); }

// A graphic that is a raycast target counts even if nothing handles its events.
bool EventSystem::IsPointerOverUi() { return !RaycastAtPointer().empty(); }

float EventSystem::DragThreshold() { return g_dragThreshold; }
// A bad value leaves the old threshold in place. Zero is accepted and starts a drag at the press
// itself, without movement.
void EventSystem::SetDragThreshold(float pixels) {
  if (std::isfinite(pixels) && pixels >= 0.f) g_dragThreshold = pixels;
}

}  // namespace host
