// The invisible drag area over the preview stand: a horizontal drag turns the turntable
// (-0.5 degrees per pixel to the right), and a finger held on it pauses the automatic spin.
#pragma once

#include "host/event_system.h"
#include "host/game_object.h"

namespace Halvorn {

class ShopDummyRotator final : public host::Component,
                               public host::DragHandler,
                               public host::PointerDownHandler,
                               public host::PointerUpHandler {
 public:
  static constexpr float kDegreesPerPixel = -0.5f;

  void OnDrag(host::PointerEventData& e) override;
  void OnPointerDown(host::PointerEventData& e) override;
  void OnPointerUp(host::PointerEventData& e) override;
};

}  // namespace Halvorn
