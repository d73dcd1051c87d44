// Rigid bodies, colliders, trigger and collision contacts, and scene queries (Bullet inside).
//
// Every enabled collider on an active object is one body in the physics world. Colliders
// without a Rigidbody on their object are static but may be moved through their transform
// (tweens, parents); the world picks up every transform change before the next step or
// query. A Rigidbody makes its object's colliders kinematic (moved by MovePosition or the
// transform) or dynamic (the first collider on the object is simulated; any others follow
// the transform).
//
// Contacts are found during the fixed step and delivered after it (RuntimeModule
// AfterSimulate), to every enabled component on both objects, pair by pair in the order the
// colliders joined the world (enabled on an active object), never by id or address:
//   - trigger enter/stay/exit for every touching pair in which at least one collider is a
//     trigger (static, kinematic and transform-moved colliders included);
//   - collision enter/stay/exit for touching solid pairs in which at least one side is dynamic.
// A pair is touching when its closest points are less than kContactSlop apart. A pair whose
// collider is destroyed, disabled or on a deactivated object is dropped without an exit;
// when it takes part again while overlapping, enter is raised again.
#pragma once

#include "host/bounds.h"
#include "host/game_object.h"
#include "host/math.h"
#include "host/module.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace host {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderProxy;
}

// Bit i selects layer i. Queries take every layer unless told otherwise; ray casts leave out
// the ignore-ray-cast layer unless their mask asks for it (pieces that are only for the eye).
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return m_trigger; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's local space (scaled with the object).
  const Vector3& Center() const { return m_center; }
  void SetCenter(const Vector3& center);

  // World-space box around the shape as placed now (also while switched off).
  Bounds WorldBounds() const;
  // The Rigidbody on this collider's object, or null.
  Rigidbody* AttachedRigidbody() const;
  // True while the collider is in the physics world (enabled, active, not destroyed).
  bool Participates() const { return m_proxy != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  enum class Shape { Box, Sphere, Capsule };
  explicit Collider(Shape shape) : m_shape(shape) {}
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Physics;
  Shape m_shape;
  bool m_trigger = false;
  Vector3 m_center{0.f};
  detail::ColliderProxy* m_proxy = nullptr;  // owned by the physics world
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  const Vector3& Size() const { return m_size; }
  void SetSize(const Vector3& size);  // negative components count as their absolute value

 private:
  friend class Collider;
  friend class PhysicsWorld;
  Vector3 m_size{1.f};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(Shape::Sphere) {}
  float Radius() const { return m_radius; }
  void SetRadius(float radius);

 private:
  friend class Collider;
  friend class PhysicsWorld;
  float m_radius = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() : Collider(Shape::Capsule) {}
  float Radius() const { return m_radius; }
  void SetRadius(float radius);
  // End to end, caps included; never shorter than twice the radius.
  float Height() const { return m_height; }
  void SetHeight(float height);
  // Axis of the capsule: 0 = x, 1 = y, 2 = z.
  int Direction() const { return m_direction; }
  void SetDirection(int axis);

 private:
  friend class Collider;
  friend class PhysicsWorld;
  float m_radius = 0.5f;
  float m_height = 2.f;
  int m_direction = 1;
};

