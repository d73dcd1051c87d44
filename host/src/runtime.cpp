// One frame of the runtime, in this order (RunFrame):
//
//   1. platform events -> Input (touches, mouse, keys, screen size, dpi);
//   2. fixed steps while the accumulator holds one (0.02 s each, at most 0.3333 s of
//      frame time per frame): pending Starts, FixedUpdate of every active component,
//      module simulation (physics), then module delivery (trigger enter/stay/exit);
//   3. pending Starts, Update, then routines waiting for the next frame or for a time
//      that has come resume;
//   4. timers, then module time (tweens), scaled or unscaled as each asks;
//   5. LateUpdate; module late step (the camera brain places the real camera, following
//      the drawn poses of interpolated bodies: Time::FixedStepFraction of the way from
//      their pose after the next-to-last step to their pose after the last);
//   6. module pre-render (UI layout and pointer events); the platform renders;
//   7. deferred destroys are flushed; scene loads whose activation is allowed run.
//
// While the application is paused (put away) and stays paused through step 1, the frame
// stops after it: no time passes, nothing from step 2 to 6 runs (the window is drawn again
// only when it asks), only destroys made by pause callbacks are flushed. The first frame
// after the resume is one ordinary frame long.
//
// Game time is kept as a double and the fixed clock advances in whole steps, so tests
// can state exact step counts.
#include "host/runtime.h"

#include "host/audio.h"
#include "host/draw_list.h"
#include "host/event_system.h"
#include "host/log.h"
#include "host/remote_config.h"
#include "host/scene.h"
#include "host/time.h"
#include "host/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

namespace {
Runtime* g_current = nullptr;
// Durations arrive as floats (0.1f is 0.100000001 s) and frames as doubles; a microsecond
// of slack lets a wait of 0.1 s end after exactly five steps of 0.02 s.
constexpr double kTimeSlack = 1e-6;
}

Runtime::Runtime(Platform& platform) : m_platform(platform) {
  if (g_current) {
    Log::Error("Runtime: a second runtime was created while one exists");
    std::abort();
  }
  g_current = this;
  m_realStart = m_realNow = platform.Now();
  // Keys or fingers held in an earlier runtime (an earlier test) are not held here, and the
  // other process-wide settings of the host start from their defaults again.
  Input::Reset();
  DrawList::Screen().Clear();
  EventSystem::SetDragThreshold(EventSystem::kDefaultDragThreshold);
  AudioListener::SetVolume(1.f);
}

Runtime::~Runtime() {
  // Free every object without callbacks into a half-torn-down world.
  for (auto& r : m_routines)
    if (r.handle) r.handle.destroy();
  m_routines.clear();
  m_timers.clear();
  for (Component* c : m_components)
    if (c) c->m_destroying = true;
  for (auto& g : m_objects) g->m_destroying = true;
  for (auto& g : m_objects) {
    g->m_transform->m_children.clear();
    g->m_transform->m_parent = nullptr;
  }
  m_objects.clear();
  m_components.clear();
  EmptyGraveyard();
  m_modules.clear();
  // Scene registrations and pending loads belong to this runtime; a later one starts clean.
  SceneManager::Clear();
  // Listeners of the remote values were objects of this runtime; a later one must not call them.
  RemoteConfig::Loaded().Clear();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!g_current) {
    std::fprintf(stderr, "host: no runtime exists\n");
    std::abort();
  }
  return *g_current;
}
Runtime* Runtime::TryCurrent() { return g_current; }

// ---- objects and components ----

GameObject* Runtime::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject());
  GameObject* g = owned.get();
  g->m_name = std::move(name);
  g->m_scene = parent ? parent->GetGameObject().m_scene : m_activeScene;
  g->m_storeIndex = m_objects.size();
  g->m_pendingAwake = m_constructionDepth > 0;
  m_objects.push_back(std::move(owned));
  if (m_constructionDepth > 0) m_constructed.emplace_back(g);
  // The transform is always the first component.
  auto t = std::make_unique<Transform>();
  g->m_transform = t.get();
  t->m_gameObject = g;
  g->m_components.push_back(std::move(t));
  RegisterComponent(*g->m_transform);
  g->m_transform->m_awoken = true;
  if (parent) {
    g->m_transform->m_parent = parent;
    parent->m_children.push_back(g->m_transform);
    g->m_activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
  }
  return g;
}

