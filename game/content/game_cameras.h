// The game scene's cameras: the real camera with its brain, and the camera manager that
// builds the named virtual cameras the brain moves between.
#pragma once

#include "game/interface/camera_manager.h"

namespace Halvorn {

// Builds "Main Camera" (Camera tagged "MainCamera", with a CameraBrain) and "CameraManager"
// pointing at it, in one construction scope; returns the manager.
CameraManager* BuildGameCameras();

}  // namespace Halvorn