enum RigidbodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 0,
  kFreezePositionY = 1u << 1,
  kFreezePositionZ = 1u << 2,
  kFreezeRotationX = 1u << 3,
  kFreezeRotationY = 1u << 4,
  kFreezeRotationZ = 1u << 5,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  bool IsKinematic() const { return m_kinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return m_useGravity; }
  void SetUseGravity(bool on);
  float Mass() const { return m_mass; }
  void SetMass(float mass);  // values not above 0 (or not finite) are ignored
  unsigned Constraints() const { return m_constraints; }
  void SetConstraints(unsigned constraints);
  // Interpolation changes only where the body is drawn: it is drawn between its poses after
  // the last two physics steps, Time::FixedStepFraction of the way, so that it moves evenly
  // at any frame rate (one step behind the simulation). Moved any other way since the last
  // step (SetPosition, its Transform, a moving parent: a teleport) it is drawn where it is,
  // and the next step starts from there. The simulation, queries and Position() never see it.
  // Switched either way, it is drawn where it is at once, and when switched on it stays drawn
  // there until the next step.
  bool Interpolate() const { return m_interpolate; }
  void SetInterpolate(bool on);
  // Where the body is drawn this frame: its own pose when it does not interpolate.
  Vector3 DrawnPosition() const;
  Quaternion DrawnRotation() const;

  // Pose of the body (its object's world pose).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Sets the pose at once: transform and body, no sweep.
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& r);
  // Moves the body to the pose during the next simulation step (after FixedUpdate).
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& r);

  // Velocities of a dynamic body (zero for kinematic bodies).
  Vector3 Velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  // Impulses (mass times velocity change); ignored while kinematic.
  void AddForceImpulse(const Vector3& impulse);
  void AddTorqueImpulse(const Vector3& impulse);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Transform;
  struct Pose {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  };
  // What drawing needs this frame, worked out once per frame, and again when the body moved,
  // a step was recorded or interpolation was switched (which also forgets the last step).
  struct Drawn {
    std::int64_t frame = -1;
    std::uint64_t stamp = 0, record = 0, stepStamp = 0;
    bool interpolate = false;
    bool moved = false;        // drawn elsewhere than its pose
    Pose pose;                 // the drawn pose
    Quaternion turn{1.f, 0.f, 0.f, 0.f};  // drawn rotation * inverse(rotation)
    Matrix4 correction{1.f};   // world pose -> drawn pose, for the whole subtree
  };
  const Drawn& DrawnState() const;

  bool m_kinematic = false;
  bool m_useGravity = true;
  bool m_interpolate = false;
  float m_mass = 1.f;
  unsigned m_constraints = kFreezeNone;
  bool m_hasMovePosition = false;
  bool m_hasMoveRotation = false;
  Vector3 m_movePosition{0.f};
  Quaternion m_moveRotation{1.f, 0.f, 0.f, 0.f};
  // Kept while no body exists (and carried across rebuilds of the body).
  Vector3 m_velocity{0.f};
  Vector3 m_angularVelocity{0.f};
  // Interpolation: the world poses at the start and the end of the last physics step, and
  // the transform's change stamp right after it (a different stamp now: moved since).
  Pose m_stepFrom, m_stepTo;
  std::uint64_t m_stepStamp = 0;  // 0: no step recorded
  std::uint64_t m_stepRecord = 0;
  mutable Drawn m_drawn;
};

struct ContactPoint {
  Vector3 point{0.f};
  Vector3 normal{0.f};  // from the other collider towards this one
  float separation = 0.f;
};

// What a component learns about a solid contact: the other side of it.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
  GameObject* gameObject = nullptr;
  Vector3 relativeVelocity{0.f};
  std::vector<ContactPoint> contacts;  // empty on exit
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0.f};
  Vector3 normal{0.f};
  float distance = 0.f;
};

class Physics {
 public:
  static constexpr float kContactSlop = 0.01f;
  // Rays longer than this are cut to it.
  static constexpr float kMaxRayLength = 10000.f;

  // The nearest collider on the ray (trigger colliders included) within maxDistance.
  // A collider that contains the ray's origin is not reported. False on a zero or
  // non-finite direction, or a negative or NaN distance.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  // Colliders whose shapes overlap the box or sphere (trigger colliders included), in the
  // order they joined the world.
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation = Identity(), std::uint32_t layerMask = kAllLayers);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers);

  // Whether two colliders touch as the contacts count it (their shapes closer than
  // kContactSlop), as they stand now; false when either is not in the world.
  static bool Touching(const Collider& a, const Collider& b);

  // Whether colliders on two layers meet each other (contacts only; queries use masks).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& g);
};

// The physics world of the running runtime (Runtime::Module<PhysicsWorld>()).
class PhysicsWorld final : public RuntimeModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void Simulate(float fixedDeltaTime) override;
  void AfterSimulate() override;
  void OnObjectDestroyed(GameObject& object) override;

  // Brings every body up to date with its transform and settings (done before each step
  // and each query; cheap when nothing moved).
  void Sync();
  std::size_t BodyCount() const;

  // Bullet's side of the world; defined in the physics source only.
  struct Impl;
  Impl& GetImpl() { return *m_impl; }

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace host
