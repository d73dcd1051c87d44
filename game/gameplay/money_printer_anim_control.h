// The money printer on a multi-gate: prints (its second material's "_Speed" at 2) until a set
// game time, and stands still (0) otherwise. The material's owner reads "_Speed" to animate.
#pragma once

#include "host/game_object.h"
#include "host/object.h"
#include "host/renderers.h"

namespace Halvorn {

class MoneyPrinterAnimControl final : public host::Component {
 public:
  // The float property on the printer's second material that drives the printing.
  static constexpr const char* SpeedId = "_Speed";
  static constexpr float kPrintingSpeed = 2.f;

  // Set on the template; needs at least two materials.
  host::Ref<host::MeshRenderer> MoneyPrinterRenderer;

  // Prints for duration seconds from now; a later call replaces the end time, also with an
  // earlier one.
  void AnimateMoneyPrinting(float duration);
  // "_Speed" on the renderer's own instance of its second material. Returns false, with
  // nothing changed, when the renderer is missing or has fewer than two materials.
  bool SetAnimationSpeed(float speed);
  float MoneyPrintAnimationEndTime() const { return m_MoneyPrintAnimationEndTime; }

  void Update() override;

 private:
  float m_MoneyPrintAnimationEndTime = 0.f;
};

}  // namespace Halvorn
