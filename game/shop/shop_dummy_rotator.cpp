/*
 * Turns the shop's turntable by horizontal drag and tells the ShopManager while a pointer is held
 * on the area; without a manager the events are ignored.
 */
#include "game/shop/shop_dummy_rotator.h"

#include "game/shop/shop_manager.h"
#include "host/math.h"

#include <cmath>

namespace Halvorn {

void ShopDummyRotator::OnDrag(host::PointerEventData& e) {
  ShopManager* shop = ShopManager::Instance();
  host::Transform* rotator = shop ? shop->RotatorParent.Get() : nullptr;
  if (!rotator) return;
  // A drag of 40 pixels to the right gives -0.5 * 40 = -20 degrees about the y axis.
  const float degrees = kDegreesPerPixel * e.delta.x;
  // A NaN or infinite angle would spoil the stored rotation for good, since each drag multiplies
  // onto the last one.
  if (!std::isfinite(degrees) || degrees == 0.f) return;
  rotator->SetLocalRotation(rotator->LocalRotation() * host::EulerDegrees(0.f, degrees, 0.f));
}

void ShopDummyRotator::OnPointerDown(host::PointerEventData&) {
  if (ShopManager* shop = ShopManager::Instance()) shop->SetMouseDownOnDummyArea(true);
}

void ShopDummyRotator::OnPointerUp(host::PointerEventData&) {
  if (ShopManager* shop = ShopManager::Instance()) shop->SetMouseDownOnDummyArea(false);
}

}  // namespace Halvorn
