// Vision cone: the fan mesh around obstacles, the timed target search and its announcements,
// and the degenerate settings that must neither crash nor produce invalid geometry.
#include "game/gameplay/field_of_view.h"

#include "host/physics.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/host_fixture.h"

using Halvorn::FieldOfView;
using Halvorn::Layer;
using testing_support::HostTest;

namespace {

constexpr int kObstacleLayer = 3;
constexpr int kTargetLayer = 4;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class FieldOfViewTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    owner = host::GameObject::Create("Eyes");
    holderObject = host::GameObject::Create("ViewVisualisation", &owner->GetTransform());
    holder = holderObject->AddComponent<host::MeshFilter>();
    holderObject->AddComponent<host::MeshRenderer>();
    fov = owner->AddComponent<FieldOfView>();
    fov->ViewMeshHolder = holder;
    fov->TargetEnter.Add([this](host::Transform& t) { log.push_back("enter:" + t.GetGameObject().Name()); });
    fov->TargetExit.Add([this](host::Transform& t) { log.push_back("exit:" + t.GetGameObject().Name()); });
  }

  void UseLayers() {
    fov->SetObstacleLayers({static_cast<Layer>(kObstacleLayer)});
    fov->SetTargetLayers({static_cast<Layer>(kTargetLayer)});
  }
  host::GameObject* Wall(const host::Vector3& center, const host::Vector3& size) {
    host::GameObject* g = host::GameObject::Create("Wall");
    g->SetLayer(kObstacleLayer);
    g->GetTransform().SetPosition(center);
    g->AddComponent<host::BoxCollider>()->SetSize(size);
    return g;
  }
  host::GameObject* Target(const std::string& name, const host::Vector3& at) {
    host::GameObject* g = host::GameObject::Create(name);
    g->SetLayer(kTargetLayer);
    g->GetTransform().SetPosition(at);
    g->AddComponent<host::SphereCollider>()->SetRadius(0.25f);
    return g;
  }
  // Two searches' worth of frames (each search waits 0.2 s).
  void Search() { Frames(13); }

  const host::Mesh& Mesh() const { return *fov->ViewMesh(); }
  static bool AllFinite(const host::Mesh& m) {
    for (const host::Vector3& v : m.vertices)
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
  }

  host::GameObject* owner = nullptr;
  host::GameObject* holderObject = nullptr;
  host::MeshFilter* holder = nullptr;
  FieldOfView* fov = nullptr;
  std::vector<std::string> log;
};

TEST_F(FieldOfViewTest, DefaultConeIsA60DegreeFanOf61RaysSixUnitsDeepAndKeepsOnlyItsTurn) {
  holderObject->GetTransform().SetLocalPosition({1.f, 0.5f, 0.f});
  holderObject->GetTransform().SetEulerAngles({20.f, 45.f, 0.f});  // tilted forward, turned 45
  Frames(1);
  ASSERT_TRUE(fov->ViewMesh());
  EXPECT_EQ(holder->mesh, fov->ViewMesh());
  EXPECT_EQ(Mesh().name, "View Mesh");
  EXPECT_EQ(Mesh().vertices.size(), 62u);
  EXPECT_EQ(Mesh().triangles.size(), 60u * 3u);
  EXPECT_EQ(Mesh().ValidIndexCount(), Mesh().triangles.size());

  const host::Vector3 euler = holderObject->GetTransform().EulerAngles();
  EXPECT_NEAR(euler.y, 45.f, 1e-3f);
  EXPECT_NEAR(std::fmod(euler.x + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
  EXPECT_NEAR(std::fmod(euler.z + 180.f, 360.f) - 180.f, 0.f, 1e-3f);

  // Local fan: origin, then rays from -30 to +30 degrees about the holder's forward.
  EXPECT_NEAR(glm::length(Mesh().vertices[0]), 0.f, 1e-5f);
  const float s = 6.f * std::sin(30.f * 3.14159265f / 180.f), c = 6.f * std::cos(30.f * 3.14159265f / 180.f);
  EXPECT_NEAR(Mesh().vertices[1].x, -s, 1e-3f);
  EXPECT_NEAR(Mesh().vertices[1].z, c, 1e-3f);
  EXPECT_NEAR(Mesh().vertices[61].x, s, 1e-3f);
  EXPECT_NEAR(Mesh().vertices[61].z, c, 1e-3f);
  EXPECT_NEAR(fov->Center().x, 1.f, 1e-5f);
  EXPECT_NEAR(fov->Center().y, 0.5f, 1e-5f);

  // Upside down there is no turn left to keep: the rotation becomes none, not invalid.
  holderObject->GetTransform().SetRotation(host::Quaternion(0.f, 1.f, 0.f, 0.f));  // 180 about x
  Frames(1);
  const host::Quaternion q = holderObject->GetTransform().Rotation();
  EXPECT_NEAR(q.w, 1.f, 1e-5f);
  EXPECT_TRUE(AllFinite(Mesh()));

  // 0 degrees is +z, 90 is +x; a local angle adds the component's own turn.
  EXPECT_NEAR(fov->DirectionFromAngle(90.f, true).x, 1.f, 1e-6f);
  owner->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});
  const host::Vector3 d = fov->DirectionFromAngle(-90.f, false);
  EXPECT_NEAR(d.z, 1.f, 1e-5f);
  EXPECT_NEAR(d.x, 0.f, 1e-5f);
}

