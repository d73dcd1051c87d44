/*
 * Implements the object tree: components, transforms with cached world matrices, and activation. A
 * change to a transform marks its whole subtree dirty, and matrices are rebuilt only when read. An
 * object is active in the hierarchy when its own switch and its parent's state are both on;
 * changes of that state go to the Runtime, which activates and deactivates components. Many
 * operations need a current Runtime.
 */
#include "host/game_object.h"

#include "host/log.h"
#include "host/physics.h"
#include "host/runtime.h"

#include <algorithm>

namespace host {

namespace {
std::uint64_t g_sceneStamp = 1;
}

// Grows whenever a transform is marked dirty or a layer changes, so comparing it with a saved
// value shows whether either has happened since.
std::uint64_t SceneChangeStamp() { return g_sceneStamp; }

// ---- Component ----

Component::~Component() = default;

Transform& Component::GetTransform() const { return m_gameObject->GetTransform(); }

// All conditions must hold at once; an object still waiting for its Awake counts as not active.
bool Component::IsActiveAndEnabled() const {
  return m_enabled && !m_destroying && m_gameObject && m_gameObject->ActiveInHierarchy() &&
         !m_gameObject->m_pendingAwake;
}

bool Component::IsDestroying() const { return m_destroying || (m_gameObject && m_gameObject->m_destroying); }

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  Runtime& rt = Runtime::Current();
  if (enabled) {
    // If the object is inactive or still waiting for its Awake, only the flag is recorded here.
    if (m_gameObject->ActiveInHierarchy() && !m_gameObject->m_pendingAwake) rt.ActivateComponent(*this);
  } else {
    rt.DeactivateComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutineFor(*this, std::move(routine)); }

// ---- Transform ----

void Transform::MarkDirty() {
  ++g_sceneStamp;
  m_worldDirty = true;
  ++m_changeStamp;
  // Continues into children that are already dirty, so each descendant's change stamp moves as
  // well. LocalToWorld() relies on this: a clean flag means that no ancestor has changed.
  for (Transform* c : m_children) c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  m_localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
  // Keeps the rotation at unit length, which the conversion to a matrix expects.
  m_localRotation = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  m_localScale = s;
  MarkDirty();
}

// Applies scale, then rotation, then translation, then the parent's matrix, which is refreshed
// first if it is dirty. The reference points at the cache, so its contents change when the matrix
// is next rebuilt.
const Matrix4& Transform::LocalToWorld() const {
  if (m_worldDirty) {
    Matrix4 local = glm::translate(Matrix4(1.f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                    glm::scale(Matrix4(1.f), m_localScale);
    m_world = m_parent ? m_parent->LocalToWorld() * local : local;
    m_worldDirty = false;
  }
  return m_world;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const { return Vector3(LocalToWorld()[3]); }

// Multiplies the rotations up the chain instead of extracting one from the matrix, where scale
// would distort it.
Quaternion Transform::Rotation() const {
  Quaternion q = m_localRotation;
  for (const Transform* p = m_parent; p; p = p->m_parent) q = p->m_localRotation * q;
  return q;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a rotated
// parent with uneven scale.
Vector3 Transform::LossyScale() const {
  Vector3 s = m_localScale;
  for (const Transform* p = m_parent; p; p = p->m_parent) s *= p->m_localScale;
  return s;
}

void Transform::SetPosition(const Vector3& p) {
  if (m_parent)
    SetLocalPosition(Vector3(m_parent->WorldToLocal() * Vector4(p, 1.f)));
  else
    SetLocalPosition(p);
}

void Transform::SetRotation(const Quaternion& r) {
  if (m_parent)
    SetLocalRotation(glm::inverse(m_parent->Rotation()) * r);
  else
    SetLocalRotation(r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetRotation(r);
  SetPosition(p);
}

Vector3 Transform::TransformPoint(const Vector3& local) const { return Vector3(LocalToWorld() * Vector4(local, 1.f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocal() * Vector4(world, 1.f));
}

// The nearest body on the way up wins. One that is being destroyed is passed over and the search
// goes on to the ancestors.
const Rigidbody* Transform::DrawnBody() const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (const Rigidbody* body = t->m_drawnBody.Get(); body && !body->IsDestroying()) return body;
  return nullptr;
}

Matrix4 Transform::DrawnLocalToWorld() const {
  if (const Rigidbody* body = DrawnBody()) {
    const Rigidbody::Drawn& drawn = body->DrawnState();
    // The correction multiplies from the left, so it acts in world space on top of the real pose,
    // which stays unchanged.
    if (drawn.moved) return drawn.correction * LocalToWorld();
  }
  return LocalToWorld();
}

Vector3 Transform::DrawnPosition() const { return Vector3(DrawnLocalToWorld()[3]); }

Quaternion Transform::DrawnRotation() const {
  if (const Rigidbody* body = DrawnBody()) {
    const Rigidbody::Drawn& drawn = body->DrawnState();
    if (drawn.moved) return glm::normalize(drawn.turn * Rotation());
  }
  return Rotation();
}

// Does not mark anything dirty; SetParent() does that once the new parent is in place.
void Transform::DetachFromParent() {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == m_parent) return;
  // IsChildOf() counts the transform itself, so this also refuses making it its own parent. Either
  // case would make the walks up the parent chain endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Transform::SetParent: a transform cannot become a child of its own descendant");
    return;
  }
  // The world pose must be read while the old parent is still attached. Without keepWorld the
  // local values stay as they are and the object moves with its new parent.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  const Vector3 worldScale = LossyScale();
  DetachFromParent();
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (keepWorld) {
    if (parent) {
      // The fields are written directly so that the single MarkDirty() below covers all three
      // changes.
      m_localPosition = Vector3(parent->WorldToLocal() * Vector4(worldPos, 1.f));
      m_localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
      const Vector3 ps = parent->LossyScale();
      // A world scale of 6 under a parent scale of 2 gives 3. A parent scale of zero cannot be
      // undone, so the world value is kept as it is.
      auto safeDiv = [](float a, float b) { return b != 0.f ? a / b : a; };
      m_localScale = Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
    } else {
      m_localPosition = worldPos;
      m_localRotation = worldRot;
      m_localScale = worldScale;
    }
  }
  MarkDirty();
  GameObject& g = GetGameObject();
  // A reparented root moves to its new parent's scene.
  if (parent) g.m_scene = parent->GetGameObject().m_scene;
  // Comes last because it can reach the Runtime, which should find the new parent and scene in
  // place. A root counts as having an active parent.
  g.UpdateActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  if (!m_parent) return 0;
  auto& sib = m_parent->m_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index refers to the list without this transform: in A, B, C, moving A to 1 gives B, A, C.
// Values out of range go to the nearest end, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// Looks at direct children only and returns the first match.
Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : m_children)
    if (c->GetGameObject().Name() == childName) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

// ---- GameObject ----

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Runtime::Current().NewObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::ErrorF("GameObject::SetLayer: layer {} is outside 0..31", layer);
    return;
  }
  if (m_layer != layer) ++g_sceneStamp;
  m_layer = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Taken before the move, because the unique_ptr parameter is empty afterwards while the
  // component itself stays at the same address.
  Component& c = *component;
  c.m_gameObject = this;
  m_components.push_back(std::move(component));
  Runtime& rt = Runtime::Current();
  rt.RegisterComponent(c);
  // While the object is inactive, being destroyed or waiting for its Awake, the component is only
  // registered.
  if (m_activeInHierarchy && !m_pendingAwake && !m_destroying) rt.ActivateComponent(c);
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  Transform* p = m_transform->Parent();
  UpdateActiveInHierarchy(p ? p->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  const bool now = parentActive && m_activeSelf;
  // Toggling an object below an inactive parent changes only its own switch, so the Runtime is not
  // told.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  Runtime::Current().OnHierarchyActiveChanged(*this, now);
}

// ---- free functions ----

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform& root = object->GetTransform().Root();
  if (&root != &object->GetTransform()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root instead");
  }
  // Visits the whole tree from the root with an explicit stack, setting the scene number of every
  // object to 0.
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->GetGameObject().m_scene = 0;
    for (Transform* c : t->Children()) stack.push_back(c);
  }
}

// Skips inactive objects and those being destroyed; among equal names the one created first is
// returned.
GameObject* FindObject(std::string_view name) {
  Runtime& rt = Runtime::Current();
  // Creation order is kept by the component list (every object has a Transform).
  for (Component* c : rt.AllComponents()) {
    auto* t = dynamic_cast<Transform*>(c);
    if (!t) continue;
    GameObject& g = t->GetGameObject();
    if (!g.IsDestroying() && g.ActiveInHierarchy() && g.Name() == name) return &g;
  }
  return nullptr;
}

}  // namespace host
