// The screen UI's part of the frame: lays out every canvas, delivers pointer events, then
// fills DrawList::Screen() with the quads of every canvas in drawing order. Created by the
// first canvas; runs in the runtime's pre-render step.
#pragma once

#include "host/canvas.h"
#include "host/event_system.h"
#include "host/graphic.h"
#include "host/module.h"

#include <vector>

namespace host {

class UiModule : public RuntimeModule {
 public:
  void BeforeRender() override;

  void Register(Canvas& canvas);
  // Lays out every canvas now.
  void LayoutAll();
  std::vector<UiRaycastResult> RaycastAll(Vector2 screenPoint);
  // Draws every canvas into the list (cleared first).
  void Draw(DrawList& list);


 private:
  std::vector<Canvas*> LiveCanvases();
  // Delivers this frame's pointer events; false when no press was under way (no handler ran).
  bool ProcessPointer();
  void ReleasePointer();

  std::vector<Ref<Canvas>> m_canvases;

  // Pointer state across frames.
  bool m_down = false;
  PointerEventData m_event;
  Ref<GameObject> m_pressTarget;   // handler of down/up
  Ref<GameObject> m_clickTarget;   // handler of click
  Ref<GameObject> m_dragTarget;
  bool m_eligibleForClick = false;
  Vector2 m_lastPosition{0.f};
};

}  // namespace host
