// Renders small scenes offscreen through the windowed platform (SDL's offscreen driver, EGL)
// and checks the pictures, the input it translates and the sound it plays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/audio.h"
#include "host/camera.h"
#include "host/debug_console.h"
#include "host/draw_list.h"
#include "host/input.h"
#include "host/log.h"
#include "host/mesh.h"
#include "host/particles.h"
#include "host/renderers.h"
#include "host/runtime.h"
#include "host/text_mesh.h"
#include "platform/sdl_gl/gl_renderer.h"
#include "platform/sdl_gl/sdl_gl_platform.h"
#include "support/offscreen_support.h"

namespace {

using host::Color;
using host::Vector3;

using offscreen::Rgb;

class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kW = 270, kH = 480;

  void SetUp() override {
    platform = offscreen::CreateOffscreenPlatform(kW, kH, true);
    ASSERT_TRUE(platform) << "no offscreen GL context";
    runtime = std::make_unique<host::Runtime>(*platform);
    host::DrawList::Screen().Clear();
  }
  void TearDown() override {
    host::DrawList::Screen().Clear();
    runtime.reset();
    platform.reset();
  }

  host::Camera* MakeCamera(Color sky) {
    auto* g = host::GameObject::Create("Camera");
    g->GetTransform().SetPosition({0.f, 0.f, -10.f});
    auto* cam = g->AddComponent<host::Camera>();
    cam->backgroundColor = sky;
    cam->fieldOfView = 60.f;
    return cam;
  }
  host::MeshRenderer* MakeShape(host::PrimitiveType type, Vector3 at, Vector3 scale, Color color, bool unlit) {
    auto* g = host::CreatePrimitive(type);
    g->GetTransform().SetPosition(at);
    g->GetTransform().SetLocalScale(scale);
    auto* r = g->GetComponent<host::MeshRenderer>();
    r->GetMaterial().color = color;
    r->GetMaterial().unlit = unlit;
    return r;
  }

  std::vector<std::uint8_t> Read(int multiplier, int& w, int& h) {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(platform->ReadPixels(multiplier, px, w, h));
    return px;
  }
  static Rgb At(const std::vector<std::uint8_t>& px, int w, int x, int y) { return offscreen::PixelAt(px, w, x, y); }
  static void ExpectNear(Rgb got, Rgb want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
  }

  std::unique_ptr<host::SdlGlPlatform> platform;
  std::unique_ptr<host::Runtime> runtime;
};

