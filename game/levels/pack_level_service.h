// The game frame's level service over the level pack and the level loader: GeneralManager's
// level changes build and take down real levels through it. The executable installs it
// (SetLevelService) before RegisterGame; tests install it, or a fake, themselves.
#pragma once

#include "game/frame/level_service.h"

namespace Halvorn {

class PackLevelService final : public ILevelService {
 public:
  int LevelCount() const override;
  bool HasLevel(int index) const override;
  void UnloadLevel() override;
  void LoadLevel(int index) override;
  host::GameObject* LoadedPlayer() const override;
  float LoadedDistance() const override;
};

}  // namespace Halvorn
