// Pointer events through the screen UI.
//
// Every frame (before drawing) the UI module reads the pointer from Input (the first touch,
// else the left mouse button), casts it through every canvas and sends, to the nearest
// handler at or above the top hit:
//   pointer down when pressed; begin drag / drag / end drag once it moved beyond the drag
//   threshold (a drag that starts on another object than the pressed one ends the press
//   with a pointer up and no click); pointer up and, when released over the pressed
//   handler without a drag taking over, a click.
#pragma once

#include "host/math.h"
#include "host/object.h"

#include <string>
#include <vector>

namespace host {

class GameObject;
class Graphic;
class Canvas;

struct PointerEventData {
  Vector2 position{0.f};       // screen pixels, origin bottom-left
  Vector2 delta{0.f};          // since the last pointer event
  Vector2 pressPosition{0.f};  // where the pointer went down
  bool dragging = false;
  Ref<GameObject> pressed;     // the object that took the press
  Ref<GameObject> hit;         // the top hit right now
};

struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

// One UI hit under a screen point.
struct UiRaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  int layer = 0;
  std::string tag;
  int sortingOrder = 0;
  int depth = 0;          // draw order within its canvas (later = on top)
  bool worldSpace = false;
  float distance = 0.f;   // from the camera (world-space canvases), 0 for overlays
  Vector2 screenPosition{0.f};
};

class EventSystem {
 public:
  // Every raycast-target graphic under the screen point, top-most first: overlay canvases
  // before world-space ones, higher sorting order first, nearer first, then later-drawn first.
  static std::vector<UiRaycastResult> RaycastAll(Vector2 screenPoint);
  // The same at the current pointer (mouse) position.
  static std::vector<UiRaycastResult> RaycastAtPointer();
  static bool IsPointerOverUi();

  // Movement (screen pixels) before a press becomes a drag; every runtime starts at the default.
  static constexpr float kDefaultDragThreshold = 10.f;
  static float DragThreshold();
  static void SetDragThreshold(float pixels);
};

}  // namespace host