TEST_F(OffscreenTest, ScreenshotShowsSkyShapesAndScreenQuadsAtTheirPlaces) {
  MakeCamera({0.f, 0.f, 1.f, 1.f});
  MakeShape(host::PrimitiveType::Cube, {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, {0.f, 1.f, 0.f, 1.f}, true);
  MakeShape(host::PrimitiveType::Sphere, {0.f, -3.5f, 0.f}, {1.5f, 1.5f, 1.5f}, {1.f, 0.f, 0.f, 1.f}, true);
  // A screen panel over the top of the picture, and a half-transparent white square over the cube.
  host::DrawList::Screen().AddRect({0.f, 0.f}, {static_cast<float>(kW), 60.f}, {1.f, 1.f, 0.f, 1.f});
  host::DrawList::Screen().AddRect({125.f, 230.f}, {145.f, 250.f}, {1.f, 1.f, 1.f, 0.5f});
  runtime->RunFrames(2);

  const auto file = std::filesystem::temp_directory_path() / ("lumenrush-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(platform->SaveScreenshot(file, 2));
  const offscreen::Picture shot = offscreen::LoadPng(file);
  if (!std::getenv("LUMENRUSH_KEEP_SHOT")) std::filesystem::remove(file);
  ASSERT_FALSE(shot.px.empty());
  const int w = shot.w, h = shot.h;
  const std::vector<std::uint8_t>& px = shot.px;
  ASSERT_EQ(w, kW * 2);
  ASSERT_EQ(h, kH * 2);

  // Not blank: more than one colour appears.
  int distinct = 0;
  const Rgb first = At(px, w, 0, 0);
  for (int y = 0; y < h; y += 7)
    for (int x = 0; x < w; x += 7) {
      const Rgb c = At(px, w, x, y);
      if (c.r != first.r || c.g != first.g || c.b != first.b) ++distinct;
    }
  EXPECT_GT(distinct, 100);

  ExpectNear(At(px, w, 20, h - 20), {0, 0, 255}, 2, "sky, bottom-left corner");
  ExpectNear(At(px, w, w / 2 + 60, h / 2 + 60), {0, 255, 0}, 2, "cube, right of centre");
  ExpectNear(At(px, w, w / 2, h / 2), {128, 255, 128}, 3, "half-white quad over the cube");
  ExpectNear(At(px, w, w / 2, 40), {255, 255, 0}, 2, "screen panel at the top");
  // The sphere sits below the cube (y down in the picture).
  // At 10 units with a 60 degree lens the half height is 10 tan 30 = 5.77 units.
  const Rgb sphere = At(px, w, w / 2, h / 2 + static_cast<int>(h / 2 * 3.5f / 5.7735f));
  ExpectNear(sphere, {255, 0, 0}, 2, "sphere below the cube");
}

TEST_F(OffscreenTest, DirectionalLightShadesTheFacingSideBrighter) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  auto* lightObject = host::GameObject::Create("Light");
  lightObject->GetTransform().SetRotation(host::LookRotation(Vector3(1.f, 0.f, 0.f)));  // shines towards +x
  lightObject->AddComponent<host::Light>();
  MakeShape(host::PrimitiveType::Sphere, {0.f, 0.f, 0.f}, {5.f, 5.f, 5.f}, {1.f, 1.f, 1.f, 1.f}, false);
  runtime->RunFrames(1);
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  const Rgb left = At(px, w, w / 2 - 80, h / 2), right = At(px, w, w / 2 + 80, h / 2);
  // Light travels towards +x, so the left side (facing -x) is lit; the right side gets ambient only.
  EXPECT_GT(left.r, right.r + 80);
  const Color ambient = host::RenderSettings::AmbientColor();
  EXPECT_NEAR(right.r, static_cast<int>(ambient.r * 255.f), 12);
}

TEST_F(OffscreenTest, TextMeshAndConfettiDrawPixels) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  auto* t = host::GameObject::Create("Text");
  auto* text = t->AddComponent<host::TextMesh>();
  text->text = "HELLO\nWORLD";
  text->color = {1.f, 1.f, 1.f, 1.f};
  text->characterSize = 0.6f;
  int w = 0, h = 0;
  runtime->RunFrames(1);
  auto px = Read(1, w, h);
  int lit = 0;
  for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] > 128 ? 1 : 0;
  EXPECT_GT(lit, 500) << "the text shows";
  // Two lines: bright pixels both above and below the centre line.
  int above = 0, below = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (At(px, w, x, y).r > 128) (y < h / 2 ? above : below)++;
  EXPECT_GT(above, 100);
  EXPECT_GT(below, 100);

  text->SetEnabled(false);
  auto* burst = host::GameObject::Create("Confetti");
  burst->SetActive(false);
  auto* confetti = burst->AddComponent<host::ParticleBurst>();
  confetti->gravity = 0.f;
  confetti->speed = 2.f;
  burst->SetActive(true);
  runtime->RunFrames(10);
  px = Read(1, w, h);
  int coloured = 0;
  for (std::size_t i = 0; i < px.size(); i += 4) coloured += (px[i] + px[i + 1] + px[i + 2]) > 60 ? 1 : 0;
  EXPECT_GT(coloured, 50) << "confetti flakes show";
}

