// The physics world over Bullet. See physics.h for what it promises; the notes here are
// about how.
//
// Every participating collider owns one btRigidBody. Static and kinematic colliders are
// zero-mass kinematic bodies that never sleep, so that pairs between any two of them are
// still found by the narrow phase (that is how triggers on static or tween-moved objects
// see a kinematic runner). Trigger colliders carry CF_NO_CONTACT_RESPONSE. Group and mask
// are always given explicitly: the layer bit and that layer's collision mask.
//
// Contacts: after each step, every pair the broad phase holds is measured exactly (GJK),
// and counts as touching when its shapes are closer than Physics::kContactSlop, which keeps
// resting contact from flickering between enter and exit. Bullet's cached manifold points
// are only read for the contact points handed to collision callbacks.
#include "host/physics.h"

#include "host/log.h"
#include "host/runtime.h"
#include "host/time.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace host {

namespace detail {
enum class BodyKind { Static, Kinematic, Dynamic };

struct ColliderProxy {
  Collider* collider = nullptr;
  std::uint64_t order = 0;  // when it joined the world
  std::size_t index = 0;    // position in the world's list
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> body;
  BodyKind kind = BodyKind::Static;
  std::uint64_t stamp = 0;  // transform change stamp last mirrored
  int layer = 0;
  Vector3 scale{1.f};
  bool rebuild = true;
};
}  // namespace detail

using detail::BodyKind;
using detail::ColliderProxy;

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;

PhysicsWorld* TryWorld() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->FindModule<PhysicsWorld>() : nullptr;
}
PhysicsWorld& World() { return Runtime::Current().Module<PhysicsWorld>(); }

Vector3 AbsScale(const Transform& t) { return glm::abs(t.LossyScale()); }

// A box shape whose rounded margin never exceeds the box itself (Bullet keeps the outer
// size when the margin changes).
std::unique_ptr<btCollisionShape> MakeBox(Vector3 half) {
  half = glm::max(glm::abs(half), Vector3(kMinExtent));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return box;
}

struct CapsuleDims {
  float radius, height;  // height end to end
};
CapsuleDims ScaledCapsule(float radius, float height, int axis, const Vector3& s) {
  const int a = std::clamp(axis, 0, 2);
  float other = 0.f;
  for (int i = 0; i < 3; ++i)
    if (i != a) other = std::max(other, s[i]);
  const float r = std::max(std::fabs(radius) * other, kMinExtent);
  const float h = std::max(std::fabs(height) * s[a], 2.f * r);
  return {r, h};
}

// Signed distance between two convex shapes (negative when they overlap). Used instead of
// the contact manifolds, whose cached points outlive a separation by several steps.
float ShapeDistance(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(&a), static_cast<const btConvexShape*>(&b), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput in;
  in.m_transformA = ta;
  in.m_transformB = tb;
  btPointCollector out;
  gjk.getClosestPoints(in, out, nullptr);
  return out.m_hasResult ? out.m_distance : std::numeric_limits<float>::max();
}

