// What the game frame needs of the camera manager: virtual cameras found by name, made live
// with a blend or a cut, and given a follow target.
//
// The camera manager of the game scene registers itself with SetCameraService when it is
// created; the registration is a weak handle on its owner, so it lapses when the owner is
// destroyed. With none registered, every camera request is skipped.
#pragma once

#include <string_view>

#include "host/object.h"

namespace host {
class Transform;
}

namespace Halvorn {

class ICameraService {
 public:
  virtual ~ICameraService() = default;
  // Whether a virtual camera of this name exists.
  virtual bool HasCamera(std::string_view name) const = 0;
  // Gives the named camera a follow target; false when there is no such camera.
  virtual bool SetFollowTarget(std::string_view name, host::Transform* target) = 0;
  // Makes the named camera live with an ease-in-out blend of seconds; false when none.
  virtual bool BlendTo(std::string_view name, float seconds) = 0;
  // Makes the main camera ("Main") live, cutting when seconds is 0.
  virtual void ChangeToMainCamera(float seconds) = 0;
};

// The registered camera service, or null (none registered, or its owner is gone).
ICameraService* CameraService();
// Registers a service living as long as owner (usually the component itself); null clears.
void SetCameraService(ICameraService* service, const host::Object* owner);

}  // namespace Halvorn