// Objects that share a mesh and material state are drawn together; each keeps its own pose and
// colour, and the nearest one wins where they overlap, whatever order they were made in.
TEST_F(OffscreenTest, RepeatedShapesShareADrawAndKeepTheirOwnColoursAndDepth) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  const Color colours[] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 0.f, 1.f}};
  for (int i = 0; i < 12; ++i)
    MakeShape(host::PrimitiveType::Cube, {-2.2f + 1.5f * static_cast<float>(i % 4), 3.f - 1.5f * static_cast<float>(i / 4), 0.f},
              Vector3(1.f), colours[i % 4], true);
  // A far white panel made first, a near grey one made last over the same spot: the near one shows.
  MakeShape(host::PrimitiveType::Cube, {0.f, -3.5f, 6.f}, {6.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}, true);
  MakeShape(host::PrimitiveType::Cube, {0.f, -3.5f, 2.f}, {1.f, 1.f, 1.f}, {0.5f, 0.5f, 0.5f, 1.f}, true);
  runtime->RunFrames(1);
  EXPECT_LE(platform->DrawCalls(), 3) << "twelve cubes and two panels in one state";
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  host::Camera* cam = host::Camera::Main();
  for (int i = 0; i < 12; ++i) {
    const Vector3 at(-2.2f + 1.5f * static_cast<float>(i % 4), 3.f - 1.5f * static_cast<float>(i / 4), 0.f);
    const Vector3 s = cam->WorldToScreenPoint(at, w, h);
    const Color c = colours[i % 4];
    ExpectNear(At(px, w, static_cast<int>(s.x), h - 1 - static_cast<int>(s.y)),
               {static_cast<int>(c.r * 255.f), static_cast<int>(c.g * 255.f), static_cast<int>(c.b * 255.f)}, 2, "a cube's own colour");
  }
  const Vector3 near = cam->WorldToScreenPoint({0.f, -3.5f, 2.f}, w, h);
  ExpectNear(At(px, w, static_cast<int>(near.x), h - 1 - static_cast<int>(near.y)), {128, 128, 128}, 2, "the nearer panel");
}