TEST_F(FieldOfViewTest, AWallCutsTheFanAndItsEdgeIsPlacedByBisection) {
  UseLayers();
  Wall({2.75f, 0.f, 3.05f}, {4.5f, 2.f, 0.1f});  // front face at z = 3, from x = 0.5 to 5
  struct Case {
    int iterations;
    std::size_t vertices;
  };
  // Five bisections give both edge points; none leaves them at zero and they are skipped.
  for (const Case& k : {Case{5, 64}, Case{0, 62}}) {
    fov->EdgeResolveIterations = k.iterations;
    Frames(1);
    const host::Mesh& m = Mesh();
    ASSERT_EQ(m.vertices.size(), k.vertices) << k.iterations;
    EXPECT_EQ(m.triangles.size(), (k.vertices - 2) * 3);
    EXPECT_EQ(m.ValidIndexCount(), m.triangles.size());
    // The last ray stops on the wall; the first reaches the full radius.
    EXPECT_NEAR(m.vertices.back().z, 3.f, 1e-3f);
    EXPECT_NEAR(glm::length(m.vertices[1]), 6.f, 1e-3f);
    if (k.iterations == 5) {
      // Between the rays at 9 (open) and 10 degrees (wall) lies the wall's corner (0.5, 3.1)
      // at 9.16 degrees; five bisections put both edge points within 1/32 degree of it.
      bool openSide = false, wallSide = false;
      for (const host::Vector3& v : m.vertices) {
        const float angle = std::atan2(v.x, v.z) * 180.f / 3.14159265f;
        if (std::abs(glm::length(v) - 6.f) < 1e-3f && angle > 9.f && angle < 9.17f) openSide = true;
        if (std::abs(v.x - 0.5f) < 0.01f && v.z > 2.999f && v.z < 3.101f) wallSide = true;
      }
      EXPECT_TRUE(openSide);
      EXPECT_TRUE(wallSide);
    }
  }

  // FindEdge always compares with the first cast it was given.
  fov->EdgeResolveIterations = 5;
  const Halvorn::EdgeInfo edge = fov->FindEdge(fov->ViewCast(0.f), fov->ViewCast(20.f));
  EXPECT_NEAR(glm::length(edge.PointA), 6.f, 1e-3f);
  EXPECT_GT(edge.PointB.z, 2.999f);
  EXPECT_LT(edge.PointB.z, 3.101f);
  EXPECT_NEAR(edge.PointB.x, 0.5f, 0.1f);
}