void Runtime::RegisterComponent(Component& c) {
  c.m_runtimeIndex = m_components.size();
  m_components.push_back(&c);
}

void Runtime::ActivateComponent(Component& c) {
  if (c.m_destroying || c.Retired()) return;
  const Ref<Component> self(&c);
  if (!c.m_awoken) {
    c.m_awoken = true;
    c.Awake();
    // Awake may deactivate or destroy its own object.
    if (!self || c.m_destroying || !c.m_gameObject->ActiveInHierarchy() || c.m_gameObject->m_destroying) return;
  }
  if (c.m_enabled && !c.m_enabledState) {
    c.m_enabledState = true;
    c.OnEnable();
    if (!self || c.IsDestroying()) return;
    if (!c.m_started && !c.m_startQueued) {
      c.m_startQueued = true;
      m_pendingStart.emplace_back(&c);
    }
  }
}

void Runtime::DeactivateComponent(Component& c) {
  if (!c.m_enabledState) return;
  c.m_enabledState = false;
  c.OnDisable();
}

void Runtime::ActivateComponents(GameObject& g) {
  // Index loop: components may be added while we call into them. A callback may also
  // deactivate or destroy the object; stop then.
  const Ref<GameObject> self(&g);
  for (std::size_t i = 0; self && i < g.m_components.size(); ++i) {
    if (!g.m_activeInHierarchy || g.m_destroying) return;
    ActivateComponent(*g.m_components[i]);
  }
}

void Runtime::OnHierarchyActiveChanged(GameObject& g, bool nowActive) {
  if (g.m_destroying) return;
  const Ref<GameObject> self(&g);
  if (!g.m_pendingAwake) {
    if (nowActive) {
      ActivateComponents(g);
    } else {
      // Stop if a callback activated the object again or destroyed it.
      for (std::size_t i = 0; self && !g.m_activeInHierarchy && i < g.m_components.size(); ++i)
        DeactivateComponent(*g.m_components[i]);
      if (!self) return;
      // Routines stop with their object's deactivation.
      if (!g.m_activeInHierarchy)
        for (auto& r : m_routines)
          if (r.handle && r.owner && &r.owner->GetGameObject() == &g) KillRoutine(r.handle);
    }
  }
  if (!self || g.m_destroying) return;
  // Children follow, unless they are inactive themselves; an earlier callback may have
  // flipped this object again, so read its current state.
  const bool active = g.m_activeInHierarchy;
  std::vector<Ref<GameObject>> children;
  for (Transform* c : g.m_transform->m_children) children.emplace_back(&c->GetGameObject());
  for (auto& child : children)
    if (GameObject* cg = child.Get()) cg->UpdateActiveInHierarchy(active);
}

Runtime::ConstructionScope::ConstructionScope() { ++Current().m_constructionDepth; }

Runtime::ConstructionScope::~ConstructionScope() {
  Runtime& rt = Current();
  if (--rt.m_constructionDepth > 0) return;
  auto built = std::move(rt.m_constructed);
  rt.m_constructed.clear();
  for (auto& r : built)
    if (GameObject* g = r.Get()) g->m_pendingAwake = false;
  for (auto& r : built) {
    GameObject* g = r.Get();
    if (g && g->m_activeInHierarchy && !g->m_destroying) rt.ActivateComponents(*g);
  }
}

// ---- destruction ----

namespace {
void CollectHierarchy(GameObject& g, std::vector<GameObject*>& out) {
  out.push_back(&g);
  for (Transform* c : g.GetTransform().Children()) CollectHierarchy(c->GetGameObject(), out);
}
}  // namespace