// Coplanar quads at the same distance draw in the order they were made, the later one on top,
// in every frame, however the distances of the other objects change meanwhile. Sixty cubes
// moving to and fro along the edges give the sort many equal and changing keys: with no
// tie-break, the sort swaps the quads from one frame to the next and their middle flickers.
TEST_F(OffscreenTest, CoplanarOpaqueSurfacesKeepTheirOrderWhileOthersMove) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  // On the left two quads of one state (they share a draw), on the right two of states of
  // their own (a red texture, double-sided): the order within a run and between runs.
  const Vector3 leftAt(-0.8f, 0.f, 0.f), rightAt(0.9f, 0.f, 1.f);
  MakeShape(host::PrimitiveType::Quad, leftAt, {1.4f, 4.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, true);
  MakeShape(host::PrimitiveType::Quad, leftAt, {1.4f, 4.f, 1.f}, {0.f, 0.f, 1.f, 1.f}, true);
  auto red = std::make_shared<host::Texture>();
  red->width = red->height = 1;
  red->rgba = {255, 0, 0, 255};
  MakeShape(host::PrimitiveType::Quad, rightAt, {1.4f, 4.f, 1.f}, {1.f, 1.f, 1.f, 1.f}, true)->GetMaterial().texture = red;
  MakeShape(host::PrimitiveType::Quad, rightAt, {1.4f, 4.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, true)->GetMaterial().doubleSided = true;
  constexpr int kCubes = 60;
  std::vector<host::Transform*> cubes;
  for (int i = 0; i < kCubes; ++i)
    cubes.push_back(&MakeShape(host::PrimitiveType::Cube, {i % 2 ? 2.6f : -2.6f, -4.5f + 0.15f * static_cast<float>(i), 0.f},
                               Vector3(0.2f), {1.f, 1.f, 1.f, 1.f}, true)
                         ->GetTransform());
  host::Camera* cam = host::Camera::Main();
  auto middleOf = [&](Vector3 at, int w, int h) {
    const Vector3 s = cam->WorldToScreenPoint(at, w, h);
    return std::pair(static_cast<int>(s.x), h - 1 - static_cast<int>(s.y));
  };
  // Which quad shows in the middle of each pair, frame by frame: R red, B blue, G green.
  std::string left, right;
  auto name = [](Rgb c) {
    const int key = (c.r << 16) | (c.g << 8) | c.b;
    return key == 0xff0000 ? 'R' : key == 0x0000ff ? 'B' : key == 0x00ff00 ? 'G' : '?';
  };
  constexpr int kFrames = 40;
  for (int frame = 0; frame < kFrames; ++frame) {
    // Every cube at one of five depths, changing each frame.
    for (int i = 0; i < kCubes; ++i) {
      Vector3 p = cubes[static_cast<std::size_t>(i)]->Position();
      p.z = static_cast<float>((i * 7 + frame * 3) % 5) - 2.f;
      cubes[static_cast<std::size_t>(i)]->SetPosition(p);
    }
    runtime->RunFrames(1);
    int w = 0, h = 0;
    const auto px = Read(1, w, h);
    const auto [lx, ly] = middleOf(leftAt, w, h);
    const auto [rx, ry] = middleOf(rightAt, w, h);
    left += name(At(px, w, lx, ly));
    right += name(At(px, w, rx, ry));
  }
  EXPECT_EQ(left, std::string(kFrames, 'B')) << "one state: the quad made later stays on top";
  EXPECT_EQ(right, std::string(kFrames, 'G')) << "two states: the quad made later stays on top";
}

// A program that fails to build, in either stage or at the link, logs why and leaves no shader
// or program behind; one that builds takes its shaders with it when deleted.
TEST_F(OffscreenTest, ShaderProgramsThatFailLeaveNoGlObjectsBehind) {
  // Shaders and programs share one name space; the context's names are counted directly.
  constexpr GLuint kNames = 1u << 14;
  const GLuint probe = glCreateShader(GL_VERTEX_SHADER);
  ASSERT_LT(probe, kNames / 2) << "names beyond the counted range";
  glDeleteShader(probe);
  auto live = [] {
    int n = 0;
    for (GLuint name = 1; name < kNames; ++name) n += (glIsShader(name) || glIsProgram(name)) ? 1 : 0;
    return n;
  };
  const std::string header = platform->IsGles() ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const char* vertex = "layout(location = 0) in vec3 aPos;\nvoid main() { gl_Position = vec4(aPos, 1.0); }\n";
  const char* fragment = "out vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";
  const char* broken = "void main() { this is not a shader }\n";
  // Reads a value the vertex stage never writes: each stage compiles, the link fails.
  const char* unmatched = "in vec3 vNowhere;\nout vec4 fragColor;\nvoid main() { fragColor = vec4(vNowhere, 1.0); }\n";
  struct Case {
    const char *what, *vertex, *fragment, *logged;
  };
  const Case cases[] = {
      {"the vertex stage fails", broken, fragment, "GL shader compile failed"},
      {"the fragment stage fails", vertex, broken, "GL shader compile failed"},
      {"both stages fail", broken, broken, "GL shader compile failed"},
      {"the link fails", vertex, unmatched, "GL program link failed"},
  };
  const int before = live();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::LogCapture log;
    EXPECT_EQ(host::LinkProgram(header, c.vertex, c.fragment), 0u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, c.logged));
    EXPECT_EQ(live(), before);
  }
  const GLuint program = host::LinkProgram(header, vertex, fragment);
  ASSERT_NE(program, 0u);
  EXPECT_EQ(live(), before + 3) << "the program and its two shaders";
  glDeleteProgram(program);
  EXPECT_EQ(live(), before);
}

// Poses that are not numbers (a broken animation) must not upset the sorting of everything
// else: the others still draw, opaque and blended alike.
TEST_F(OffscreenTest, ShapesWithPosesThatAreNotNumbersLeaveTheOthersDrawn) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int i = 0; i < 40; ++i) {
    const bool broken = i % 3 == 0;
    const Vector3 at = broken ? Vector3(nan, 0.f, nan) : Vector3(-3.f + 0.15f * static_cast<float>(i), 0.f, static_cast<float>(i % 5));
    MakeShape(host::PrimitiveType::Cube, at, Vector3(0.5f), {1.f, 1.f, 1.f, i % 2 ? 0.5f : 1.f}, true);
  }
  runtime->RunFrames(2);
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  int lit = 0;
  for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] > 60 ? 1 : 0;
  EXPECT_GT(lit, 2000);
}