TEST_F(FieldOfViewTest, TargetsInPlainSightAreAnnouncedOnEnteringAndLeaving) {
  UseLayers();
  host::GameObject* a = Target("A", {0.f, 0.f, 4.f});
  host::GameObject* hidden = Target("Hidden", {-1.5f, 0.f, 4.f});
  Target("Far", {0.f, 0.f, 8.f});
  Target("Behind", {0.f, 0.f, -3.f});
  host::GameObject* wall = Wall({-1.25f, 0.f, 2.f}, {1.5f, 2.f, 0.2f});
  Frames(6);  // 0.1 s: no search yet
  EXPECT_TRUE(log.empty());
  Search();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:A"}));
  ASSERT_EQ(fov->VisibleTargets().size(), 1u);
  EXPECT_EQ(fov->VisibleTargets()[0].Get(), &a->GetTransform());
  Search();
  EXPECT_EQ(log.size(), 1u) << "a target still in view is not announced again";

  // Out of the cone sideways, then back; the hidden one appears once its cover goes.
  a->GetTransform().SetPosition({4.f, 0.f, 1.f});
  Search();
  EXPECT_EQ(log.back(), "exit:A");
  EXPECT_TRUE(fov->VisibleTargets().empty());
  a->GetTransform().SetPosition({0.f, 0.f, 4.f});
  host::Destroy(wall);
  log.clear();
  Search();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "enter:Hidden"}));
  EXPECT_EQ(fov->VisibleTargets().size(), 2u);

  // A target whose object is gone leaves the list quietly; the others stay.
  log.clear();
  host::Destroy(hidden);
  Search();
  EXPECT_TRUE(log.empty());
  ASSERT_EQ(fov->VisibleTargets().size(), 1u);
  EXPECT_EQ(fov->VisibleTargets()[0].Get(), &a->GetTransform());
}

TEST_F(FieldOfViewTest, ATargetExactlyOnTheConeBoundaryIsNotInView) {
  UseLayers();
  fov->ViewAngle = 180.f;  // boundary along +x and -x
  Target("Edge", {3.f, 0.f, 0.f});
  Target("Inside", {3.f, 0.f, 0.1f});
  Search();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:Inside"}));
}

TEST_F(FieldOfViewTest, WithTheDefaultEmptyLayersNothingIsATarget) {
  Target("A", {0.f, 0.f, 3.f});
  Search();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Mesh().vertices.size(), 62u);
}

TEST_F(FieldOfViewTest, DegenerateSettingsGiveValidGeometryAndNoTargets) {
  UseLayers();
  Target("A", {0.f, 0.f, 3.f});
  struct Case {
    float angle, resolution, radius;
    std::size_t vertices;  // 0: no cone at all
  };
  const Case cases[] = {
      {60.f, 0.f, 6.f, 3u},          // under one step: one step
      {60.f, 0.001f, 6.f, 3u},
      {60.f, -2.f, 6.f, 3u},
      {0.f, 1.f, 6.f, 3u},           // a zero-wide cone
      {2.5f, 1.f, 6.f, 4u},          // 2.5 steps round to 2
      {3.5f, 1.f, 6.f, 6u},          // 3.5 steps round to 4
      {kNaN, 1.f, 6.f, 0u},
      {60.f, kNaN, 6.f, 0u},
      {std::numeric_limits<float>::infinity(), 1.f, 6.f, 0u},
      {60.f, 1e9f, 6.f, FieldOfView::kMaxSteps + 2u},
      {60.f, 1.f, kNaN, 62u},
      {60.f, 1.f, -4.f, 62u},
  };
  for (const Case& k : cases) {
    fov->ViewAngle = k.angle;
    fov->MeshResolution = k.resolution;
    fov->ViewRadius = k.radius;
    log.clear();
    Search();
    const host::Mesh& m = Mesh();
    SCOPED_TRACE(testing::Message() << k.angle << " " << k.resolution << " " << k.radius);
    EXPECT_EQ(m.vertices.size(), k.vertices);
    EXPECT_TRUE(AllFinite(m));
    EXPECT_EQ(m.ValidIndexCount(), m.triangles.size());
    EXPECT_EQ(m.triangles.size(), k.vertices >= 2 ? (k.vertices - 2) * 3 : 0u);
    // An infinite angle sees all round; a NaN one sees nothing.
    const bool sees = k.angle > 0.f && std::isfinite(k.radius) && k.radius > 3.f;
    EXPECT_EQ(fov->VisibleTargets().size(), sees ? 1u : 0u);
  }
}

TEST_F(FieldOfViewTest, DisablingHidesTheConeAndReenablingBringsItAndTheSearchBack) {
  UseLayers();
  Frames(1);
  fov->SetEnabled(false);
  EXPECT_FALSE(holderObject->ActiveSelf());
  fov->SetEnabled(true);
  EXPECT_TRUE(holderObject->ActiveSelf());

  // Deactivating the object stops the search; it runs again once the object is back.
  owner->SetActive(false);
  owner->SetActive(true);
  EXPECT_TRUE(holderObject->ActiveInHierarchy());
  Target("A", {0.f, 0.f, 3.f});
  Search();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:A"}));
}

}  // namespace