// Pairs are keyed and delivered by when their colliders joined the world, never by object id
// or address: ids and addresses follow what the process made and freed before, so ordering by
// them would let the history of earlier scenes decide which of two contacts of one step comes
// first.
struct PairKey {
  std::uint64_t a, b;  // the colliders' join orders, a < b
  friend bool operator==(const PairKey&, const PairKey&) = default;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct Pair {
  PairKey key;
  Ref<Collider> a, b;
  bool trigger = false;
  std::vector<ContactPoint> contactsOnA;  // normals from b towards a
  Vector3 relativeVelocity{0.f};          // velocity of a relative to b
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderProxy>> proxies;
  std::uint64_t nextOrder = 1;
  std::uint64_t lastSceneStamp = 0;
  bool dirty = true;
  std::uint32_t layerMasks[32];
  std::vector<Ref<Rigidbody>> pendingMoves;
  std::vector<Ref<Rigidbody>> interpolated;  // bodies with interpolation on
  std::vector<Pair> current;   // found by the last step, delivered after it
  std::vector<Pair> previous;  // touching after the last delivery

  Impl() {
    std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers);
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& p : proxies) {
      if (p->body) world.removeRigidBody(p->body.get());
      if (p->collider) p->collider->m_proxy = nullptr;
    }
  }

  static Rigidbody* BodyOf(const Collider& c) { return c.GetGameObject().GetComponent<Rigidbody>(); }

  // The collider of a dynamic body that Bullet simulates: the first participating one.
  static bool IsPrimary(const Collider& c) {
    for (Collider* other : c.GetGameObject().GetComponents<Collider>())
      if (other->m_proxy) return other == &c;
    return false;
  }

  std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vector3& s) {
    switch (c.m_shape) {
      case Collider::Shape::Box:
        return MakeBox(glm::abs(static_cast<const BoxCollider&>(c).m_size) * s * 0.5f);
      case Collider::Shape::Sphere: {
        const float r = std::fabs(static_cast<const SphereCollider&>(c).m_radius) * std::max({s.x, s.y, s.z});
        return std::make_unique<btSphereShape>(std::max(r, kMinExtent));
      }
      case Collider::Shape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        const CapsuleDims d = ScaledCapsule(cap.m_radius, cap.m_height, cap.m_direction, s);
        const float cyl = d.height - 2.f * d.radius;
        switch (cap.m_direction) {
          case 0: return std::make_unique<btCapsuleShapeX>(d.radius, cyl);
          case 2: return std::make_unique<btCapsuleShapeZ>(d.radius, cyl);
          default: return std::make_unique<btCapsuleShape>(d.radius, cyl);
        }
      }
    }
    return MakeBox(Vector3(0.5f));
  }

  static btTransform PoseOf(const Collider& c) {
    const Transform& t = c.GetTransform();
    Vector3 p = t.TransformPoint(c.m_center);
    Quaternion r = t.Rotation();
    if (!Finite(p)) p = Vector3(0.f);
    if (!Finite(r)) r = Identity();
    return btTransform(ToBt(glm::normalize(r)), ToBt(p));
  }

  // quiet: the collider's object is being torn down; do not look at its components.
  void TearDown(ColliderProxy& p, bool quiet = false) {
    if (!p.body) return;
    if (p.kind == BodyKind::Dynamic && !quiet)
      if (Rigidbody* rb = BodyOf(*p.collider)) {
        rb->m_velocity = FromBt(p.body->getLinearVelocity());
        rb->m_angularVelocity = FromBt(p.body->getAngularVelocity());
      }
    world.removeRigidBody(p.body.get());
    p.body.reset();
    p.shape.reset();
  }

  void Build(ColliderProxy& p) {
    TearDown(p);
    Collider& c = *p.collider;
    const Transform& t = c.GetTransform();
    p.scale = AbsScale(t);
    p.layer = c.GetGameObject().Layer();
    p.shape = MakeShape(c, p.scale);
    Rigidbody* rb = BodyOf(c);
    p.kind = !rb ? BodyKind::Static
                 : (rb->m_kinematic || !IsPrimary(c) ? BodyKind::Kinematic : BodyKind::Dynamic);
    const float mass = p.kind == BodyKind::Dynamic ? rb->m_mass : 0.f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) p.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(c);
    info.m_linearDamping = 0.f;
    info.m_angularDamping = 0.05f;
    p.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *p.body;
    b.setUserPointer(&p);
    int flags = b.getCollisionFlags();
    if (p.kind != BodyKind::Dynamic) {
      // Kinematic, not static: Bullet skips pairs of two static objects.
      flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
      b.setActivationState(DISABLE_DEACTIVATION);
    }
    if (c.m_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.setCollisionFlags(flags);
    if (p.kind == BodyKind::Dynamic) {
      if (!rb->m_useGravity) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      const unsigned k = rb->m_constraints;
      b.setLinearFactor(btVector3(k & kFreezePositionX ? 0.f : 1.f, k & kFreezePositionY ? 0.f : 1.f,
                                  k & kFreezePositionZ ? 0.f : 1.f));
      b.setAngularFactor(btVector3(k & kFreezeRotationX ? 0.f : 1.f, k & kFreezeRotationY ? 0.f : 1.f,
                                   k & kFreezeRotationZ ? 0.f : 1.f));
      b.setLinearVelocity(ToBt(rb->m_velocity));
      b.setAngularVelocity(ToBt(rb->m_angularVelocity));
    }
    world.addRigidBody(&b, static_cast<int>(1u << p.layer), static_cast<int>(layerMasks[p.layer]));
    if (p.kind == BodyKind::Dynamic) {
      if (!rb->m_useGravity) b.setGravity(btVector3(0, 0, 0));
      b.activate(true);
    }
    p.stamp = t.ChangeStamp();
    p.rebuild = false;
  }

  void Add(Collider& c) {
    if (c.m_proxy) return;
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.order = nextOrder++;
    p.index = proxies.size();
    proxies.push_back(std::move(owned));
    c.m_proxy = &p;
    Build(p);
    // Another collider on this object may stop being the simulated one.
    MarkObject(c.GetGameObject());
  }

  void Remove(Collider& c, bool quiet = false) {
    ColliderProxy* p = c.m_proxy;
    if (!p) return;
    GameObject* g = &c.GetGameObject();
    const std::uint64_t order = p->order;
    TearDown(*p, quiet);
    c.m_proxy = nullptr;
    const std::size_t i = p->index;
    if (i + 1 != proxies.size()) {
      proxies[i] = std::move(proxies.back());
      proxies[i]->index = i;
    }
    proxies.pop_back();
    std::erase_if(previous, [&](const Pair& pr) { return pr.key.a == order || pr.key.b == order; });
    // A remaining collider on the object may now be the simulated one.
    for (auto& other : proxies)
      if (&other->collider->GetGameObject() == g) other->rebuild = true;
    dirty = true;
  }

  void MarkObject(const GameObject& g) {
    for (auto& p : proxies)
      if (&p->collider->GetGameObject() == &g) p->rebuild = true;
    dirty = true;
  }

  void Sync() {
    const std::uint64_t stamp = SceneChangeStamp();
    if (!dirty && stamp == lastSceneStamp) return;
    for (std::size_t i = 0; i < proxies.size(); ++i) {
      ColliderProxy& p = *proxies[i];
      const Collider& c = *p.collider;
      const Transform& t = c.GetTransform();
      if (p.rebuild || c.GetGameObject().Layer() != p.layer) {
        Build(p);
        continue;
      }
      if (t.ChangeStamp() == p.stamp) continue;
      if (AbsScale(t) != p.scale) {
        Build(p);
        continue;
      }
      btRigidBody& b = *p.body;
      const btTransform pose = PoseOf(c);
      b.setWorldTransform(pose);
      if (p.kind == BodyKind::Dynamic) {
        // Moved by hand: a teleport, not a motion.
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
      }
      world.updateSingleAabb(&b);
      p.stamp = t.ChangeStamp();
    }
    dirty = false;
    lastSceneStamp = SceneChangeStamp();
  }

  ColliderProxy* DynamicProxyOf(const Rigidbody& rb) {
    for (Collider* c : rb.GetGameObject().GetComponents<Collider>())
      if (c->m_proxy && c->m_proxy->kind == BodyKind::Dynamic) return c->m_proxy;
    return nullptr;
  }

  // Interpolated bodies remember their world pose at the start and at the end of each step;
  // a pose set by hand between steps is where the next step starts from.
  void RecordStepStart() {
    std::erase_if(interpolated, [](const Ref<Rigidbody>& r) { return !r || !r->m_interpolate; });
    for (const auto& r : interpolated) {
      const Transform& t = r->GetTransform();
      r->m_stepFrom = {t.Position(), t.Rotation()};
    }
  }
  void RecordStepEnd() {
    for (const auto& r : interpolated) {
      Rigidbody* rb = r.Get();
      if (!rb) continue;
      const Transform& t = rb->GetTransform();
      rb->m_stepTo = {t.Position(), t.Rotation()};
      rb->m_stepStamp = t.ChangeStamp();
      ++rb->m_stepRecord;
    }
  }

  void ApplyMoves() {
    auto moves = std::move(pendingMoves);
    pendingMoves.clear();
    for (auto& r : moves) {
      Rigidbody* rb = r.Get();
      if (!rb || rb->IsDestroying()) continue;
      Transform& t = rb->GetTransform();
      if (rb->m_hasMoveRotation) t.SetRotation(rb->m_moveRotation);
      if (rb->m_hasMovePosition) t.SetPosition(rb->m_movePosition);
      rb->m_hasMovePosition = rb->m_hasMoveRotation = false;
    }
  }

  void WriteBackDynamic() {
    for (auto& owned : proxies) {
      ColliderProxy& p = *owned;
      if (p.kind != BodyKind::Dynamic || !p.body || !p.body->isActive()) continue;
      Transform& t = p.collider->GetTransform();
      const btTransform& pose = p.body->getWorldTransform();
      const Quaternion r = glm::normalize(FromBt(pose.getRotation()));
      // The body sits at the collider's centre; the object is offset from it.
      const Vector3 offset = r * (p.collider->m_center * t.LossyScale());
      const Vector3 pos = FromBt(pose.getOrigin()) - offset;
      if (!Finite(pos) || !Finite(r)) continue;
      t.SetPositionAndRotation(pos, r);
      p.stamp = t.ChangeStamp();
    }
  }

  static bool Takes(const ColliderProxy* p) {
    return p && p->collider && !p->collider->IsDestroying();
  }

  void CollectContacts() {
    current.clear();
    btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray manifolds;
    for (int i = 0; i < pairs.size(); ++i) {
      const btBroadphasePair& bp = pairs[i];
      auto* oa = static_cast<btCollisionObject*>(bp.m_pProxy0->m_clientObject);
      auto* ob = static_cast<btCollisionObject*>(bp.m_pProxy1->m_clientObject);
      auto* pa = static_cast<ColliderProxy*>(oa->getUserPointer());
      auto* pb = static_cast<ColliderProxy*>(ob->getUserPointer());
      if (!Takes(pa) || !Takes(pb) || pa->collider == pb->collider) continue;
      const bool trigger = pa->collider->m_trigger || pb->collider->m_trigger;
      if (!trigger && pa->kind != BodyKind::Dynamic && pb->kind != BodyKind::Dynamic) continue;
      std::uint64_t ia = pa->order, ib = pb->order;
      if (ib < ia) {
        std::swap(ia, ib);
        std::swap(pa, pb);
        std::swap(oa, ob);
      }
      // Measured in join order too: the distance may differ in its last bits with the sides
      // swapped, and the broad phase's sides follow the order bodies were added in.
      if (ShapeDistance(*pa->shape, oa->getWorldTransform(), *pb->shape, ob->getWorldTransform()) >= Physics::kContactSlop)
        continue;
      Pair pair{{ia, ib}, Ref<Collider>(pa->collider), Ref<Collider>(pb->collider), trigger, {}, {}};
      if (!trigger) {
        manifolds.resize(0);
        if (bp.m_algorithm) bp.m_algorithm->getAllContactManifolds(manifolds);
        for (int m = 0; m < manifolds.size(); ++m) {
          const btPersistentManifold& mf = *manifolds[m];
          const bool aIsBody0 = mf.getBody0() == pa->body.get();
          for (int j = 0; j < mf.getNumContacts(); ++j) {
            const btManifoldPoint& cp = mf.getContactPoint(j);
            if (cp.getDistance() >= Physics::kContactSlop) continue;
            // Bullet's normal on body 1 points from body 1 towards body 0.
            const Vector3 normal = FromBt(cp.m_normalWorldOnB) * (aIsBody0 ? 1.f : -1.f);
            pair.contactsOnA.push_back(
                {FromBt(aIsBody0 ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB()), normal, cp.getDistance()});
          }
        }
        pair.relativeVelocity = FromBt(pa->body->getLinearVelocity() - pb->body->getLinearVelocity());
      }
      current.push_back(std::move(pair));
    }
    std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
  }
};

