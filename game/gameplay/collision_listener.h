// Records the contacts of the last physics step, for any object that wants to look at them.
#pragma once

#include "host/object.h"
#include "host/physics.h"

#include <vector>

namespace Halvorn {

// A solid contact as kept between steps: weak handles, so a record never dangles.
struct CollisionRecord {
  host::Ref<host::Collider> collider;
  host::Ref<host::Rigidbody> rigidbody;
  host::Ref<host::GameObject> gameObject;
  host::Vector3 relativeVelocity{0.f};
  std::vector<host::ContactPoint> contacts;

  static CollisionRecord From(const host::Collision& c) {
    return {host::Ref<host::Collider>(c.collider), host::Ref<host::Rigidbody>(c.rigidbody),
            host::Ref<host::GameObject>(c.gameObject), c.relativeVelocity, c.contacts};
  }
};

class CollisionListener final : public host::Component {
 public:
  std::vector<CollisionRecord> CollisionEnter;
  std::vector<CollisionRecord> CollisionExit;
  std::vector<CollisionRecord> CollisionStay;
  std::vector<host::Ref<host::Collider>> TriggerEnter;
  std::vector<host::Ref<host::Collider>> TriggerExit;
  std::vector<host::Ref<host::Collider>> TriggerStay;

  // Each step starts empty; the contacts found in it are appended after the simulation.
  void FixedUpdate() override;
  void OnCollisionEnter(const host::Collision& c) override { CollisionEnter.push_back(CollisionRecord::From(c)); }
  void OnCollisionExit(const host::Collision& c) override { CollisionExit.push_back(CollisionRecord::From(c)); }
  void OnCollisionStay(const host::Collision& c) override { CollisionStay.push_back(CollisionRecord::From(c)); }
  void OnTriggerEnter(host::Collider& c) override { TriggerEnter.emplace_back(&c); }
  void OnTriggerExit(host::Collider& c) override { TriggerExit.emplace_back(&c); }
  void OnTriggerStay(host::Collider& c) override { TriggerStay.emplace_back(&c); }
};

}  // namespace Halvorn
