/*
 * Keeps the single camera service registration in a function-local static, so it is constructed
 * before the first registration or lookup.
 */
#include "game/frame/camera_service.h"

namespace Halvorn {

namespace {
host::Ref<ICameraService>& Slot() {
  static host::Ref<ICameraService> s;
  return s;
}
}  // namespace

ICameraService* CameraService() { return Slot().Get(); }
void SetCameraService(ICameraService* service, const host::Object* owner) {
  Slot() = host::Ref<ICameraService>(service, owner);
}

}  // namespace Halvorn
