/*
 * Builds road objects and checks the mesh, the material copy and the build count that result. Most
 * tests take an inactive road, change its public settings and then activate it, since activation
 * is what builds; later changes take effect at the next activation, and a new curve through
 * Generate. The fixture installs shared game resources before a test and clears them, with the
 * level library and the prefabs, afterwards. Other tests reach the road through a loaded level and
 * a pooled object, parse materials from text, or call the mesh generator directly.
 */
#include "game/content/road_templates.h"
#include "game/content/road_textures.h"
#include "host/texture_library.h"
#include "game/levels/game_resources.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_object_library.h"
#include "game/levels/line_curve.h"
#include "game/levels/road.h"
#include "game/levels/road_generator.h"
#include "game/levels/sin_curve.h"
#include "host/log.h"
#include "host/resources.h"
#include "support/host_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Halvorn;
using host::Vector3;

namespace {

class RoadTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    auto tiled = std::make_shared<host::Material>();
    tiled->name = "Asphalt";
    tiled->textureScale = {1.f, 0.1f};
    GameResources::SetInstance(std::make_unique<GameResources>(
        std::vector<MaterialResource>{{"Asphalt", tiled}, {"Plain", std::make_shared<host::Material>()}},
        std::vector<std::string>{}, ""));
    // The resources hold this same object, so a test can see whether the shared material was
    // altered.
    m_tiled = tiled;
  }
  void TearDown() override {
    // These instances are shared by the whole process, so anything left here would reach the next
    // test.
    GameResources::SetInstance(nullptr);
    LevelObjectLibrary::SetInstance(nullptr);
    host::Prefabs::Clear();
    HostTest::TearDown();
  }

  // A road object as the templates make it, inactive until Enable().
  Road* MakeRoad() {
    host::GameObject* object = host::GameObject::Create("road");
    // Activation triggers the first build, so the object stays off while a test sets the fields.
    object->SetActive(false);
    object->AddComponent<host::MeshFilter>();
    object->AddComponent<host::MeshRenderer>();
    return AddLevelObjectSerialization<Road>(*object);
  }
  static void Reenable(Road& road) {
    // A road compares its settings with its last build when it is activated, so an active one has
    // to go off first.
    road.GetGameObject().SetActive(false);
    road.GetGameObject().SetActive(true);
  }
  static float MinOf(const std::vector<Vector3>& v, int axis) {
    float m = std::numeric_limits<float>::infinity();
    for (const auto& p : v) m = std::min(m, p[axis]);
    return m;
  }
  static float MaxOf(const std::vector<Vector3>& v, int axis) {
    float m = -std::numeric_limits<float>::infinity();
    for (const auto& p : v) m = std::max(m, p[axis]);
    return m;
  }

  std::shared_ptr<host::Material> m_tiled;
};

TEST_F(RoadTest, DefaultsOnAStraightRoadGiveAFiveWideRibbonFromZeroToFifty) {
  Road* road = MakeRoad();
  road->GetGameObject().SetActive(true);  // no level: a straight line on +z
  const host::Mesh& mesh = *road->GetMesh();
  EXPECT_EQ(road->GetGameObject().GetComponent<host::MeshFilter>()->mesh, road->GetMesh());

  // 50 long at spacing 20: rows at z 0, 20, 40 and 50.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  // Four rows enclose three quads of two triangles each: 3 * 6 = 18 indices.
  ASSERT_EQ(mesh.triangles.size(), 18u);
  EXPECT_NEAR(MinOf(mesh.vertices, 2), 0.f, 1e-4f);
  EXPECT_NEAR(MaxOf(mesh.vertices, 2), 50.f, 1e-3f);
  EXPECT_NEAR(MinOf(mesh.vertices, 0), -2.5f, 1e-4f);
  EXPECT_NEAR(MaxOf(mesh.vertices, 0), 2.5f, 1e-4f);
  for (const auto& n : mesh.normals) EXPECT_NEAR(glm::distance(n, Vector3(0, 1, 0)), 0.f, 1e-5f);
  EXPECT_EQ(mesh.uv.front(), host::Vector2(0, 0));
  EXPECT_EQ(mesh.uv[1], host::Vector2(1, 0));
  // The second coordinate reaches 1 at the far end of the road, so repeats along it come from the
  // material's scale.
  EXPECT_NEAR(mesh.uv.back().y, 1.f, 1e-6f);
  EXPECT_EQ(mesh.uv.back().x, 1.f);
  // Left edge first, then right; the first quad is (L0, L1, R0), (R0, L1, R1).
  EXPECT_LT(mesh.vertices[0].x, mesh.vertices[1].x);
  // Vertices are numbered row by row, so L0, R0, L1 and R1 are 0, 1, 2 and 3.
  const std::vector<std::uint32_t> firstQuad{0, 2, 1, 1, 2, 3};
  EXPECT_TRUE(std::equal(firstQuad.begin(), firstQuad.end(), mesh.triangles.begin()));
  EXPECT_EQ(mesh.ValidIndexCount(), mesh.triangles.size());
  EXPECT_NEAR(mesh.GetBounds().Max().z, 50.f, 1e-3f);
}

