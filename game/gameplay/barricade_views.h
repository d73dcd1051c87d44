// The barricade looks of a gate: wooden planks that break away one by one under fire, and a
// vault door whose handle spins faster with every hit (also used for the brick wall).
#pragma once

#include "game/gameplay/gate_view.h"
#include "host/math.h"
#include "host/object.h"
#include "host/physics.h"

#include <vector>

namespace Halvorn {

class PlanksGateBarricadeView final : public GateBarricadeView {
 public:
  struct PlankInfo {
    host::Vector3 InitialLocalPosition{0.f};
    host::Quaternion InitialLocalRotation{1.f, 0.f, 0.f, 0.f};
    host::Ref<host::Rigidbody> PlankBody;
    host::Vector3 InitialLocalScale{1.f};
  };

  static constexpr float kBreakForce = 5.f;
  static constexpr float kBreakBackForce = -3.f;
  static constexpr float kBreakTorque = 25.f;

  host::Ref<host::Transform> BarricadeParent;
  // In breaking order; each carries a rigid body that is kinematic while the plank is intact.
  std::vector<host::Ref<host::GameObject>> Planks;

  const std::vector<PlankInfo>& PlankInfos() const { return m_PlankInfos; }
  bool IsBroken(int index) const;

  void Awake() override;
  void OnBarricadeDamage(float newBarricadeIntegrity) override;
  void Restore() override;

 private:
  void BreakPlank(int index);
  void ShakePlank(int index);

  std::vector<PlankInfo> m_PlankInfos;
};

class VaultBarricadeView final : public GateBarricadeView {
 public:
  host::Ref<host::Transform> VaultDoorHandleParent;
  host::Ref<host::Transform> VaultDoorHandle;
  float HandleRotationSpeedPerHit = 120.f;
  float HandleRotationSpeedDampen = 1.f;

  float HandleRotationSpeed() const { return handleRotationSpeed; }
  float HandleRotationAngleDegrees() const { return handleRotationAngleDegrees; }

  void OnBarricadeDamage(float newBarricadeIntegrity) override;
  void Restore() override;
  void Update() override;

 private:
  float handleRotationSpeed = 0.f;
  float handleRotationAngleDegrees = 0.f;
};

}  // namespace Halvorn
