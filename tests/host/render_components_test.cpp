// Meshes, primitives, materials, confetti, sound sources and the debug console, without a window.
#include "support/host_fixture.h"

#include "host/audio.h"
#include "host/debug_console.h"
#include "host/log.h"
#include "host/mesh.h"
#include "host/particles.h"
#include "host/physics.h"
#include "host/renderers.h"

#include <cmath>
#include <string>

using host::PrimitiveType;
using host::Vector3;
using testing_support::HostTest;

namespace {

TEST(Primitives, AreClosedOutwardFacingAndUnitSized) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
               {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Quad, {1, 1, 0}},   {PrimitiveType::Plane, {10, 0, 10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto mesh = host::GetPrimitiveMesh(c.type);
    // An empty mesh must stop the test here, since the winding loop below would then run zero
    // times and report nothing wrong.
    ASSERT_FALSE(mesh->triangles.empty());
    EXPECT_EQ(mesh->ValidIndexCount(), mesh->triangles.size());
    EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
    EXPECT_EQ(mesh->uv.size(), mesh->vertices.size());
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh->GetBounds().Size()[axis], c.size[axis], 1e-3f);
    // Every triangle winds clockwise seen from the side its normals point to.
    int wrong = 0;
    for (std::size_t i = 0; i < mesh->triangles.size(); i += 3) {
      const auto a = mesh->triangles[i], b = mesh->triangles[i + 1], d = mesh->triangles[i + 2];
      const Vector3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[d] - mesh->vertices[a]);
      // Summing the three vertex normals compares the face with their average direction, which
      // matters on curved shapes where the corners differ. Only a strictly negative dot counts, so
      // a triangle with no area, whose cross product is zero, passes.
      if (glm::dot(face, mesh->normals[a] + mesh->normals[b] + mesh->normals[d]) < 0.f) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
  }
  // The quad faces a camera looking along +z.
  EXPECT_LT(host::GetPrimitiveMesh(PrimitiveType::Quad)->normals[0].z, 0.f);
}

TEST(MeshData, BadIndicesAreDroppedAndNormalsFollowTheWinding) {
  host::Mesh m;
  m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  // The whole triangle holding index 9 has to go. Dropping just the 9 would leave 0, 1, 2, 0, 1,
  // 2, which reads as a second valid triangle.
  m.SetTriangles({0, 1, 2, 0, 1, 9, 2});  // an index past the end and a trailing partial triangle
  EXPECT_EQ(m.triangles, (std::vector<std::uint32_t>{0, 1, 2}));
  // Read after SetTriangles, so that only RecalculateNormals can account for the rise checked
  // below.
  const auto before = m.Version();
  m.RecalculateNormals();
  EXPECT_GT(m.Version(), before);
  // The edges from the first vertex are (0,1,0) and (1,0,0), and their cross product is (0,0,-1).
  EXPECT_NEAR(m.normals[0].z, -1.f, 1e-6f);  // clockwise as seen from -z
  m.RecalculateBounds();
  EXPECT_EQ(m.GetBounds().center, Vector3(0.5f, 0.5f, 0.f));
  host::Mesh empty;
  // With no vertices there is no minimum or maximum to take, so the extents must come out as zero.
  empty.RecalculateBounds();
  EXPECT_EQ(empty.GetBounds().extents, Vector3(0.f));
}

TEST_F(HostTest, MeshAndColliderBoundsAreOneType) {
  // A unit cube's mesh bounds and the bounds of a unit box collider describe the same box.
  const host::Bounds& mesh = host::GetPrimitiveMesh(PrimitiveType::Cube)->GetBounds();
  auto* box = host::GameObject::Create("box")->AddComponent<host::BoxCollider>();
  // The object keeps its default pose, so the world bounds can be compared directly with the
  // mesh's local ones.
  const host::Bounds collider = box->WorldBounds();
  EXPECT_EQ(mesh.Min(), collider.Min());
  EXPECT_EQ(mesh.Max(), collider.Max());
  // This point lies on an edge of the cube, so it also checks that Contains includes the boundary.
  EXPECT_TRUE(mesh.Contains(Vector3(0.5f, -0.5f, 0.f)));
}