TEST_F(RoadTest, MeshFollowsASineCurve) {
  Road* road = MakeRoad();
  road->Distance = 500.f;
  road->VertexSpacing = 5.f;
  road->GetGameObject().SetActive(true);
  SinCurve curve(30.f, 1000.f);
  road->Generate(curve);
  const host::Mesh& mesh = *road->GetMesh();
  ASSERT_GE(mesh.vertices.size(), 100u);
  // The widest swing is 30 to the right at a quarter period (z 250), the ribbon 2.5 beyond it.
  EXPECT_NEAR(MaxOf(mesh.vertices, 0), 32.5f, 0.3f);
  // Two vertices make a row. The width is measured between them in space and not along x, because
  // the rows turn with the curve.
  for (std::size_t v = 0; v + 1 < mesh.vertices.size(); v += 2) {
    EXPECT_NEAR(glm::distance(mesh.vertices[v], mesh.vertices[v + 1]), 5.f, 1e-3f);
    EXPECT_GT(mesh.normals[v].y, 0.999f);
  }
}

TEST_F(RoadTest, RebuildsOnlyWhenSettingsOrShapeChanged) {
  Road* road = MakeRoad();
  road->Material = "Asphalt";
  road->GetGameObject().SetActive(true);
  ASSERT_EQ(road->BuildCount(), 1);
  const auto material = road->GetMaterialCopy();

  struct Case {
    const char* what;
    void (*change)(Road&);
    bool rebuilds;
  };
  // The cases share one road and build on each other, so their order matters. Width 5.005 is 0.005
  // from the built 5 and is kept, while 5.02 is 0.02 away and is not; "material back" rebuilds
  // because the last build used Plain.
  const Case cases[] = {
      {"nothing", [](Road&) {}, false},
      {"width within tolerance", [](Road& r) { r.Width = 5.005f; }, false},
      {"width beyond tolerance", [](Road& r) { r.Width = 5.02f; }, true},
      {"distance", [](Road& r) { r.Distance = 60.f; }, true},
      {"spacing", [](Road& r) { r.VertexSpacing = 10.f; }, true},
      {"material", [](Road& r) { r.Material = "Plain"; }, true},
      {"material back", [](Road& r) { r.Material = "Asphalt"; }, true},
      {"placement", [](Road& r) { r.GetTransform().SetPosition({3, 0, 0}); }, true},
  };
  for (const Case& c : cases) {
    const int before = road->BuildCount();
    c.change(*road);
    Reenable(*road);
    EXPECT_EQ(road->BuildCount() - before, c.rebuilds ? 1 : 0) << c.what;
  }
  // The name is Asphalt again, but the rebuilds in between have replaced the first copy.
  EXPECT_NE(road->GetMaterialCopy(), material);

  // A kept build keeps its mesh object and its material copy.
  const auto kept = road->GetMaterialCopy();
  Reenable(*road);
  EXPECT_EQ(road->GetMaterialCopy(), kept);
}

TEST_F(RoadTest, AChangedCurveRebuildsEvenWithEqualSettings) {
  Road* road = MakeRoad();
  road->GetGameObject().SetActive(true);
  const float straightRight = MaxOf(road->GetMesh()->vertices, 0);
  SinCurve curve(8.f, 200.f);
  road->Generate(curve);
  // The settings equal those of the first build, so only the curve can have caused the second one.
  EXPECT_EQ(road->BuildCount(), 2);
  // The straight road's right edge is at 2.5; a swing of 8 carries it to about 10.5, well past the
  // 5 asked for.
  EXPECT_GT(MaxOf(road->GetMesh()->vertices, 0), straightRight + 5.f);
  road->Generate(curve);  // same shape again: kept
  EXPECT_EQ(road->BuildCount(), 2);
}

