// A floating text in the 3D world (on a world-space canvas seen by the main camera): it
// always faces the camera, rises for a second after Load and then removes itself.
#pragma once

#include "host/text.h"
#include "host/tween.h"

#include <string>

namespace Halvorn {

class TextAnimation3D final : public host::Component {
 public:
  static constexpr float kRiseSeconds = 1.f;

  // --- set by the scene content ---------------------------------------------------------
  host::Ref<host::Text> Text;

  // Shows the text, lifts the object by upMultiplier, floats it up by yMove over 1 s and then
  // destroys it. A second Load replaces the first one's rise.
  void Load(const std::string& text, float upMultiplier, float yMove);
  void Clear();

  void Awake() override;
  void Update() override;

 private:
  host::Tween m_Tween;
};

}  // namespace Halvorn
