/*
 * Works from a stored end time instead of a running timer: AnimateMoneyPrinting only sets the
 * deadline, and Update compares it with the game time and passes the matching speed to
 * SetAnimationSpeed.
 */
#include "game/gameplay/money_printer_anim_control.h"

#include "host/log.h"
#include "host/time.h"

#include <string>

namespace Halvorn {

void MoneyPrinterAnimControl::AnimateMoneyPrinting(float duration) {
  m_MoneyPrintAnimationEndTime = host::Time::GameTime() + duration;
}

bool MoneyPrinterAnimControl::SetAnimationSpeed(float speed) {
  host::MeshRenderer* renderer = MoneyPrinterRenderer.Get();
  if (!renderer) {
    host::Log::Error(std::string("Problem in MoneyPrinterAnimControl: ") + "no printer renderer");
    return false;
  }
  // GetMaterial would grow a short list with default materials; the printer must have its own.
  if (renderer->sharedMaterials.size() < 2) {
    host::Log::Error(std::string("Problem in MoneyPrinterAnimControl: ") + "the printer renderer has no second material");
    return false;
  }
  renderer->GetMaterial(1).SetFloat(SpeedId, speed);
  return true;
}

void MoneyPrinterAnimControl::Update() {
  // Called at time 10 with duration 3, it prints until 13 and is already still at exactly 13.
  SetAnimationSpeed(host::Time::GameTime() < m_MoneyPrintAnimationEndTime ? kPrintingSpeed : 0.f);
}

}  // namespace Halvorn