TEST_F(RoadTest, DegenerateSettingsBuildAnEmptyMesh) {
  struct Case {
    float distance, spacing;
  };
  // NaN fails every ordered comparison, so a plain test for zero or less would let it through; an
  // infinite length would never run out of rows.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case c : {Case{0.f, 20.f}, Case{50.f, 0.f}, Case{50.f, -3.f}, Case{nan, 20.f}, Case{50.f, nan},
                       Case{inf, 20.f}}) {
    Road* road = MakeRoad();
    road->Distance = c.distance;
    road->VertexSpacing = c.spacing;
    road->GetGameObject().SetActive(true);
    const host::Mesh& mesh = *road->GetMesh();
    EXPECT_EQ(mesh.triangles.size(), 0u) << c.distance << " " << c.spacing;
    EXPECT_EQ(mesh.vertices.size(), 0u) << c.distance << " " << c.spacing;
    host::DestroyImmediate(&road->GetGameObject());
  }
  // A road that had a ribbon loses it when its length drops to 0.
  Road* road = MakeRoad();
  road->GetGameObject().SetActive(true);
  ASSERT_FALSE(road->GetMesh()->triangles.empty());
  road->Distance = 0.f;
  Reenable(*road);
  EXPECT_TRUE(road->GetMesh()->triangles.empty());
}

TEST_F(RoadTest, NegativeWidthBuildsTheSameRibbon) {
  Road* a = MakeRoad();
  a->GetGameObject().SetActive(true);
  Road* b = MakeRoad();
  // Only the size of the width counts; with the sign kept, the edges would swap sides and the
  // triangles would face down.
  b->Width = -5.f;
  b->GetGameObject().SetActive(true);
  EXPECT_EQ(a->GetMesh()->vertices, b->GetMesh()->vertices);
  EXPECT_EQ(a->GetMesh()->triangles, b->GetMesh()->triangles);
}