// ---- delivery ----

namespace {

enum class Phase { Enter, Stay, Exit };

bool Live(const Ref<Collider>& c) { return c && !c->IsDestroying() && c->Participates(); }

void DeliverTo(Collider& self, Collider& other, Phase phase, const Pair* pair, bool selfIsA, const Ref<Collider>& selfRef,
               const Ref<Collider>& otherRef) {
  std::vector<Ref<Component>> targets;
  for (auto& comp : self.GetGameObject().Components()) targets.emplace_back(comp.get());
  Collision collision;
  if (pair && !pair->trigger) {
    collision.collider = &other;
    collision.rigidbody = other.AttachedRigidbody();
    collision.gameObject = &other.GetGameObject();
    collision.relativeVelocity = selfIsA ? pair->relativeVelocity : -pair->relativeVelocity;
    if (phase != Phase::Exit)
      for (const ContactPoint& cp : pair->contactsOnA)
        collision.contacts.push_back(selfIsA ? cp : ContactPoint{cp.point, -cp.normal, cp.separation});
  }
  const bool trigger = !pair || pair->trigger;
  for (auto& r : targets) {
    // A callback may destroy or switch off either side: stop talking about a dead contact.
    if (!selfRef || !otherRef || selfRef->IsDestroying() || otherRef->IsDestroying()) return;
    Component* c = r.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (trigger) {
      switch (phase) {
        case Phase::Enter: c->OnTriggerEnter(other); break;
        case Phase::Stay: c->OnTriggerStay(other); break;
        case Phase::Exit: c->OnTriggerExit(other); break;
      }
    } else {
      switch (phase) {
        case Phase::Enter: c->OnCollisionEnter(collision); break;
        case Phase::Stay: c->OnCollisionStay(collision); break;
        case Phase::Exit: c->OnCollisionExit(collision); break;
      }
    }
  }
}

}  // namespace

