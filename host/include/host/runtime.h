// The runtime owns every scene object and drives the frame. See runtime.cpp for the
// order of one frame.
#pragma once

#include "host/game_object.h"
#include "host/module.h"
#include "host/platform.h"
#include "host/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace host {

class Runtime {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // The same step as a double: the fixed clock is a whole number of these.
  static constexpr double kFixedStep = 0.02;
  static constexpr float kMaximumDeltaTime = 0.3333f;

  // The platform must outlive the runtime. Only one runtime exists at a time.
  explicit Runtime(Platform& platform);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();  // aborts when none exists
  static Runtime* TryCurrent();

  // Runs one frame of deltaSeconds of unscaled time. Returns false once quit was requested.
  bool RunFrame(double deltaSeconds);
  // Runs frames of 1/60 s (or the given step).
  void RunFrames(int count, double deltaSeconds = 1.0 / 60.0);
  void RunSeconds(double seconds, double deltaSeconds = 1.0 / 60.0);

  Platform& GetPlatform() { return m_platform; }

  // Modules: created on first request, kept for the runtime's life, run in creation order.
  template <class T>
  T& Module() {
    auto it = m_moduleIndex.find(std::type_index(typeid(T)));
    if (it != m_moduleIndex.end()) return static_cast<T&>(*m_modules[it->second]);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    m_moduleIndex.emplace(std::type_index(typeid(T)), m_modules.size());
    m_modules.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindModule() {
    auto it = m_moduleIndex.find(std::type_index(typeid(T)));
    return it == m_moduleIndex.end() ? nullptr : static_cast<T*>(m_modules[it->second].get());
  }

  // Application events, raised by the platform or by tests. The application is paused while
  // it is put away (hidden, minimised, in the background); OnApplicationPause reaches every
  // woken component when that changes, once per change. While it stays paused no frame runs
  // (see RunFrame); the frame that resumes lasts one ordinary frame, not the time away.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return m_applicationPaused; }
  void Quit();  // calls OnApplicationQuit once, then RunFrame returns false
  bool QuitRequested() const { return m_quitRequested; }

  // Every live object, in no particular order.
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
  // Live components in creation order; entries may be null (freed this frame).
  const std::vector<Component*>& AllComponents() const { return m_components; }

  // While a construction scope is open, new objects do not wake; when the outermost scope
  // closes, every object built inside it that is active wakes in creation order. Prefab
  // instantiation and scene building use it so that Awake sees the finished tree.
  class ConstructionScope {
   public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
  };

  // Defined in the runtime's own source; gives its helpers access to the clock.
  struct Internal;

  // Scene bookkeeping (see scene.h).
  int ActiveScene() const { return m_activeScene; }
  // True while RunFrame runs (component callbacks may be on the stack).
  bool InFrame() const { return m_inFrame; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class Time;
  friend class SceneManager;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend RoutineHandle StartRoutineFor(Component&, Routine);

  GameObject* NewObject(std::string name, Transform* parent);
  void RegisterComponent(Component& c);
  void ActivateComponents(GameObject& g);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void OnHierarchyActiveChanged(GameObject& g, bool nowActive);
  void FreeObject(GameObject& g);
  void FreeComponent(Component& c);
  void RunPendingStarts();
  void FlushDestroys();
  void CompactComponents();
  void StepRoutines();
  void KillRoutine(Routine::Handle& h);
  void ResumeRoutine(Routine::Handle h);
  void StepTimers(float scaledDt, float unscaledDt);
  void ProcessSceneLoads();
  void UnloadSceneObjects();
  void EmptyGraveyard();

  template <class F>
  void ForEachRunnable(F&& f);

  Platform& m_platform;
  std::vector<std::unique_ptr<RuntimeModule>> m_modules;
  std::unordered_map<std::type_index, std::size_t> m_moduleIndex;

  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<Component*> m_components;
  std::size_t m_freedComponents = 0;
  std::vector<Ref<Component>> m_pendingStart;
  std::vector<Ref<GameObject>> m_destroyQueue;
  std::vector<Ref<Component>> m_componentDestroyQueue;
  int m_constructionDepth = 0;
  std::vector<Ref<GameObject>> m_constructed;
  // Destroyed objects and components: retired (Refs read empty) but freed only at the end
  // of the frame, so callbacks that destroyed their own object can return safely.
  std::vector<std::unique_ptr<Component>> m_deadComponents;
  std::vector<std::unique_ptr<GameObject>> m_deadObjects;

  struct RoutineEntry {
    std::uint64_t id;
    Ref<Component> owner;
    Routine::Handle handle;
  };
  std::vector<RoutineEntry> m_routines;
  std::uint64_t m_nextRoutineId = 1;
  std::vector<Routine::Handle> m_runningRoutines;
  std::vector<Routine::Handle> m_killAfterResume;

  struct TimerEntry {
    std::uint64_t id;
    Ref<Component> owner;
    bool hasOwner;
    bool unscaled;
    double due;
    std::function<void()> fn;
  };
  std::vector<TimerEntry> m_timers;
  std::uint64_t m_nextTimerId = 1;
  friend struct TimersAccess;

  // Time.
  double m_gameTime = 0.0;
  double m_fixedTime = 0.0;
  double m_unscaledTime = 0.0;
  double m_realStart = 0.0;
  double m_realNow = 0.0;
  double m_accumulator = 0.0;
  float m_deltaTime = 0.f;
  float m_unscaledDeltaTime = 0.f;
  float m_timeScale = 1.f;
  std::int64_t m_frameCount = 0;
  std::int64_t m_fixedSteps = 0;
  int m_targetFrameRate = -1;
  bool m_inFixedStep = false;

  bool m_inFrame = false;
  bool m_applicationPaused = false;
  // A pause came after the last frame began: the next frame that runs resumes.
  bool m_pausedSinceLastFrame = false;
  bool m_quitRequested = false;
  bool m_quitDelivered = false;
  int m_activeScene = 1;
};

RoutineHandle StartRoutineFor(Component& owner, Routine routine);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c : Runtime::Current().AllComponents()) {
    if (!c) continue;
    T* t = nullptr;
    // A final component class is matched by its exact type, far cheaper than a failing cast.
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      t = typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      t = dynamic_cast<T*>(c);
    if (!t || c->IsDestroying()) continue;
    if (!includeInactive && !c->GetGameObject().ActiveInHierarchy()) continue;
    out.push_back(t);
  }
  return out;
}

}  // namespace host
