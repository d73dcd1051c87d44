// Services that plug into the frame (physics, tweens, cameras, UI) implement this.
#pragma once

namespace host {

class Component;
class GameObject;

class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  // After every component's FixedUpdate, once per fixed step.
  virtual void Simulate(float /*fixedDeltaTime*/) {}
  // After all modules simulated: deliver contacts and the like.
  virtual void AfterSimulate() {}
  // After Update and routines: tweens and other time-driven work.
  virtual void Advance(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
  // After every LateUpdate (camera brain).
  virtual void LateUpdate() {}
  // Before the frame is drawn (UI layout, pointer events).
  virtual void BeforeRender() {}
  // An object is about to be freed (after its OnDestroy calls).
  virtual void OnObjectDestroyed(GameObject&) {}
  // A single component is about to be removed from a live object (after its OnDestroy).
  virtual void OnComponentDestroyed(Component&) {}
};

}  // namespace host