// ---- the module ----

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Sync() { m_impl->Sync(); }
std::size_t PhysicsWorld::BodyCount() const { return m_impl->proxies.size(); }

void PhysicsWorld::Simulate(float dt) {
  Impl& w = *m_impl;
  w.RecordStepStart();
  w.ApplyMoves();
  w.Sync();
  w.world.stepSimulation(dt, 0, dt);
  w.WriteBackDynamic();
  w.RecordStepEnd();
  w.CollectContacts();
  // Dynamic bodies moved: the next query sees them.
  w.Sync();
}

void PhysicsWorld::AfterSimulate() {
  Impl& w = *m_impl;
  std::vector<Pair> now = std::move(w.current);
  w.current.clear();
  std::vector<Pair> before = std::move(w.previous);
  w.previous.clear();

  struct Event {
    const Pair* pair;
    Phase phase;
  };
  std::vector<Event> events;
  // Both colliders still in the world, and in it since the pair was found: one that left and
  // joined again in between has a new order, and its pair is found afresh by the next step.
  auto live = [](const Pair& p) {
    return Live(p.a) && Live(p.b) && p.a->m_proxy->order == p.key.a && p.b->m_proxy->order == p.key.b;
  };
  std::size_t j = 0;
  for (const Pair& p : now) {
    while (j < before.size() && before[j].key < p.key) {
      if (live(before[j])) events.push_back({&before[j], Phase::Exit});
      ++j;
    }
    const bool had = j < before.size() && before[j].key == p.key;
    if (had) ++j;
    events.push_back({&p, had ? Phase::Stay : Phase::Enter});
  }
  for (; j < before.size(); ++j)
    if (live(before[j])) events.push_back({&before[j], Phase::Exit});
  // Exits after enters and stays, each group in pair order.
  std::stable_partition(events.begin(), events.end(), [](const Event& e) { return e.phase != Phase::Exit; });

  for (const Pair& p : now) w.previous.push_back(Pair{p.key, p.a, p.b, p.trigger, {}, {}});

  for (const Event& e : events) {
    const Pair& p = *e.pair;
    if (!live(p)) continue;
    DeliverTo(*p.a, *p.b, e.phase, &p, true, p.a, p.b);
    if (!p.a || !p.b) continue;
    DeliverTo(*p.b, *p.a, e.phase, &p, false, p.b, p.a);
  }
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  Impl& w = *m_impl;
  auto onObject = [&](const Ref<Collider>& c) { return !c || &c->GetGameObject() == &object; };
  std::erase_if(w.previous, [&](const Pair& p) { return onObject(p.a) || onObject(p.b); });
  std::erase_if(w.pendingMoves, [&](const Ref<Rigidbody>& r) { return !r || &r->GetGameObject() == &object; });
  // The colliders themselves leave the world when they are freed.
}