// Objects wholly out of view are left out; one whose middle is far off screen but which
// reaches into the view still shows.
TEST_F(OffscreenTest, OnlyObjectsWhollyOutOfViewAreLeftOut) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  MakeShape(host::PrimitiveType::Cube, {0.f, 0.f, -20.f}, Vector3(1.f), {1.f, 0.f, 0.f, 1.f}, true);  // behind the camera
  MakeShape(host::PrimitiveType::Sphere, {40.f, 0.f, 0.f}, Vector3(1.f), {1.f, 0.f, 0.f, 1.f}, true);  // far to the right
  auto* bar = MakeShape(host::PrimitiveType::Capsule, {30.f, 0.f, 0.f}, {1.f, 31.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, true);
  bar->GetTransform().SetEulerAngles({0.f, 0.f, 90.f});  // lying along x, from x -1 to 61
  runtime->RunFrames(1);
  EXPECT_EQ(platform->DrawCalls(), 1) << "only the bar; the cube and the sphere are out of view";
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  ExpectNear(At(px, w, w / 2 + 20, h / 2), {0, 255, 0}, 2, "the bar reaching into the view");
}

// A blended colour below the cut-out alpha leaves the picture exactly as it was; a
// half-transparent one blends.
TEST_F(OffscreenTest, NearlyInvisibleColoursLeaveThePictureUntouched) {
  MakeCamera({0.f, 0.f, 1.f, 1.f});
  MakeShape(host::PrimitiveType::Cube, {-1.5f, 0.f, 0.f}, Vector3(2.f), {1.f, 1.f, 1.f, 0.003f}, true);
  MakeShape(host::PrimitiveType::Cube, {1.5f, 0.f, 0.f}, Vector3(2.f), {1.f, 1.f, 1.f, 0.5f}, true);
  runtime->RunFrames(1);
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  ExpectNear(At(px, w, w / 2 - 40, h / 2), {0, 0, 255}, 0, "the nearly invisible cube");
  ExpectNear(At(px, w, w / 2 + 40, h / 2), {128, 128, 255}, 2, "the half-transparent cube");
}

// An opaque material with a texture that has clear texels still lets the sky through there;
// one with a fully opaque texture shows its texels everywhere.
TEST_F(OffscreenTest, OpaqueTexturedMaterialsDropOnlyClearTexels) {
  MakeCamera({0.f, 0.f, 1.f, 1.f});
  auto halfClear = std::make_shared<host::Texture>();
  halfClear->width = 2;
  halfClear->height = 1;
  halfClear->filterNearest = true;
  halfClear->rgba = {255, 0, 0, 255, 255, 0, 0, 0};  // left red, right clear
  auto* quad = MakeShape(host::PrimitiveType::Quad, {0.f, 0.f, 0.f}, {6.f, 6.f, 1.f}, {1.f, 1.f, 1.f, 1.f}, true);
  quad->GetMaterial().texture = halfClear;
  runtime->RunFrames(1);
  int w = 0, h = 0;
  auto px = Read(1, w, h);
  ExpectNear(At(px, w, w / 2 - 40, h / 2), {255, 0, 0}, 2, "the red half");
  ExpectNear(At(px, w, w / 2 + 40, h / 2), {0, 0, 255}, 2, "the sky through the clear half");

  halfClear->rgba[7] = 255;  // now opaque everywhere: the right half shows its red texel
  ++halfClear->version;
  runtime->RunFrames(1);
  px = Read(1, w, h);
  ExpectNear(At(px, w, w / 2 + 40, h / 2), {255, 0, 0}, 2, "the re-uploaded opaque texel");
}

