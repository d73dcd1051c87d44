/*
 * Owns the process's single level service and swaps it on request, with an empty pack standing in
 * whenever none is installed.
 */
#include "game/frame/level_service.h"

namespace Halvorn {

namespace {

class EmptyLevelService final : public ILevelService {
 public:
  int LevelCount() const override { return 0; }
  bool HasLevel(int) const override { return false; }
  void UnloadLevel() override {}
  void LoadLevel(int) override {}
  host::GameObject* LoadedPlayer() const override { return nullptr; }
  float LoadedDistance() const override { return 0.f; }
};

std::unique_ptr<ILevelService>& Slot() {
  static std::unique_ptr<ILevelService> s = std::make_unique<EmptyLevelService>();
  return s;
}

}  // namespace

ILevelService& LevelService() { return *Slot(); }

// The replaced service now belongs to the caller. A reference obtained earlier from LevelService()
// still points at it, so it dangles once the returned pointer is dropped.
std::unique_ptr<ILevelService> SetLevelService(std::unique_ptr<ILevelService> service) {
  auto old = std::move(Slot());
  Slot() = service ? std::move(service) : std::make_unique<EmptyLevelService>();
  return old;
}

}  // namespace Halvorn