// ---- Collider ----

Collider::~Collider() {
  if (m_proxy)
    if (PhysicsWorld* w = TryWorld()) w->GetImpl().Remove(*this, true);
}

void Collider::OnEnable() { World().GetImpl().Add(*this); }
void Collider::OnDisable() {
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().Remove(*this);
}
void Collider::OnDestroy() {
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().Remove(*this);
}

void Collider::ShapeChanged() {
  if (!m_proxy) return;
  m_proxy->rebuild = true;
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().dirty = true;
}

void Collider::SetTrigger(bool trigger) {
  if (m_trigger == trigger) return;
  m_trigger = trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
  if (!Finite(center)) {
    Log::Error("Collider::SetCenter: the centre must be finite");
    return;
  }
  m_center = center;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponent<Rigidbody>(); }

Bounds Collider::WorldBounds() const {
  const Transform& t = GetTransform();
  const Vector3 s = AbsScale(t);
  const Vector3 c = t.TransformPoint(m_center);
  switch (m_shape) {
    case Shape::Box: {
      const Vector3 half = glm::abs(static_cast<const BoxCollider&>(*this).m_size) * 0.5f;
      const Matrix4& m = t.LocalToWorld();
      Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
      for (int i = 0; i < 8; ++i) {
        const Vector3 corner = m_center + Vector3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const Vector3 w = Vector3(m * Vector4(corner, 1.f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
      }
      return Bounds::FromMinMax(lo, hi);
    }
    case Shape::Sphere: {
      const float r = std::fabs(static_cast<const SphereCollider&>(*this).m_radius) * std::max({s.x, s.y, s.z});
      return {c, Vector3(r)};
    }
    case Shape::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(*this);
      const CapsuleDims d = ScaledCapsule(cap.m_radius, cap.m_height, cap.m_direction, s);
      Vector3 axis(0.f);
      axis[std::clamp(cap.m_direction, 0, 2)] = 1.f;
      const Vector3 seg = t.Rotation() * axis * (d.height * 0.5f - d.radius);
      const Vector3 a = c + seg, b = c - seg;
      return Bounds::FromMinMax(glm::min(a, b) - Vector3(d.radius), glm::max(a, b) + Vector3(d.radius));
    }
  }
  return {c, Vector3(0.f)};
}

void BoxCollider::SetSize(const Vector3& size) {
  if (!Finite(size)) {
    Log::Error("BoxCollider::SetSize: the size must be finite");
    return;
  }
  m_size = glm::abs(size);
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    Log::Error("SphereCollider::SetRadius: the radius must be finite");
    return;
  }
  m_radius = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    Log::Error("CapsuleCollider::SetRadius: the radius must be finite");
    return;
  }
  m_radius = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!std::isfinite(height)) {
    Log::Error("CapsuleCollider::SetHeight: the height must be finite");
    return;
  }
  m_height = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::ErrorF("CapsuleCollider::SetDirection: axis {} is not 0, 1 or 2", axis);
    return;
  }
  m_direction = axis;
  ShapeChanged();
}

