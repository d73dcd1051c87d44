// A scene component with no fields and no behaviour, kept for scenes that carry it.
#pragma once

#include "host/game_object.h"

namespace Halvorn {

class ObstacleManager final : public host::Component {};

}  // namespace Halvorn