TEST_F(HostTest, RendererMaterialsAreSharedUntilAskedForAnInstance) {
  auto shared = std::make_shared<host::Material>(host::Color(1.f, 0.f, 0.f, 1.f));
  // Set before the first GetMaterial call, because the instance takes its properties from the
  // shared material at that moment.
  shared->SetFloat(host::Material::kScrollSpeedY, 0.5f);
  auto* a = host::CreatePrimitive(PrimitiveType::Cube)->GetComponent<host::MeshRenderer>();
  auto* b = host::CreatePrimitive(PrimitiveType::Cube)->GetComponent<host::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  host::Material& own = a->GetMaterial();
  own.color = {0.f, 1.f, 0.f, 1.f};
  EXPECT_EQ(shared->color, host::Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(b->DrawMaterial(), shared.get());
  EXPECT_FLOAT_EQ(own.GetFloat(host::Material::kScrollSpeedY), 0.5f) << "the instance copies the properties";
  EXPECT_EQ(&a->GetMaterial(), &own) << "the instance is made once";
  EXPECT_FLOAT_EQ(own.GetFloat("_Missing", 3.f), 3.f);
  // A second material slot is created on demand.
  a->GetMaterial(1).color = {0.f, 0.f, 1.f, 1.f};
  EXPECT_EQ(a->sharedMaterials.size(), 2u);
}

TEST_F(HostTest, ConfettiBurstsOnActivationFallsAndClearsOnDeactivation) {
  auto* g = host::GameObject::Create("Confetti");
  // Deactivated before the component is added, so that count and lifetime are in place when
  // activation triggers the burst.
  g->SetActive(false);
  auto* burst = g->AddComponent<host::ParticleBurst>();
  burst->count = 40;
  burst->lifetime = 1.f;
  EXPECT_FALSE(burst->IsAlive());
  g->SetActive(true);
  EXPECT_EQ(burst->Particles().size(), 40u);
  Frames(30);
  ASSERT_TRUE(burst->IsAlive());
  g->SetActive(false);
  EXPECT_FALSE(burst->IsAlive()) << "reset on deactivation";
  g->SetActive(true);
  Frames(120);  // 2 s: past every flake's lifetime (at most 1.25 s)
  EXPECT_FALSE(burst->IsAlive());
  burst->count = -5;
  // The object is still active here, so Play is called directly; a negative count must give no
  // flakes.
  burst->Play();
  EXPECT_FALSE(burst->IsAlive());
}

TEST_F(HostTest, AudioSourcesCountPlaysAndTheListenerVolumeIsClamped) {
  auto* source = host::GameObject::Create("Sound")->AddComponent<host::AudioSource>();
  source->Play();  // no clip
  EXPECT_EQ(source->PlayCount(), 0);
  source->clip = host::AudioClip::Tone(440.f, 0.05f);
  ASSERT_GT(source->clip->Bytes().size(), 44u);
  source->Play();
  source->mute = true;
  source->Play();
  // Of the three Play calls, the first had no clip and the last was muted, so only the middle one
  // counts.
  EXPECT_EQ(source->PlayCount(), 1);
  EXPECT_EQ(host::AudioClip::FromFile(TempDir() / "missing.wav"), nullptr);

  host::AudioListener::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.25f);
  // NaN compares false with both limits, so a plain clamp would let it through. The setter has to
  // ignore it and keep 0.25.
  host::AudioListener::SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.25f);
  host::AudioListener::SetVolume(3.f);
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 1.f);
  host::AudioListener::SetVolume(-1.f);
  EXPECT_FLOAT_EQ(host::AudioListener::Volume(), 0.f);
  // The volume is static and outlives this test, so it is put back to full for whatever runs next.
  host::AudioListener::SetVolume(1.f);
}

