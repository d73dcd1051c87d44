// Tweens for virtual cameras that the tween engine has no ready-made kind for.
#pragma once

#include "host/tween.h"
#include "host/virtual_camera.h"

namespace Halvorn::VirtualCameraExtensions {

// The camera lens's field of view, from its value when the tween starts to endValue over
// duration seconds, engine defaults. The camera is the tween's target: the tween ends with it
// and KillTweensOf(camera) reaches it.
host::Tween TweenFieldOfView(host::VirtualCamera& virtualCam, float endValue, float duration);

}  // namespace Halvorn::VirtualCameraExtensions
