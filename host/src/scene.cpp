/*
 * Keeps a table of scene builders by name and swaps the running scene for a newly built one. A
 * load asked for inside a frame becomes a pending operation, which ProcessSceneLoads takes up
 * after the frame's destroys; outside a frame LoadScene goes straight to LoadNow. Both paths
 * unload the old objects first, then run the builder.
 */
#include "host/scene.h"

#include "host/log.h"
#include "host/runtime.h"

#include <map>
#include <vector>

namespace host {

namespace {
struct SceneState {
  // The transparent comparator lets find and count take a string_view without building a string.
  std::map<std::string, std::function<void()>, std::less<>> builders;
  std::vector<std::shared_ptr<AsyncOperation>> pending;
  std::string active;
};
SceneState& S() {
  static SceneState s;
  return s;
}
}  // namespace

void SceneManager::Register(std::string name, std::function<void()> build) { S().builders[std::move(name)] = std::move(build); }

bool SceneManager::Exists(std::string_view name) { return S().builders.count(name) > 0; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!Exists(name)) {
    Log::ErrorF("SceneManager: no scene named {}", Log::Quote(name));
    // An unknown name yields an operation that is already done and is never queued, so a caller
    // waiting on it does not hang.
    op->isDone = true;
    return op;
  }
  op->progress = 0.9f;
  S().pending.push_back(op);
  return op;
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!Exists(name)) {
    Log::ErrorF("SceneManager: no scene named {}", Log::Quote(name));
    return false;
  }
  if (Runtime::Current().InFrame()) {
    LoadSceneAsync(name);  // activation allowed: runs at the end of this frame
    return true;
  }
  return LoadNow(name);
}

bool SceneManager::LoadNow(std::string_view name) {
  auto& s = S();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) {
    Log::ErrorF("SceneManager: no scene named {}", Log::Quote(name));
    return false;
  }
  Runtime& rt = Runtime::Current();
  const int old = rt.m_activeScene;
  rt.UnloadSceneObjects();
  rt.m_activeScene = old + 1;
  s.active = it->first;
  auto build = it->second;  // the builder may register scenes
  {
    // Objects made by the builder get their Awake only when this scope closes, so the first Awake
    // already finds the whole scene built.
    Runtime::ConstructionScope scope;
    build();
  }
  return true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::Clear() {
  auto& s = S();
  s.pending.clear();
  s.builders.clear();
  s.active.clear();
}

void Runtime::ProcessSceneLoads() {
  auto& pending = S().pending;
  for (std::size_t i = 0; i < pending.size(); ++i) {
    auto op = pending[i];
    // A held load does not block those behind it: with A held and B allowed, B loads now and A
    // stays queued.
    if (!op->allowSceneActivation) continue;
    // Removed before the build, because the builder may queue further loads and so change this
    // vector.
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    SceneManager::LoadNow(op->sceneName);
    op->progress = 1.f;
    op->isDone = true;
    return;  // one scene change per frame
  }
}

}  // namespace host