TEST_F(RoadTest, MaterialCopyTilesWithTheLengthAndUnknownNamesClearIt) {
  Road* road = MakeRoad();
  road->Distance = 200.f;
  road->Material = "Asphalt";
  road->GetGameObject().SetActive(true);
  auto* renderer = road->GetGameObject().GetComponent<host::MeshRenderer>();
  ASSERT_TRUE(road->GetMaterialCopy());
  EXPECT_NE(road->GetMaterialCopy(), m_tiled);
  EXPECT_EQ(renderer->DrawMaterial(), road->GetMaterialCopy().get());
  EXPECT_FLOAT_EQ(road->GetMaterialCopy()->textureScale.x, 1.f);
  // Tiling depends on one road's length, 0.1 * 200 = 20 here, which is why it goes into a copy:
  // the shared material has to keep its 0.1 for other roads.
  EXPECT_FLOAT_EQ(road->GetMaterialCopy()->textureScale.y, 20.f);
  EXPECT_EQ(m_tiled->textureScale, host::Vector2(1.f, 0.1f));

  host::LogCapture log;
  // A name without a material is not an error: the copy and the renderer's material go, the mesh
  // stays and nothing is logged.
  for (const char* name : {"NoSuchMaterial", ""}) {
    road->Material = name;
    Reenable(*road);
    EXPECT_FALSE(road->GetMaterialCopy()) << name;
    EXPECT_EQ(renderer->DrawMaterial(), nullptr) << name;
    EXPECT_FALSE(road->GetMesh()->triangles.empty()) << name;
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(RoadTest, SetupAddsMissingMeshParts) {
  host::GameObject* object = host::GameObject::Create("bare");
  object->SetActive(false);
  Road* road = AddLevelObjectSerialization<Road>(*object);
  object->SetActive(true);
  ASSERT_NE(object->GetComponent<host::MeshFilter>(), nullptr);
  ASSERT_NE(object->GetComponent<host::MeshRenderer>(), nullptr);
  EXPECT_EQ(object->GetComponent<host::MeshFilter>()->mesh, road->GetMesh());
}

// A pooled road object reused by a level with another sine keeps nothing of the old shape.
TEST_F(RoadTest, PooledRoadTakesTheNewLevelsCurve) {
  RegisterRoadTemplates();
  LevelObjectLibrary::SetInstance(std::make_unique<LevelObjectLibrary>(std::vector<std::string>{"LineRoad", "SinRoad"}));
  auto level = [](float amplitude) {
    LevelData data;
    LevelObjectData road;
    road.T = "SinRoad";
    road.N = "line";
    road.P = Vec2(0, 0);
    // Frequency acts as the length of one period, so a larger value gives a longer wave: a road of
    // 200 covers half of 400 and swings to one side only.
    road.C.emplace_back("SinCurveProvider", host::Json{{"Amplitude", amplitude}, {"Frequency", 400}});
    road.C.emplace_back("Road", host::Json{{"Distance", 200}, {"VertexSpacing", 2}});
    data.Objects.push_back(road);
    return data;
  };
  // LoadLevel gets the address of the data, so both levels stay in the test's own scope until they
  // are unloaded.
  const LevelData first = level(10.f), second = level(-10.f);
  LevelLoader::LoadLevel(&first);
  Road* road = LevelLoader::LoadedLevel()->LevelObjects()[0]->GetComponent<Road>();
  ASSERT_NE(road, nullptr);
  EXPECT_NEAR(MaxOf(road->GetMesh()->vertices, 0), 12.5f, 0.2f);
  LevelLoader::UnloadLevel();

  LevelLoader::LoadLevel(&second);
  Road* again = LevelLoader::LoadedLevel()->LevelObjects()[0]->GetComponent<Road>();
  // The same object has come back from the pool, so the checks below look at a reused road.
  EXPECT_EQ(again, road);
  // Half a period swinging to the left now: nothing of the old swing to the right is left.
  EXPECT_NEAR(MinOf(again->GetMesh()->vertices, 0), -12.5f, 0.2f);
  // The right edge is now widest at the start, where the centre line is at 0 and half of the width
  // 5 lies to its right.
  EXPECT_NEAR(MaxOf(again->GetMesh()->vertices, 0), 2.5f, 0.2f);
  LevelLoader::UnloadLevel();
}

TEST_F(RoadTest, ResourceMaterialsNameTheirTextureAndTiling) {
  // Materials find their textures by name, so the textures have to be registered before the
  // materials are resolved.
  RegisterRoadTextures();
  host::LogCapture log;
  // The second material has an unknown texture and a tiling that is not two numbers. Parsing still
  // succeeds, and that material ends up with no texture and a scale of 1 by 1.
  auto resources = GameResources::Parse(R"({"Materials": [
      {"Name": "Road", "Material": {"Texture": "RoadLanes", "Tiling": [2, 0.125]}},
      {"Name": "Odd", "Material": {"Texture": "Nothing", "Tiling": [1, "x"]}}]})");
  ASSERT_TRUE(resources);
  resources->Init();
  auto road = resources->GetMaterial("Road");
  ASSERT_TRUE(road);
  EXPECT_EQ(road->texture, host::Textures::Find(kRoadLanesTexture));
  ASSERT_TRUE(road->texture);
  EXPECT_EQ(road->texture->rgba.size(), static_cast<std::size_t>(road->texture->width * road->texture->height * 4));
  EXPECT_EQ(road->textureScale, host::Vector2(2.f, 0.125f));
  auto odd = resources->GetMaterial("Odd");
  ASSERT_TRUE(odd);
  EXPECT_FALSE(odd->texture);
  EXPECT_EQ(odd->textureScale, host::Vector2(1.f, 1.f));
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "no texture named Nothing"));
  // RoadTest's own TearDown does not clear the texture library, so the test does it here.
  host::Textures::Clear();
}

TEST(RoadGenerator, OnePointPathGivesNoTriangles) {
  host::Mesh mesh;
  // The mesh starts with a vertex and a triangle, so the test shows that old content is removed
  // and not just that nothing is added.
  mesh.vertices = {{0, 0, 0}};
  mesh.triangles = {0, 0, 0};
  RoadGenerator::CreateRoadMesh(mesh, host::Matrix4(1.f), {{0, 0, 0}, {0, 0, 0}}, 5.f, 1.f);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.triangles.empty());
}

}  // namespace