// ---- Rigidbody ----

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
}

void Rigidbody::OnDestroy() {
  // Marked destroying already: the rebuilt colliders no longer see this body.
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
  if (GetTransform().m_drawnBody == this) GetTransform().m_drawnBody.Reset();
}

void Rigidbody::SetInterpolate(bool on) {
  if (m_interpolate == on) return;
  m_interpolate = on;
  Transform& t = GetTransform();
  m_stepStamp = 0;  // drawn where it is until a step has been seen
  if (!on) {
    if (t.m_drawnBody == this) t.m_drawnBody.Reset();
    return;  // the world drops it from its list at the next step
  }
  t.m_drawnBody = this;
  auto& list = World().GetImpl().interpolated;
  if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

const Rigidbody::Drawn& Rigidbody::DrawnState() const {
  const Transform& t = GetTransform();
  const std::int64_t frame = Runtime::TryCurrent() ? Time::FrameCount() : -1;
  Drawn& d = m_drawn;
  if (d.frame == frame && d.stamp == t.ChangeStamp() && d.record == m_stepRecord && d.stepStamp == m_stepStamp &&
      d.interpolate == m_interpolate)
    return d;
  d.frame = frame;
  d.stamp = t.ChangeStamp();
  d.record = m_stepRecord;
  d.stepStamp = m_stepStamp;
  d.interpolate = m_interpolate;
  d.moved = false;
  // Interpolate only from the step that left the body where it is now.
  if (!m_interpolate || m_stepStamp != t.ChangeStamp() || frame < 0) return d;
  const float a = Time::FixedStepFraction();
  const Pose& from = m_stepFrom;
  const Pose& to = m_stepTo;
  if (from.position == to.position && from.rotation == to.rotation) return d;
  d.pose.position = glm::mix(from.position, to.position, a);
  // glm::slerp takes the short way round: it negates one side when their dot product is
  // below 0 (a yaw from 170 to -170 degrees turns 20 degrees, not 340).
  d.pose.rotation = glm::normalize(glm::slerp(from.rotation, to.rotation, a));
  if (!Finite(d.pose.position) || !Finite(d.pose.rotation)) return d;
  d.turn = glm::normalize(d.pose.rotation * glm::inverse(to.rotation));
  d.correction = glm::translate(Matrix4(1.f), d.pose.position) * glm::mat4_cast(d.turn) *
                 glm::translate(Matrix4(1.f), -to.position);
  d.moved = true;
  return d;
}

Vector3 Rigidbody::DrawnPosition() const {
  const Drawn& d = DrawnState();
  return d.moved ? d.pose.position : GetTransform().Position();
}

Quaternion Rigidbody::DrawnRotation() const {
  const Drawn& d = DrawnState();
  return d.moved ? d.pose.rotation : GetTransform().Rotation();
}

namespace {
void Changed() {
  if (PhysicsWorld* w = TryWorld()) w->Sync();
}
}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
  if (m_kinematic == kinematic) return;
  m_kinematic = kinematic;
  // The body is rebuilt before the next step or query; a simulated body hands its
  // velocities over when it is torn down.
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
}

void Rigidbody::SetUseGravity(bool on) {
  if (m_useGravity == on) return;
  m_useGravity = on;
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
}

void Rigidbody::SetMass(float mass) {
  if (!std::isfinite(mass) || !(mass > 0.f)) {
    Log::ErrorF("Rigidbody::SetMass: {} ignored; the mass must be above 0", mass);
    return;
  }
  m_mass = mass;
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
}

void Rigidbody::SetConstraints(unsigned constraints) {
  m_constraints = constraints & kFreezeAll;
  if (PhysicsWorld* w = TryWorld()) w->GetImpl().MarkObject(GetGameObject());
}

Vector3 Rigidbody::Position() const { return GetTransform().Position(); }
Quaternion Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Error("Rigidbody::SetPosition: the position must be finite");
    return;
  }
  GetTransform().SetPosition(p);
  m_hasMovePosition = false;
  Changed();
}