void Destroy(GameObject* object) {
  if (!object || object->m_destroying) return;
  Runtime& rt = Runtime::Current();
  std::vector<GameObject*> all;
  CollectHierarchy(*object, all);
  for (GameObject* g : all) g->m_destroying = true;
  rt.m_destroyQueue.emplace_back(object);
}

void Destroy(Component* component) {
  if (!component || component->m_destroying) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroy: a Transform cannot be removed from its object");
    return;
  }
  component->m_destroying = true;
  Runtime::Current().m_componentDestroyQueue.emplace_back(component);
}

void DestroyImmediate(Component* component) {
  if (!component || component->Retired() || component->m_tearingDown) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("DestroyImmediate: a Transform cannot be removed from its object");
    return;
  }
  Runtime& rt = Runtime::Current();
  const Ref<Component> self(component);
  component->m_destroying = true;
  component->m_tearingDown = true;
  if (component->m_enabledState) {
    component->m_enabledState = false;
    component->OnDisable();
  }
  if (!self) return;  // its object was destroyed from OnDisable
  if (component->m_awoken) component->OnDestroy();
  if (self) rt.FreeComponent(*component);
}

void DestroyImmediate(GameObject* object) {
  if (!object || object->Retired() || object->m_tearingDown) return;
  Runtime& rt = Runtime::Current();
  std::vector<GameObject*> all;
  CollectHierarchy(*object, all);
  // Parts of the tree already being torn down (a destruction callback destroying an
  // ancestor of its own object) are left to the call that is tearing them down.
  all.erase(std::remove_if(all.begin(), all.end(), [](GameObject* g) { return g->m_tearingDown; }), all.end());
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  for (GameObject* g : all) {
    g->m_destroying = true;
    g->m_tearingDown = true;
    for (auto& c : g->m_components) c->m_tearingDown = true;
  }
  // Callbacks first, over the whole tree, while every object still exists.
  for (auto& r : refs)
    if (GameObject* g = r.Get())
      for (std::size_t i = 0; i < g->m_components.size(); ++i) {
        Component& c = *g->m_components[i];
        c.m_destroying = true;
        if (c.m_enabledState) {
          c.m_enabledState = false;
          c.OnDisable();
        }
      }
  for (auto& r : refs)
    if (GameObject* g = r.Get())
      for (std::size_t i = 0; i < g->m_components.size(); ++i) {
        Component& c = *g->m_components[i];
        if (c.m_awoken && !c.Retired() && !dynamic_cast<Transform*>(&c)) c.OnDestroy();
      }
  if (GameObject* root = refs.front().Get()) root->GetTransform().DetachFromParent();
  // Free children before parents.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it)
    if (GameObject* g = it->Get()) rt.FreeObject(*g);
}

void Runtime::FreeComponent(Component& c) {
  GameObject& g = *c.m_gameObject;
  for (auto& r : m_routines)
    if (r.handle && r.owner.Get() == &c) KillRoutine(r.handle);
  if (c.m_runtimeIndex < m_components.size() && m_components[c.m_runtimeIndex] == &c) {
    m_components[c.m_runtimeIndex] = nullptr;
    ++m_freedComponents;
  }
  // Index loops: a hook may create a module.
  for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->OnComponentDestroyed(c);
  auto& v = g.m_components;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->get() == &c) {
      std::unique_ptr<Component> owned = std::move(*it);
      v.erase(it);
      owned->Retire();
      m_deadComponents.push_back(std::move(owned));  // freed at the end of the frame
      return;
    }
}

