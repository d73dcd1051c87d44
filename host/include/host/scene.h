// Scenes are builder functions registered by name. Loading one replaces every object of
// the previous scene except those kept with DontDestroyOnLoad.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace host {

struct AsyncOperation {
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0.f;  // 0.9 while activation is held, 1 when done
  std::string sceneName;
};

class SceneManager {
 public:
  static void Register(std::string name, std::function<void()> build);
  static bool Exists(std::string_view name);
  // Loads at the end of the frame in which activation is allowed.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Between frames: loads now (the old scene's objects go at once and the builder runs).
  // Inside a frame, where the caller may itself be one of the objects going, the load
  // waits for the end of the frame. False when no scene has that name.
  static bool LoadScene(std::string_view name);
  static const std::string& ActiveSceneName();
  // Forgets registrations, pending loads and the active name. The runtime calls it when
  // it ends, so nothing leaks from one runtime (or test) into the next.
  static void Clear();

 private:
  friend class Runtime;
  static bool LoadNow(std::string_view name);
};

}  // namespace host