void Rigidbody::SetRotation(const Quaternion& r) {
  if (!Finite(r)) {
    Log::Error("Rigidbody::SetRotation: the rotation must be finite");
    return;
  }
  GetTransform().SetRotation(r);
  m_hasMoveRotation = false;
  Changed();
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!Finite(p)) {
    Log::Error("Rigidbody::MovePosition: the position must be finite");
    return;
  }
  const bool queued = m_hasMovePosition || m_hasMoveRotation;
  m_movePosition = p;
  m_hasMovePosition = true;
  if (!queued) World().GetImpl().pendingMoves.emplace_back(this);
}

void Rigidbody::MoveRotation(const Quaternion& r) {
  if (!Finite(r)) {
    Log::Error("Rigidbody::MoveRotation: the rotation must be finite");
    return;
  }
  const bool queued = m_hasMovePosition || m_hasMoveRotation;
  m_moveRotation = glm::normalize(r);
  m_hasMoveRotation = true;
  if (!queued) World().GetImpl().pendingMoves.emplace_back(this);
}

Vector3 Rigidbody::Velocity() const {
  if (m_kinematic) return Vector3(0.f);
  if (PhysicsWorld* w = TryWorld())
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) return FromBt(p->body->getLinearVelocity());
  return m_velocity;
}

Vector3 Rigidbody::AngularVelocity() const {
  if (m_kinematic) return Vector3(0.f);
  if (PhysicsWorld* w = TryWorld())
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) return FromBt(p->body->getAngularVelocity());
  return m_angularVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Error("Rigidbody::SetVelocity: the velocity must be finite");
    return;
  }
  m_velocity = v;
  if (PhysicsWorld* w = TryWorld())
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) {
        p->body->setLinearVelocity(ToBt(v));
        p->body->activate(true);
      }
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
  if (!Finite(v)) {
    Log::Error("Rigidbody::SetAngularVelocity: the velocity must be finite");
    return;
  }
  m_angularVelocity = v;
  if (PhysicsWorld* w = TryWorld())
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) {
        p->body->setAngularVelocity(ToBt(v));
        p->body->activate(true);
      }
}

void Rigidbody::AddForceImpulse(const Vector3& impulse) {
  if (m_kinematic) return;
  if (!Finite(impulse)) {
    Log::Error("Rigidbody::AddForceImpulse: the impulse must be finite");
    return;
  }
  if (PhysicsWorld* w = TryWorld()) {
    w->Sync();
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) {
        p->body->applyCentralImpulse(ToBt(impulse));
        p->body->activate(true);
        return;
      }
  }
  // No simulated collider yet: the body starts with the velocity change.
  m_velocity += impulse / m_mass;
}

void Rigidbody::AddTorqueImpulse(const Vector3& impulse) {
  if (m_kinematic) return;
  if (!Finite(impulse)) {
    Log::Error("Rigidbody::AddTorqueImpulse: the impulse must be finite");
    return;
  }
  if (PhysicsWorld* w = TryWorld()) {
    w->Sync();
    if (detail::ColliderProxy* p = w->GetImpl().DynamicProxyOf(*this))
      if (p->body) {
        p->body->applyTorqueImpulse(ToBt(impulse));
        p->body->activate(true);
      }
  }
}

// ---- queries ----

namespace {

bool InMask(const btCollisionObject* obj, std::uint32_t mask) {
  const auto* p = static_cast<const ColliderProxy*>(obj->getUserPointer());
  return p && p->collider && !p->collider->IsDestroying() && (mask & (1u << p->layer)) != 0;
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
};

// Broad-phase candidates of a ray with the distance at which the ray enters their boxes, so
// that the exact tests can run nearest first and stop at the first hit that nothing can beat
// (Bullet's own ray test tries every box along the whole ray).
struct RayCandidates : btBroadphaseRayCallback {
  RayCandidates(const btVector3& from, const btVector3& to, std::uint32_t m) : origin(from), mask(m) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.f ? BT_LARGE_FLOAT : 1.f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.f;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!InMask(obj, mask)) return true;
    float entry = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float t1 = (proxy->m_aabbMin[i] - origin[i]) * m_rayDirectionInverse[i];
      const float t2 = (proxy->m_aabbMax[i] - origin[i]) * m_rayDirectionInverse[i];
      entry = std::max(entry, std::min(t1, t2));
    }
    found.push_back({entry, obj});
    return true;
  }
  struct Candidate {
    float entry;
    const btCollisionObject* object;
  };
  btVector3 origin;
  std::uint32_t mask;
  std::vector<Candidate> found;
};

struct AabbCandidates : btBroadphaseAabbCallback {
  explicit AabbCandidates(std::uint32_t m) : mask(m) {}
  bool process(const btBroadphaseProxy* proxy) override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (InMask(obj, mask)) found.push_back(static_cast<ColliderProxy*>(obj->getUserPointer()));
    return true;
  }
  std::uint32_t mask;
  std::vector<ColliderProxy*> found;
};