void Runtime::FreeObject(GameObject& g) {
  for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->OnObjectDestroyed(g);  // may create modules
  // Children were freed already; detach anything left (objects reparented under it late).
  for (Transform* c : g.m_transform->m_children) c->m_parent = nullptr;
  g.m_transform->m_children.clear();
  g.m_transform->DetachFromParent();
  for (auto& r : m_routines)
    if (r.handle && r.owner && &r.owner->GetGameObject() == &g) KillRoutine(r.handle);
  for (auto& c : g.m_components)
    if (c->m_runtimeIndex < m_components.size() && m_components[c->m_runtimeIndex] == c.get()) {
      m_components[c->m_runtimeIndex] = nullptr;
      ++m_freedComponents;
    }
  const std::size_t idx = g.m_storeIndex;
  if (idx < m_objects.size() && m_objects[idx].get() == &g) {
    std::unique_ptr<GameObject> owned = std::move(m_objects[idx]);
    if (idx + 1 != m_objects.size()) {
      m_objects[idx] = std::move(m_objects.back());
      m_objects[idx]->m_storeIndex = idx;
    }
    m_objects.pop_back();
    for (auto& c : owned->m_components) c->Retire();
    owned->Retire();
    m_deadObjects.push_back(std::move(owned));  // freed at the end of the frame
  }
}

void Runtime::EmptyGraveyard() {
  // Destructors may destroy more; loop until nothing is left.
  while (!m_deadComponents.empty() || !m_deadObjects.empty()) {
    auto comps = std::move(m_deadComponents);
    m_deadComponents.clear();
    comps.clear();
    auto objs = std::move(m_deadObjects);
    m_deadObjects.clear();
    objs.clear();
  }
}

void Runtime::FlushDestroys() {
  // Destroys queued by OnDestroy run in the same flush.
  while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
    auto comps = std::move(m_componentDestroyQueue);
    m_componentDestroyQueue.clear();
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyImmediate(c);
    auto objs = std::move(m_destroyQueue);
    m_destroyQueue.clear();
    for (auto& r : objs)
      if (GameObject* g = r.Get()) DestroyImmediate(g);
  }
}

void Runtime::CompactComponents() {
  if (m_freedComponents == 0) return;
  std::size_t w = 0;
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (!c) continue;
    c->m_runtimeIndex = w;
    m_components[w++] = c;
  }
  m_components.resize(w);
  m_freedComponents = 0;
}

void Runtime::UnloadSceneObjects() {
  // Everything not kept across loads (scene 0) goes.
  std::vector<Ref<GameObject>> roots;
  for (auto& g : m_objects)
    if (g->m_scene != 0 && !g->m_transform->Parent()) roots.emplace_back(g.get());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) DestroyImmediate(g);
}

// ---- the frame ----

template <class F>
void Runtime::ForEachRunnable(F&& f) {
  // New components added during the pass wait for the next pass.
  const std::size_t n = m_components.size();
  for (std::size_t i = 0; i < n && i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (!c || !c->m_started || !c->m_enabledState || c->m_destroying || c->m_gameObject->m_destroying) continue;
    f(*c);
  }
}

void Runtime::RunPendingStarts() {
  while (!m_pendingStart.empty()) {
    auto batch = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& r : batch) {
      Component* c = r.Get();
      if (!c) continue;
      c->m_startQueued = false;
      if (c->m_started || !c->m_enabledState || c->IsDestroying()) continue;
      c->m_started = true;
      c->Start();
    }
  }
}

