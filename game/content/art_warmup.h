// The start scene's helper: while the intro holds (a second of real time showing only the
// title), it makes the art the game scene's first frame would otherwise make at once: the two
// fonts (the bold one is already made for the title) and the cosmetic icons, one piece a frame.
// All of it is cached process-wide, so the game scene picks it up as it is built.
#pragma once

#include "host/game_object.h"

namespace Halvorn {

class ArtWarmUp final : public host::Component {
 public:
  void Update() override;

 private:
  int m_Step = 0;
};

}  // namespace Halvorn