// Colliders whose shapes overlap the query shape (closest distance below 0).
std::vector<Collider*> Overlap(btCollisionShape& shape, const Vector3& center, const Quaternion& rotation,
                               std::uint32_t mask) {
  PhysicsWorld& world = World();
  world.Sync();
  const btTransform pose(ToBt(glm::normalize(rotation)), ToBt(center));
  btVector3 lo, hi;
  shape.getAabb(pose, lo, hi);
  AabbCandidates cb(mask);
  world.GetImpl().broadphase.aabbTest(lo, hi, cb);
  std::vector<ColliderProxy*> hits;
  for (ColliderProxy* p : cb.found)
    if (p && p->body && ShapeDistance(shape, pose, *p->shape, p->body->getWorldTransform()) < 0.f) hits.push_back(p);
  std::sort(hits.begin(), hits.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->order < b->order; });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (ColliderProxy* p : hits) out.push_back(p->collider);
  return out;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
  hit = RaycastHit{};
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.f) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-8f)) return false;
  const float distance = std::min(maxDistance, kMaxRayLength);
  if (distance <= 0.f) return false;
  PhysicsWorld& world = World();
  world.Sync();
  const Vector3 dir = direction / len;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * distance);
  RayCandidates candidates(from, to, layerMask);
  world.GetImpl().broadphase.rayTest(from, to, candidates);
  // Nearest box first; boxes entered at the same distance by join order, so that of two hits
  // at one distance the same one wins whatever order the broad phase's tree hands them over in
  // (its shape follows every body added and removed before).
  auto joined = [](const btCollisionObject* o) { return static_cast<const ColliderProxy*>(o->getUserPointer())->order; };
  std::sort(candidates.found.begin(), candidates.found.end(),
            [&](const RayCandidates::Candidate& a, const RayCandidates::Candidate& b) {
              if (a.entry != b.entry) return a.entry < b.entry;
              return joined(a.object) < joined(b.object);
            });
  RayCallback cb(from, to);
  const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
  for (const auto& c : candidates.found) {
    if (c.entry > cb.m_closestHitFraction * distance) break;
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(c.object), c.object->getCollisionShape(),
                                    c.object->getWorldTransform(), cb);
  }
  if (!cb.hasHit() || !cb.m_collisionObject) return false;
  auto* p = static_cast<const ColliderProxy*>(cb.m_collisionObject->getUserPointer());
  if (!p) return false;
  hit.collider = p->collider;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld);
  hit.distance = cb.m_closestHitFraction * distance;
  return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                           std::uint32_t layerMask) {
  if (!Finite(center) || !Finite(halfExtents) || !Finite(rotation) || glm::length(rotation) < 1e-6f) return {};
  auto shape = MakeBox(halfExtents);
  return Overlap(*shape, center, rotation, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask) {
  if (!Finite(center) || !std::isfinite(radius) || radius < 0.f) return {};
  btSphereShape shape(std::max(radius, kMinExtent));
  return Overlap(shape, center, Identity(), layerMask);
}

bool Physics::Touching(const Collider& a, const Collider& b) {
  PhysicsWorld* world = TryWorld();
  if (!world || &a == &b) return false;
  world->Sync();
  const ColliderProxy* pa = a.m_proxy;
  const ColliderProxy* pb = b.m_proxy;
  if (!pa || !pb || !pa->body || !pb->body) return false;
  if (pb->order < pa->order) std::swap(pa, pb);  // measured as the contacts measure it
  return ShapeDistance(*pa->shape, pa->body->getWorldTransform(), *pb->shape, pb->body->getWorldTransform()) <
         kContactSlop;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::ErrorF("Physics::IgnoreLayerCollision: layers {} and {} must be within 0..31", a, b);
    return;
  }
  auto& w = World().GetImpl();
  if (ignore) {
    w.layerMasks[a] &= ~(1u << b);
    w.layerMasks[b] &= ~(1u << a);
  } else {
    w.layerMasks[a] |= 1u << b;
    w.layerMasks[b] |= 1u << a;
  }
  for (auto& p : w.proxies) p->rebuild = true;
  w.dirty = true;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (World().GetImpl().layerMasks[a] & (1u << b)) == 0;
}

Vector3 Physics::Gravity() { return FromBt(World().GetImpl().world.getGravity()); }
void Physics::SetGravity(const Vector3& g) {
  if (!Finite(g)) {
    Log::Error("Physics::SetGravity: the gravity must be finite");
    return;
  }
  World().GetImpl().world.setGravity(ToBt(g));
  // Bodies take the world's gravity when they are added.
  for (auto& p : World().GetImpl().proxies) p->rebuild = true;
  World().GetImpl().dirty = true;
}

}  // namespace host
