// An invisible touch area of the screen UI: a graphic that draws nothing but catches pointer
// hits over its rectangle.
#pragma once

#include "host/graphic.h"

namespace Halvorn {

class GuiCollider final : public host::HitArea {
 public:
  void Populate(host::UiDrawContext&) override {}
};

}  // namespace Halvorn
