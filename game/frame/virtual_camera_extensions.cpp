/*
 * Animates a camera's field of view through a getter and a setter handed to the general tween.
 */
#include "game/frame/virtual_camera_extensions.h"

namespace Halvorn::VirtualCameraExtensions {

host::Tween TweenFieldOfView(host::VirtualCamera& virtualCam, float endValue, float duration) {
  // The lambdas outlive this call, so they hold a weak handle.
  host::Ref<host::VirtualCamera> camera(&virtualCam);
  return host::Tweens::To([camera] { return camera ? camera->fieldOfView : 0.f; },
                          [camera](float fov) {
                            if (camera) camera->fieldOfView = fov;
                          },
                          endValue, duration)
      .SetTarget(&virtualCam);
}

}  // namespace Halvorn::VirtualCameraExtensions