bool Runtime::RunFrame(double deltaSeconds) {
  if (m_quitDelivered) return false;
  if (m_inFrame) {
    Log::Error("Runtime::RunFrame called from inside a frame; ignored");
    return !m_quitRequested;
  }
  if (!(deltaSeconds >= 0.0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0.0;
  m_inFrame = true;

  // 1. Events and input.
  const bool wasPaused = m_applicationPaused, resumes = m_pausedSinceLastFrame;
  m_platform.BeginFrame(deltaSeconds);
  InputFrame frame;
  if (!m_platform.PollEvents(frame)) Quit();
  // Keys and buttons let go while the game is away are let go here too.
  Input::ApplyFrame(frame);

  if (wasPaused && m_applicationPaused) {
    // Put away, as a phone stops the frames of an app in the background: no time passes and
    // nothing runs. Pause callbacks may have destroyed objects; they go now.
    if (m_platform.WantsRedraw()) m_platform.Render(*this);
    FlushDestroys();
    CompactComponents();
    EmptyGraveyard();
    m_inFrame = false;
    return !m_quitRequested;
  }
  // The frame that resumes lasts as long as the last one before the pause (or less, when
  // this one is shorter), however long the game was away.
  if (resumes) {
    m_pausedSinceLastFrame = false;
    if (m_frameCount > 0) deltaSeconds = std::min(deltaSeconds, static_cast<double>(m_unscaledDeltaTime));
  }

  ++m_frameCount;
  m_realNow = m_platform.Now();
  const double capped = std::min(deltaSeconds, static_cast<double>(kMaximumDeltaTime));
  m_unscaledDeltaTime = static_cast<float>(capped);
  m_unscaledTime += capped;
  const double scaled = capped * m_timeScale;
  m_deltaTime = static_cast<float>(scaled);

  // 2. Fixed steps.
  m_accumulator += scaled;
  const double step = kFixedStep;
  while (m_accumulator + kTimeSlack >= step) {
    m_accumulator -= step;
    // Frames of a float step (0.02f) would otherwise drift against the double step.
    if (std::fabs(m_accumulator) < kTimeSlack) m_accumulator = 0.0;
    ++m_fixedSteps;
    m_fixedTime = static_cast<double>(m_fixedSteps) * step;
    m_inFixedStep = true;
    RunPendingStarts();
    ForEachRunnable([](Component& c) { c.FixedUpdate(); });
    for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->Simulate(kFixedDeltaTime);
    for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->AfterSimulate();
    m_inFixedStep = false;
  }
  m_gameTime += scaled;

  // 3. Update and routines.
  RunPendingStarts();
  ForEachRunnable([](Component& c) { c.Update(); });
  StepRoutines();

  // 4. Timers and tweens.
  StepTimers(m_deltaTime, m_unscaledDeltaTime);
  for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->Advance(m_deltaTime, m_unscaledDeltaTime);

  // 5. LateUpdate and the camera brain.
  ForEachRunnable([](Component& c) { c.LateUpdate(); });
  for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->LateUpdate();

  // 6. UI and drawing.
  for (std::size_t i = 0; i < m_modules.size(); ++i) m_modules[i]->BeforeRender();
  m_platform.Render(*this);

  // 7. Destroys and scene changes.
  FlushDestroys();
  ProcessSceneLoads();
  FlushDestroys();
  CompactComponents();
  EmptyGraveyard();
  m_inFrame = false;
  return !m_quitRequested;
}

void Runtime::RunFrames(int count, double deltaSeconds) {
  for (int i = 0; i < count; ++i)
    if (!RunFrame(deltaSeconds)) return;
}

void Runtime::RunSeconds(double seconds, double deltaSeconds) {
  if (!(deltaSeconds > 0.0) || !std::isfinite(deltaSeconds) || !(seconds > 0.0)) return;
  const double frames = std::ceil(seconds / deltaSeconds - 1e-9);
  // At most a billion frames: the cast below stays defined for any input.
  RunFrames(static_cast<int>(std::min(frames, 1e9)), deltaSeconds);
}

void Runtime::SetApplicationPaused(bool paused) {
  if (paused == m_applicationPaused) return;
  m_applicationPaused = paused;
  if (paused) m_pausedSinceLastFrame = true;
  std::vector<Ref<Component>> all(m_components.begin(), m_components.end());
  for (auto& r : all)
    if (Component* c = r.Get())
      if (c->m_awoken && !c->IsDestroying()) c->OnApplicationPause(paused);
}

void Runtime::Quit() {
  if (m_quitRequested) return;
  m_quitRequested = true;
  std::vector<Ref<Component>> all(m_components.begin(), m_components.end());
  for (auto& r : all)
    if (Component* c = r.Get())
      if (c->m_awoken && !c->IsDestroying()) c->OnApplicationQuit();
}

// ---- routines ----

RoutineHandle StartRoutineFor(Component& owner, Routine routine) {
  Runtime& rt = Runtime::Current();
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (owner.IsDestroying() || !owner.GetGameObject().ActiveInHierarchy()) {
    Log::Warning("StartRoutine: the owner is inactive or destroyed; the routine does not run");
    h.destroy();
    return {};
  }
  const std::uint64_t id = rt.m_nextRoutineId++;
  rt.m_routines.push_back({id, Ref<Component>(&owner), h});
  rt.ResumeRoutine(h);  // runs until its first wait
  return {id};
}

void Component::StopRoutine(RoutineHandle handle) {
  Runtime& rt = Runtime::Current();
  for (auto& r : rt.m_routines)
    if (r.id == handle.id && r.handle && r.owner.Get() == this) rt.KillRoutine(r.handle);
}

void Component::StopAllRoutines() {
  Runtime& rt = Runtime::Current();
  for (auto& r : rt.m_routines)
    if (r.handle && r.owner.Get() == this) rt.KillRoutine(r.handle);
}

void Runtime::StepRoutines() {
  const std::size_t n = m_routines.size();
  for (std::size_t i = 0; i < n && i < m_routines.size(); ++i) {
    Routine::Handle h = m_routines[i].handle;
    if (!h) continue;
    Component* owner = m_routines[i].owner.Get();
    if (!owner || owner->IsDestroying() || !owner->GetGameObject().ActiveInHierarchy()) {
      h.destroy();
      m_routines[i].handle = nullptr;
      continue;
    }
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = true; break;
      case WaitKind::NextFrame: ready = m_frameCount > p.suspendedFrame; break;
      case WaitKind::Seconds: ready = m_gameTime + kTimeSlack >= p.until; break;
      case WaitKind::RealSeconds: ready = m_realNow + kTimeSlack >= p.until; break;
      case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
    }
    if (!ready) continue;
    p.wait = WaitKind::None;
    ResumeRoutine(h);
  }
  m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), [](const RoutineEntry& r) { return !r.handle; }),
                   m_routines.end());
}

