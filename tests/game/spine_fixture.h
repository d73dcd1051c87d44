// A headless runtime with the game frame's seams replaced by recording fakes: a level pack of
// a chosen size and a camera manager with a chosen set of cameras.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/frame/camera_service.h"
#include "game/frame/level_service.h"
#include "game/frame/registry.h"
#include "game/frame/tunables.h"
#include "host/game_object.h"
#include "host/preferences.h"
#include "support/host_fixture.h"

namespace spine_test {

// Every call the fakes see, in order, as short texts ("unload", "load 25", "cut main 0", ...).
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class FakeLevels final : public Halvorn::ILevelService {
 public:
  int count = 0;
  std::vector<int> emptyEntries;  // indices whose entry holds no level data
  host::Ref<host::GameObject> player;
  float distance = 100.f;
  bool loaded = false;

  int LevelCount() const override { return count; }
  bool HasLevel(int index) const override {
    if (index < 0 || index >= count) return false;
    for (int e : emptyEntries)
      if (e == index) return false;
    return true;
  }
  void UnloadLevel() override {
    Calls().push_back("unload");
    loaded = false;
  }
  void LoadLevel(int index) override {
    Calls().push_back("load " + std::to_string(index));
    loaded = true;
  }
  host::GameObject* LoadedPlayer() const override { return loaded ? player.Get() : nullptr; }
  float LoadedDistance() const override { return distance; }
};

class FakeCameras final : public host::Component, public Halvorn::ICameraService {
 public:
  std::vector<std::string> names{"Main", "Playing", "End"};
  std::vector<std::pair<std::string, host::Transform*>> follows;

  void Awake() override { Halvorn::SetCameraService(this, this); }
  bool HasCamera(std::string_view name) const override {
    for (auto& n : names)
      if (n == name) return true;
    return false;
  }
  bool SetFollowTarget(std::string_view name, host::Transform* target) override {
    if (!HasCamera(name)) return false;
    follows.emplace_back(std::string(name), target);
    return true;
  }
  bool BlendTo(std::string_view name, float seconds) override {
    if (!HasCamera(name)) return false;
    Calls().push_back("blend " + std::string(name) + " " + std::to_string(seconds).substr(0, 4));
    return true;
  }
  void ChangeToMainCamera(float seconds) override {
    Calls().push_back("cut main " + std::to_string(static_cast<int>(seconds)));
  }
};

class SpineTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    Halvorn::Registry::Reload();
    Halvorn::Tunables::ResetSource();
    auto owned = std::make_unique<FakeLevels>();
    levels = owned.get();
    Halvorn::SetLevelService(std::move(owned));
    Calls().clear();
  }
  void TearDown() override {
    Halvorn::SetLevelService(nullptr);
    Halvorn::Tunables::ResetSource();
    HostTest::TearDown();
    Halvorn::Registry::Reload();
    Calls().clear();
  }

  // Reopens the preference store from disk, as a new start of the game would.
  void Restart() {
    host::PreferenceStore::ResetInstance();
    Halvorn::Registry::Reload();
  }

  FakeLevels* levels = nullptr;
};

}  // namespace spine_test
