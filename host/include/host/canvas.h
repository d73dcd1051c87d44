// The root of a screen UI tree.
//
// A screen-overlay canvas covers the window. Its canvas units are scaled from a reference
// resolution (1080x1920 by default): the scale factor blends, in log space, the width ratio
// (match 0) and the height ratio (match 1). It is drawn over the 3D scene.
// A world-space canvas keeps its own size and pose in the world and is seen through a camera.
#pragma once

#include "host/math.h"
#include "host/rect_transform.h"

#include <functional>
#include <optional>

namespace host {

enum class CanvasMode { ScreenOverlay, WorldSpace };

class Canvas : public Component {
 public:
  CanvasMode Mode() const { return m_mode; }
  void SetMode(CanvasMode mode) { m_mode = mode; }

  Vector2 ReferenceResolution() const { return m_reference; }
  void SetReferenceResolution(Vector2 reference);
  float MatchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match) { m_match = Clamp01(match); }
  // Expand: the scale that keeps the whole reference rectangle on screen (the smaller of the
  // width and height ratios), so a wider screen gets extra width and a taller one extra
  // height. It replaces the width-or-height match while on.
  bool Expand() const { return m_expand; }
  void SetExpand(bool on) { m_expand = on; }
  // Screen pixels per canvas unit (overlay; 1 for world space), as of the last layout.
  float ScaleFactor() const { return m_scaleFactor; }
  // The canvas rectangle's size in canvas units.
  Vector2 Size() const;

  // Canvases draw and take pointer hits in sorting order (higher on top).
  int SortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

  // World space: the camera that sees the canvas, fixed or asked each frame. Without one a
  // world-space canvas draws nothing and takes no hits.
  void SetCamera(const UiCamera& camera) { m_camera = camera; m_cameraSource = nullptr; }
  void SetCameraSource(std::function<std::optional<UiCamera>()> source) { m_cameraSource = std::move(source); }
  void ClearCamera() { m_camera.reset(); m_cameraSource = nullptr; }
  // The camera for conversions: none for an overlay canvas.
  std::optional<UiCamera> EventCamera() const;

  // Sizes and places the canvas for the current screen, then lays out its tree.
  void Layout();

  void Awake() override;
  void OnEnable() override;

 private:
  CanvasMode m_mode = CanvasMode::ScreenOverlay;
  Vector2 m_reference{1080.f, 1920.f};
  float m_match = 0.f;
  bool m_expand = false;
  float m_scaleFactor = 1.f;
  int m_sortingOrder = 0;
  std::optional<UiCamera> m_camera;
  std::function<std::optional<UiCamera>()> m_cameraSource;
};

// A new UI object under parent with a RectTransform (and the parent's layer).
GameObject* CreateUiObject(const std::string& name, Transform* parent);
// A new overlay canvas at the root (layer "UI", index 5).
Canvas* CreateCanvas(const std::string& name = "Canvas", CanvasMode mode = CanvasMode::ScreenOverlay);

inline constexpr int kUiLayer = 5;

}  // namespace host