void Runtime::KillRoutine(Routine::Handle& h) {
  if (!h) return;
  if (std::find(m_runningRoutines.begin(), m_runningRoutines.end(), h) != m_runningRoutines.end())
    m_killAfterResume.push_back(h);  // it is on the stack right now: free it once it yields
  else
    h.destroy();
  h = nullptr;
}

void Runtime::ResumeRoutine(Routine::Handle h) {
  m_runningRoutines.push_back(h);
  h.resume();
  m_runningRoutines.pop_back();
  auto killed = std::find(m_killAfterResume.begin(), m_killAfterResume.end(), h);
  if (killed != m_killAfterResume.end()) {
    m_killAfterResume.erase(killed);
    h.destroy();
    return;
  }
  if (h.done()) {
    // The entry may have moved if the routine started others; find it by handle.
    for (auto& r : m_routines)
      if (r.handle == h) {
        r.handle = nullptr;
        break;
      }
    h.destroy();
  }
}

struct Runtime::Internal {
  static std::int64_t Frame() { return Runtime::Current().m_frameCount; }
  static double GameTime() { return Runtime::Current().m_gameTime; }
  static double RealTime() { return Runtime::Current().m_realNow; }
};

namespace detail {
std::int64_t CurrentFrame() { return Runtime::Internal::Frame(); }
double CurrentGameTime() { return Runtime::Internal::GameTime(); }
double CurrentRealTime() { return Runtime::Internal::RealTime(); }
}  // namespace detail

// ---- timers ----

void Runtime::StepTimers(float, float) {
  // Due times are absolute on the game clock or the unscaled clock. Each timer is checked
  // right before it fires, so one timer's callback can cancel a later one or destroy its
  // owner. Timers made by a callback wait for the next frame.
  const std::size_t n = m_timers.size();
  for (std::size_t i = 0; i < n; ++i) {
    TimerEntry& t = m_timers[i];
    if (!t.fn) continue;
    if (t.hasOwner && (!t.owner || t.owner->IsDestroying())) {
      t.fn = nullptr;
      continue;
    }
    const double now = t.unscaled ? m_unscaledTime : m_gameTime;
    if (now + kTimeSlack >= t.due) {
      std::function<void()> fn = std::move(t.fn);
      t.fn = nullptr;
      fn();  // may push timers: t is not used after this
    }
  }
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const TimerEntry& t) { return !t.fn; }),
                 m_timers.end());
}