TEST(DebugConsoleTest, AbsentUntilInstalledAndListsOptionsByCategory) {
  EXPECT_EQ(host::DebugConsole::Instance(), nullptr);
  // The option callbacks capture this, so the container must outlive every option taken from it.
  struct TesterOptions : host::DebugOptionContainer {
    int level = 3;
    int invoked = 0;
    std::vector<host::DebugOption> Options() override {
      using K = host::DebugOption::Kind;
      return {{"Action", "", "Pause", K::Action, {}, {}, {}, [this] { ++invoked; }},
              {"Set Level", "Level", "LevelNo", K::Int, [this] { return level; }, [this](int v) { level = v; }, {}, {}},
              {"Action", "", "Fast", K::Action, {}, {}, {}, [this] { ++invoked; }},
              {"Screen", "", "ResolutionPreset", K::Enum, [] { return 1; }, [](int) {}, {"Phone", "Tablet"}, {}}};
    }
  };
  auto& console = host::DebugConsole::Install();
  auto options = std::make_shared<TesterOptions>();
  console.AddOptions(options);
  console.AddOptions(options);  // once only
  EXPECT_EQ(console.Containers().size(), 1u);
  const auto sorted = console.SortedOptions();
  ASSERT_EQ(sorted.size(), 4u);
  // The two Action entries are grouped and ordered by label, although Pause was declared first.
  // Categories are not in alphabetical order, as Screen would then precede Set Level. An empty
  // label falls back to the option's name.
  EXPECT_EQ(sorted[0].Label(), "Fast");
  EXPECT_EQ(sorted[1].Label(), "Pause");
  EXPECT_EQ(sorted[2].Label(), "Level");
  EXPECT_EQ(sorted[3].Label(), "ResolutionPreset");
  // The sorted list is separate from the container, but its setter still writes to the container's
  // own level.
  sorted[2].set(7);
  EXPECT_EQ(options->level, 7);

  EXPECT_FALSE(console.TriggerActive());
  console.SetTriggerActive(true);
  console.Open(host::DebugConsole::Tab::Console);
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(console.CurrentTab(), host::DebugConsole::Tab::Console);
  host::Log::Warning("shown on the console tab");
  ASSERT_FALSE(console.LogLines().empty());
  // This looks at the newest line, so nothing else may log between the warning and this check.
  EXPECT_EQ(console.LogLines().back(), "[warning] shown on the console tab");
  // Instance is shared by the whole process, and the null check that opens this test relies on it
  // being cleared again.
  host::DebugConsole::Uninstall();
  EXPECT_EQ(host::DebugConsole::Instance(), nullptr);
}

// The console and its trigger grow with the screen from 540 x 960 up, never shrink below
// that size, and stop growing at the cap; the trigger stays at the left edge a quarter down.
TEST(DebugConsoleTest, ItsScaleFollowsTheScreenBetweenItsFloorAndCap) {
  struct Case {
    int w, h;
    float scale;
  };
  // The smaller of w/540 and h/960 decides: 1080 x 2340 gives min(2, 2.44) = 2, and 1620 x 1920
  // gives min(3, 2) = 2. 1280 x 720 gives 0.75, which the floor raises to 1, as it does for zero
  // and negative sizes.
  const Case cases[] = {{540, 960, 1.f},   {1080, 1920, 2.f}, {1080, 2340, 2.f},  {1280, 720, 1.f},
                        {320, 480, 1.f},   {2160, 3840, 4.f}, {8192, 8192, host::DebugConsole::kMaxUiScale},
                        {0, 0, 1.f},       {-540, 960, 1.f},  {1620, 1920, 2.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(host::DebugConsole::UiScale(c.w, c.h), c.scale);
    const auto box = host::DebugConsole::TriggerPlace(c.w, c.h);
    EXPECT_FLOAT_EQ(box.size, 26.f * c.scale);
    // y is measured from the bottom, so a quarter down is 0.75 of the height. At 1080 x 1920 the
    // box is 52 high, its centre is at 1440 and its y is 1414.
    EXPECT_FLOAT_EQ(box.y + box.size * 0.5f, static_cast<float>(c.h) * 0.75f);
    EXPECT_LT(box.x, box.size);
  }
}

}  // namespace
