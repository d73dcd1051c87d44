// The scene's sound effects: the success sound.
#pragma once

#include "host/audio.h"
#include "host/game_object.h"

namespace Halvorn {

class AudioManager final : public host::Component {
 public:
  static AudioManager* Instance();

  // --- set by the scene content (may be absent) -----------------------------------------
  host::Ref<host::AudioSource> SuccessSound;

  void PlaySuccessSound();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Halvorn
