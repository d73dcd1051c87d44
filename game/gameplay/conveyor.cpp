#include "game/gameplay/conveyor.h"

#include "game/frame/observables_hub.h"
#include "game/gameplay/conveyor_view.h"
#include "game/gameplay/evo_multi_gate.h"
#include "game/gameplay/projectile_collector.h"
#include "game/levels/level.h"
#include "host/physics.h"
#include "host/time.h"

#include <algorithm>

namespace Halvorn {

namespace {

// Every conveyor made so far, by weak handle (a runtime that ends takes its conveyors without
// telling them): a sent collector goes onto one belt only.
std::vector<host::Ref<Conveyor>>& LiveConveyors() {
  static std::vector<host::Ref<Conveyor>> conveyors;
  std::erase_if(conveyors, [](const host::Ref<Conveyor>& c) { return !c; });
  return conveyors;
}

}  // namespace

void ConveyorData::OnEnable() {
  if (Conveyor* conveyor = GetGameObject().GetComponent<Conveyor>())
    if (ConveyorView* view = conveyor->View.Get()) view->SetLength(kEnabledLength);
}

void Conveyor::Awake() {
  host::GameObject& object = GetGameObject();
  m_Data = object.GetComponent<ConveyorData>();
  if (!m_Data) m_Data = AddLevelObjectSerialization<ConveyorData>(object);
  LiveConveyors().emplace_back(this);
  host::Ref<Conveyor> self(this);
  m_CollectorFilled = ObservablesHub::Instance().CollectorFilled().Event.Subscribe([self](ProjectileCollector* c) {
    if (self) self->OnCollectorFinished(c);
  });
}

void Conveyor::OnDestroy() {
  m_CollectorFilled.Release();
  KillJumps();
  std::erase_if(LiveConveyors(), [this](const host::Ref<Conveyor>& c) { return c.Get() == this; });
}

float Conveyor::ConveyorXPosition() const {
  if (ConveyorView* view = View.Get())
    if (host::Transform* parent = view->ConveyorSegmentsParent.Get()) return parent->Position().x;
  return GetTransform().Position().x;
}

bool Conveyor::Holds(const ProjectileCollector& collector) const {
  for (const auto& c : m_Collectors)
    if (c.Get() == &collector) return true;
  for (const auto& j : m_Jumps)
    if (j.collector.Get() == &collector && j.tween.IsActive()) return true;
  return false;
}

void Conveyor::OnCollectorFinished(ProjectileCollector* collector) {
  if (!collector) return;
  // A conveyor waiting in the pool takes nothing, and no collector rides two belts: the first
  // active conveyor to hear of it takes it.
  if (!GetGameObject().ActiveInHierarchy()) return;
  for (const host::Ref<Conveyor>& other : LiveConveyors())
    if (other && other->Holds(*collector)) return;

  host::Transform& t = collector->GetTransform();
  const host::Vector3 p = t.Position();
  host::Ref<Conveyor> self(this);
  host::Ref<ProjectileCollector> ref(collector);
  host::Tween jump = host::Tweens::Jump(t, host::Vector3(ConveyorXPosition(), p.y, p.z), kJumpPower, 1, kJumpDuration, false);
  jump.OnComplete([self, ref] {
    // Restored meanwhile (level unloaded): it is back on the road and not ours any more.
    if (self && ref && !ref->IsActive()) self->m_Collectors.push_back(ref);
  });
  std::erase_if(m_Jumps, [](const Jump& j) { return !j.tween.IsActive(); });
  m_Jumps.push_back({ref, jump});
}

void Conveyor::KillJumps() {
  for (auto& j : m_Jumps) j.tween.Kill(false);
  m_Jumps.clear();
}

void Conveyor::LevelObjectsReady(Level& level, LevelObject&) {
  m_Collectors.clear();
  // A jump still under way from the last level would land its collector on this level's belt.
  KillJumps();
  m_EvoGates.clear();
  float length = 0.f;
  bool any = false;
  for (EvoMultiGate* gate : level.GetGameObject().GetComponentsInChildren<EvoMultiGate>(false)) {
    m_EvoGates.emplace_back(gate);
    const float z = gate->GetTransform().Position().z;
    length = any ? std::max(length, z) : z;
    any = true;
  }
  if (!any) length = 0.f;
  if (ConveyorView* view = View.Get()) view->SetLength(length);
}

void Conveyor::FixedUpdate() {
  // A collector gone, or restored to the road (about-unload), is no longer on the belt.
  std::erase_if(m_Collectors, [](const host::Ref<ProjectileCollector>& c) { return !c || c->IsActive(); });
  const float step = host::Time::FixedDeltaTime() * (m_Data ? m_Data->ConveyorSpeed : 0.f);
  const float x = ConveyorXPosition();

  // Positions as the step began: the moves below take effect in the simulation that follows.
  EvoMultiGate* gate = nullptr;
  float gateZ = 0.f;
  for (const auto& g : m_EvoGates) {
    if (!g || g->Consumed()) continue;
    const float z = g->GetTransform().Position().z;
    if (!gate || z < gateZ) {
      gate = g.Get();
      gateZ = z;
    }
  }
  ProjectileCollector* front = nullptr;
  float frontZ = 0.f;
  for (const auto& c : m_Collectors) {
    const float z = c->GetTransform().Position().z;
    if (!front || z >= frontZ) {
      front = c.Get();
      frontZ = z;
    }
  }

  for (const auto& c : m_Collectors) {
    const host::Vector3 p = c->GetTransform().Position();
    const host::Vector3 target(x, p.y, p.z + step);
    if (host::Rigidbody* rb = c->Rb.Get()) rb->MovePosition(target);
    else c->GetTransform().SetPosition(target);
  }

  if (!gate || !front || gateZ > frontZ) return;
  gate->SetEvoYears(gate->EvoYears() + front->Current);
  std::erase_if(m_Collectors, [front](const host::Ref<ProjectileCollector>& c) { return c.Get() == front; });
  host::Ref<EvoMultiGate> gateRef(gate);
  front->HandleDestroy();
  if (gateRef) gateRef->AnimateEvoChange(gateRef->EvoYears());
}

}  // namespace Halvorn
