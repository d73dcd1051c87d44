// Scene objects, their transform hierarchy and their components.
#pragma once

#include "host/math.h"
#include "host/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Collider;
struct Collision;
class Component;
class GameObject;
class Rigidbody;
class Routine;
class Runtime;
class Transform;

void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
void DontDestroyOnLoad(GameObject* object);

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Behaviour attached to a GameObject. The runtime calls the virtual steps below while the
// component is enabled and its object is active in the hierarchy; a destroyed component
// gets no further calls.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& GetGameObject() const { return *m_gameObject; }
  Transform& GetTransform() const;

  bool Enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // True once Destroy was called on this component or its object.
  bool IsDestroying() const;

  template <class T>
  T* GetComponent() const;

  // Routines: run at once until their first wait, then resumed by the runtime each frame.
  // They stop when this component is destroyed or its object deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lifecycle, in the order the runtime calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts, delivered after the simulation step to every component of both objects.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // Application focus and lifetime.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Runtime;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enabledState = false;  // OnEnable called without a matching OnDisable
  bool m_started = false;
  bool m_destroying = false;
  bool m_startQueued = false;
  bool m_tearingDown = false;  // OnDisable/OnDestroy of its destruction are under way
  std::size_t m_runtimeIndex = 0;
};

// Position, rotation and scale, local to the parent; world values are derived and cached.
class Transform final : public Component {
 public:
  Transform* Parent() const { return m_parent; }
  // keepWorld: keep the world pose (true) or the local values (false).
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& Children() const { return m_children; }
  std::size_t ChildCount() const { return m_children.size(); }
  Transform* GetChild(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform* Find(std::string_view childName) const;  // direct children only
  bool IsChildOf(const Transform& ancestor) const;    // true for itself too
  Transform& Root();

  const Vector3& LocalPosition() const { return m_localPosition; }
  const Quaternion& LocalRotation() const { return m_localRotation; }
  const Vector3& LocalScale() const { return m_localScale; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& r);
  void SetLocalScale(const Vector3& s);
  Vector3 LocalEulerAngles() const { return ToEulerDegrees(m_localRotation); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

  Vector3 Position() const;
  Quaternion Rotation() const;
  Vector3 LossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);
  Vector3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(EulerDegrees(degrees)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);

  Vector3 Forward() const { return Rotation() * kForward; }
  Vector3 Right() const { return Rotation() * kRight; }
  Vector3 Up() const { return Rotation() * kUp; }

  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

  // Changes whenever this transform's world pose may have changed (its own or an ancestor's).
  std::uint64_t ChangeStamp() const { return m_changeStamp; }

  // Where this transform is drawn: its world pose, except under a Rigidbody with
  // interpolation on (its own or an ancestor's), whose subtree is drawn moved along with the
  // body's drawn pose. Renderers and cameras use these; game logic, queries and saved
  // values use the world pose above.
  Matrix4 DrawnLocalToWorld() const;
  Vector3 DrawnPosition() const;
  Quaternion DrawnRotation() const;

 private:
  friend class GameObject;
  friend class Runtime;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  friend class Rigidbody;
  void MarkDirty();
  void DetachFromParent();
  // The interpolating body this transform is drawn with (its own or the nearest ancestor's).
  const Rigidbody* DrawnBody() const;

  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition{0.f};
  Quaternion m_localRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 m_localScale{1.f};
  mutable Matrix4 m_world{1.f};
  mutable bool m_worldDirty = true;
  std::uint64_t m_changeStamp = 1;
  Ref<Rigidbody> m_drawnBody;  // set while a Rigidbody with interpolation sits on this object
};

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // Creates an active object at the root of the active scene (or under parent).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  int Layer() const { return m_layer; }
  void SetLayer(int layer);  // 0..31; other values are ignored with an error
  const std::string& Tag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }

  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool IsDestroying() const { return m_destroying; }

  Transform& GetTransform() const { return *m_transform; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : m_components)
      if (!c->m_destroying)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
      if (!c->m_destroying)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](const GameObject& g) {
      for (auto* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = m_transform; t; t = t->Parent()) {
      const GameObject& g = t->GetGameObject();
      if (!includeInactive && !g.ActiveInHierarchy()) continue;
      if (auto* c = g.GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
  int SceneHandle() const { return m_scene; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);
  friend void DestroyImmediate(GameObject*);
  friend void DestroyImmediate(Component*);
  friend void DontDestroyOnLoad(GameObject*);
  GameObject();
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy(bool parentActive);
  // Calls visit for this object and its descendants until visit returns false.
  template <class F>
  bool VisitHierarchy(bool includeInactive, F&& visit) const {
    if (!includeInactive && !m_activeInHierarchy) return true;
    if (!visit(*this)) return false;
    for (Transform* child : m_transform->Children())
      if (!child->GetGameObject().VisitHierarchy(includeInactive, visit)) return false;
    return true;
  }

  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroying = false;
  bool m_tearingDown = false;   // DestroyImmediate is running its callbacks
  bool m_pendingAwake = false;  // built inside a construction scope; wakes when it closes
  int m_scene = 0;
  std::size_t m_storeIndex = 0;
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
};

template <class T>
T* Component::GetComponent() const {
  return m_gameObject->GetComponent<T>();
}

// Destruction: Destroy is deferred to the end of the frame and tolerates objects that
// are already dead or already queued; DestroyImmediate acts at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Moves on whenever any transform's world pose may have changed or any object's layer
// changed; services that mirror the scene (physics) compare it to skip unchanged frames.
std::uint64_t SceneChangeStamp();

// The first active object with this name, or null.
GameObject* FindObject(std::string_view name);
// Every component of type T on active objects (or all objects when asked), in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace host