// 3D text keeps its glyphs between frames and builds them again when its text changes.
TEST_F(OffscreenTest, TextMeshShowsItsNewTextAfterAChange) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  auto* text = host::GameObject::Create("Text")->AddComponent<host::TextMesh>();
  text->text = "I";
  text->color = {1.f, 1.f, 1.f, 1.f};
  text->characterSize = 0.6f;
  auto litPixels = [&] {
    int w = 0, h = 0;
    const auto px = Read(1, w, h);
    int lit = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] > 128 ? 1 : 0;
    return lit;
  };
  runtime->RunFrames(2);
  const int one = litPixels();
  EXPECT_GT(one, 20);
  text->text = "WWWW";
  runtime->RunFrames(1);
  EXPECT_GT(litPixels(), one * 4) << "the wider text replaced the old glyphs";
  text->text = "I";
  runtime->RunFrames(1);
  EXPECT_NEAR(litPixels(), one, one / 10 + 2);
}

// A 3D text's outline is part of the text's own mesh: one draw, the outline in its own colour
// (not tinted by the text's) under the glyphs, built again when the outline changes and
// fading with the text's alpha. A cube drawn beside it keeps its colour.
TEST_F(OffscreenTest, TextMeshOutlineDrawsInTheTextsOwnDrawBehindItsGlyphs) {
  MakeCamera({0.f, 0.f, 0.f, 1.f});
  auto* text = host::GameObject::Create("Text")->AddComponent<host::TextMesh>();
  text->text = "HI";
  text->color = {0.f, 1.f, 0.f, 1.f};
  text->characterSize = 0.6f;
  auto count = [&](auto&& want) {
    int w = 0, h = 0;
    const auto px = Read(1, w, h);
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) n += want(At(px, w, x, y)) ? 1 : 0;
    return n;
  };
  auto green = [](Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; };
  auto red = [](Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; };
  runtime->RunFrames(1);
  const int glyphs = count(green);
  EXPECT_GT(glyphs, 300);
  EXPECT_EQ(count(red), 0);

  text->outlineColor = {1.f, 0.f, 0.f, 1.f};
  text->outlineWidth = 4.f;
  runtime->RunFrames(1);
  EXPECT_EQ(platform->DrawCalls(), 1) << "the outline is drawn with the text";
  const int outline = count(red);
  EXPECT_GT(outline, glyphs / 4) << "the outline shows in its own colour";
  EXPECT_NEAR(count(green), glyphs, glyphs / 20 + 5) << "the glyphs show whole over their outline";

  text->outlineWidth = 8.f;
  runtime->RunFrames(1);
  EXPECT_GT(count(red), outline * 3 / 2) << "a wider outline replaced the old one";

  text->color.a = 0.f;
  runtime->RunFrames(1);
  EXPECT_EQ(count([](Rgb c) { return c.r + c.g + c.b > 0; }), 0) << "the outline fades with the text";

  text->color.a = 1.f;
  text->GetTransform().SetPosition({0.f, 2.5f, 0.f});
  MakeShape(host::PrimitiveType::Cube, {0.f, -2.f, 0.f}, Vector3(1.f), {0.f, 0.f, 1.f, 1.f}, true);
  runtime->RunFrames(1);
  int w = 0, h = 0;
  const auto px = Read(1, w, h);
  const Vector3 s = host::Camera::Main()->WorldToScreenPoint({0.f, -2.f, 0.f}, w, h);
  ExpectNear(At(px, w, static_cast<int>(s.x), h - 1 - static_cast<int>(s.y)), {0, 0, 255}, 2, "a mesh without an outline");
}