struct TimersAccess {

static TimerHandle After(Component* owner, float seconds, std::function<void()> fn, bool unscaled) {
  Runtime& rt = Runtime::Current();
  if (!fn) return {};
  if (!std::isfinite(seconds) || seconds < 0.f) seconds = 0.f;
  const double now = unscaled ? rt.m_unscaledTime : rt.m_gameTime;
  const std::uint64_t id = rt.m_nextTimerId++;
  rt.m_timers.push_back({id, Ref<Component>(owner), owner != nullptr, unscaled, now + seconds, std::move(fn)});
  return {id};
}

static void Cancel(TimerHandle& handle) {
  if (!handle) return;
  if (Runtime* rt = Runtime::TryCurrent())
    for (auto& t : rt->m_timers)
      if (t.id == handle.id) t.fn = nullptr;
  handle = {};
}

static bool IsPending(TimerHandle handle) {
  if (!handle) return false;
  for (auto& t : Runtime::Current().m_timers)
    if (t.id == handle.id) return static_cast<bool>(t.fn);
  return false;
}

static void CancelAll(Component* owner) {
  if (!owner) return;
  for (auto& t : Runtime::Current().m_timers)
    if (t.hasOwner && t.owner.Get() == owner) t.fn = nullptr;
}

};

namespace Timers {
TimerHandle After(Component* owner, float seconds, std::function<void()> fn, bool unscaled) {
  return TimersAccess::After(owner, seconds, std::move(fn), unscaled);
}
void Cancel(TimerHandle& handle) { TimersAccess::Cancel(handle); }
bool IsPending(TimerHandle handle) { return TimersAccess::IsPending(handle); }
void CancelAll(Component* owner) { TimersAccess::CancelAll(owner); }
}  // namespace Timers

// ---- time ----

float Time::GameTime() { return static_cast<float>(GameTimeAsDouble()); }
double Time::GameTimeAsDouble() {
  Runtime& rt = Runtime::Current();
  return rt.m_inFixedStep ? rt.m_fixedTime : rt.m_gameTime;
}
float Time::DeltaTime() {
  Runtime& rt = Runtime::Current();
  return rt.m_inFixedStep ? Runtime::kFixedDeltaTime : rt.m_deltaTime;
}
float Time::FixedDeltaTime() { return Runtime::kFixedDeltaTime; }
float Time::UnscaledDeltaTime() { return Runtime::Current().m_unscaledDeltaTime; }
float Time::UnscaledTime() { return static_cast<float>(Runtime::Current().m_unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(RealtimeAsDouble()); }
double Time::RealtimeAsDouble() {
  Runtime& rt = Runtime::Current();
  return rt.m_platform.Now() - rt.m_realStart;
}
float Time::TimeScale() { return Runtime::Current().m_timeScale; }
void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.f) {
    Log::WarningF("Time::SetTimeScale: {} ignored", scale);
    return;
  }
  Runtime::Current().m_timeScale = scale;
}
std::int64_t Time::FrameCount() { return Runtime::Current().m_frameCount; }
std::int64_t Time::FixedStepCount() { return Runtime::Current().m_fixedSteps; }
float Time::FixedStepFraction() {
  const double f = Runtime::Current().m_accumulator / Runtime::kFixedStep;
  return static_cast<float>(std::clamp(f, 0.0, 1.0));
}
int Time::TargetFrameRate() { return Runtime::Current().m_targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Runtime::Current().m_targetFrameRate = fps; }
bool Time::InFixedStep() { return Runtime::Current().m_inFixedStep; }

}  // namespace host