TEST_F(OffscreenTest, SdlEventsBecomeInputAndWindowEventsReachTheRuntime) {
  struct PauseProbe : host::Component {
    std::vector<bool> pauses;
    void OnApplicationPause(bool p) override { pauses.push_back(p); }
  };
  auto* probe = host::GameObject::Create("Probe")->AddComponent<PauseProbe>();
  runtime->RunFrames(1);

  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 77;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  SDL_PushEvent(&e);
  runtime->RunFrames(1);
  ASSERT_EQ(host::Input::TouchCount(), 1);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Began);
  EXPECT_NEAR(host::Input::GetTouch(0).position.x, kW * 0.25f, 0.5f);
  EXPECT_NEAR(host::Input::GetTouch(0).position.y, kH * 0.25f, 0.5f);  // origin bottom-left

  runtime->RunFrames(1);
  ASSERT_EQ(host::Input::TouchCount(), 1);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Stationary);

  e.type = SDL_FINGERMOTION;
  e.tfinger.x = 0.5f;
  SDL_PushEvent(&e);
  runtime->RunFrames(1);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Moved);
  EXPECT_NEAR(host::Input::GetTouch(0).deltaPosition.x, kW * 0.25f, 0.5f);

  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
  runtime->RunFrames(1);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Ended);
  runtime->RunFrames(1);
  EXPECT_EQ(host::Input::TouchCount(), 0);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F2;
  SDL_PushEvent(&key);
  runtime->RunFrames(1);
  EXPECT_TRUE(host::Input::GetKeyDown(host::Key::F2));

  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&away);
  SDL_PushEvent(&away);  // a repeat changes nothing
  runtime->RunFrames(1);
  away.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&away);
  runtime->RunFrames(1);
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(runtime->RunFrame(1.0 / 60.0));
}

TEST_F(OffscreenTest, MalformedLinksAreRefusedBeforeReachingTheSystemOpener) {
  host::LogCapture log;
  for (const char* bad : {"", "-x", "no-scheme", "https://ok.example/\n--option"}) platform->OpenURL(bad);
  int refused = 0;
  for (const auto& e : log.Entries()) refused += e.text.find("OpenURL: refused") != std::string::npos ? 1 : 0;
  EXPECT_EQ(refused, 4);
}

TEST_F(OffscreenTest, AudioSourcePlaysThroughTheMixer) {
  ASSERT_TRUE(platform->HasAudio()) << "the dummy driver should always open";
  auto* source = host::GameObject::Create("Sound")->AddComponent<host::AudioSource>();
  source->clip = host::AudioClip::Tone(660.f, 0.1f);
  source->Play();
  EXPECT_EQ(platform->SoundsPlayed(), 1);
  source->clip = std::make_shared<host::AudioClip>(std::vector<std::uint8_t>{1, 2, 3});  // not a sound file
  source->Play();
  EXPECT_EQ(platform->SoundsPlayed(), 1);
}

}  // namespace

namespace {

TEST(OffscreenOverlay, DebugConsoleDrawsOverTheGameOnlyWhenTriggeredOrOpen) {
  host::SdlGlOptions o;
  o.width = 270;
  o.height = 480;
  o.vsync = false;
  o.audio = false;
  auto platform = host::SdlGlPlatform::Create(o);
  ASSERT_TRUE(platform);
  {
    host::Runtime runtime(*platform);
    host::DrawList::Screen().Clear();
    host::DebugConsole* console = host::DebugConsole::Instance();
    ASSERT_NE(console, nullptr) << "the windowed platform installs the console";
    runtime.RunFrames(1);
    EXPECT_EQ(platform->OverlayVertices(), 0);
    console->SetTriggerActive(true);
    runtime.RunFrames(2);  // a self-sizing window shows from its second frame
    const int withTrigger = platform->OverlayVertices();
    EXPECT_GT(withTrigger, 0);
    struct One : host::DebugOptionContainer {
      std::vector<host::DebugOption> Options() override {
        return {{"Action", "", "Pause", host::DebugOption::Kind::Action, {}, {}, {}, [] {}}};
      }
    };
    console->AddOptions(std::make_shared<One>());
    console->Open(host::DebugConsole::Tab::Options);
    runtime.RunFrames(2);
    EXPECT_GT(platform->OverlayVertices(), withTrigger) << "the open console is more than its trigger";
  }
  platform.reset();
  EXPECT_EQ(host::DebugConsole::Instance(), nullptr) << "gone with the platform";
}

}  // namespace
