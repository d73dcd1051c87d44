// Virtual cameras and the brain: which camera is live, cuts, eased blends and following.
#include "support/host_fixture.h"

#include "host/camera.h"
#include "host/virtual_camera.h"

using host::Vector3;
using testing_support::HostTest;

namespace {

// Checks which virtual camera drives the real one, and how its pose and lens get there. Each test
// makes virtual cameras through the fixture, raises priorities, steps the runtime by fixed frames
// and reads the result from the one real camera that shares its object with the brain. Priority,
// blend and target changes are read only after a frame has run. Expected positions are worked out
// by hand from the frame count, so they depend on the fixed step.
class CameraBrainTest : public HostTest {
 protected:
  // Twenty steps make one second, so n frames put a one-second blend at n/20 of its time.
  static constexpr double kDt = 0.05;

  void SetUp() override {
    HostTest::SetUp();
    auto* g = host::GameObject::Create("Main Camera");
    camera = g->AddComponent<host::Camera>();
    brain = g->AddComponent<host::CameraBrain>();
  }
  host::VirtualCamera* Cam(const char* name, Vector3 at, float fov = 40.f) {
    auto* g = host::GameObject::Create(name);
    g->GetTransform().SetPosition(at);
    auto* v = g->AddComponent<host::VirtualCamera>();
    v->fieldOfView = fov;
    v->farClipPlane = 1500.f;
    return v;
  }
  void Run(int frames) { runtime->RunFrames(frames, kDt); }
  float X() const { return camera->GetTransform().Position().x; }

  host::Camera* camera = nullptr;
  host::CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheEnabledCameraOfHighestPriorityIsLive) {
  brain->defaultBlend = host::CameraBlendDefinition::Cut();
  auto* a = Cam("A", {1.f, 0.f, 0.f});
  auto* b = Cam("B", {2.f, 0.f, 0.f});
  auto* c = Cam("C", {3.f, 0.f, 0.f});
  EXPECT_EQ(a->Priority(), host::VirtualCamera::kDefaultPriority);
  a->SetPriority(11);
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), a);
  EXPECT_FLOAT_EQ(X(), 1.f);

  b->SetPriority(12);
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), b);

  b->SetEnabled(false);  // a disabled camera never shows
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), a);

  c->SetPriority(11);  // a tie goes to the one raised last
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), c);
  // The value is already 11, yet setting it again counts as a raise and puts this camera ahead of
  // its equal.
  a->SetPriority(11);
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), a);

  // The disabled camera still holds 12, so the live one must come from those enabled, at 11.
  host::Destroy(&a->GetGameObject());
  Run(1);
  EXPECT_EQ(brain->ActiveCamera(), c);
}

TEST_F(CameraBrainTest, ACutMovesTheCameraAndLensAtOnce) {
  brain->defaultBlend = host::CameraBlendDefinition::Cut();
  auto* a = Cam("A", {0.f, 0.f, 0.f}, 40.f);
  auto* b = Cam("B", {10.f, 5.f, 0.f}, 70.f);
  b->farClipPlane = 300.f;
  b->GetTransform().SetEulerAngles({20.f, 0.f, 0.f});
  a->SetPriority(11);
  Run(2);
  b->SetPriority(12);
  Run(1);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 10.f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 70.f);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 300.f);
  EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 20.f, 1e-3f);
}

TEST_F(CameraBrainTest, EaseInOutBlendFollowsTheCurveOverItsTime) {
  // 3t^2 - 2t^3 over 1 s from x = 0 to x = 10; the switch frame already counts one step.
  brain->defaultBlend = host::CameraBlendDefinition::EaseInOut(1.f);
  auto* a = Cam("A", {0.f, 0.f, 0.f}, 40.f);
  auto* b = Cam("B", {10.f, 0.f, 0.f}, 60.f);
  a->SetPriority(11);
  Run(1);
  EXPECT_FALSE(brain->IsBlending()) << "the first camera is taken with a cut";
  b->SetPriority(12);
  // Counts are totals since the switch. Five frames give t = 0.25: 3 * 0.0625 - 2 * 0.015625 =
  // 0.15625, times 10 is 1.5625.
  struct Case {
    int framesSoFar;
    float x;
  } cases[] = {{1, 10.f * host::EaseInOut01(0.05f)}, {5, 1.5625f}, {10, 5.f}, {15, 8.4375f}, {20, 10.f}};
  int ran = 0;
  for (const auto& c : cases) {
    // Runs just the frames still missing from the total: 1, 4, 5, 5, 5.
    Run(c.framesSoFar - ran);
    ran = c.framesSoFar;
    EXPECT_NEAR(X(), c.x, 1e-3f) << "after " << c.framesSoFar << " frames";
  }
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.f);
  // Input is clamped to 0..1; the bare polynomial would give 5 at -1 and -4 at 2.
  EXPECT_FLOAT_EQ(host::EaseInOut01(-1.f), 0.f);
  EXPECT_FLOAT_EQ(host::EaseInOut01(2.f), 1.f);
}

TEST_F(CameraBrainTest, TheBlendIsReadAtEachSwitchAndASwitchMidBlendStartsFromTheBlendedPose) {
  brain->defaultBlend = host::CameraBlendDefinition::EaseInOut(1.f);
  auto* a = Cam("A", {0.f, 0.f, 0.f});
  auto* b = Cam("B", {10.f, 0.f, 0.f});
  auto* c = Cam("C", {-10.f, 0.f, 0.f});
  a->SetPriority(11);
  Run(1);
  b->SetPriority(12);
  Run(1);
  brain->defaultBlend = host::CameraBlendDefinition::Cut();  // changed after the switch: this blend goes on
  // With the switch frame this makes ten, half the blend. Had the cut been applied to it, x would
  // already be 10.
  Run(9);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(X(), 5.f, 1e-3f);

  // Set before the priority changes, since the switch picks up the blend in force at that moment.
  brain->defaultBlend = host::CameraBlendDefinition::EaseInOut(1.f);
  c->SetPriority(13);
  Run(10);  // halfway from x = 5 to x = -10
  // 5 + 0.5 * (-15) = -2.5; a blend starting from the second camera's own x = 10 would be at 0
  // here.
  EXPECT_NEAR(X(), -2.5f, 1e-3f);
  Run(10);
  EXPECT_NEAR(X(), -10.f, 1e-3f);

  brain->defaultBlend = host::CameraBlendDefinition::EaseInOut(0.f);  // zero time is a cut
  a->SetPriority(14);
  Run(1);
  EXPECT_FLOAT_EQ(X(), 0.f);
}

TEST_F(CameraBrainTest, FollowKeepsTheOffsetInTheTargetsHeadingWithDamping) {
  brain->defaultBlend = host::CameraBlendDefinition::Cut();
  auto* target = host::GameObject::Create("Player");
  target->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +x
  auto* v = Cam("Follow", {0.f, 0.f, 0.f});
  v->GetTransform().SetEulerAngles({30.f, 0.f, 0.f});
  v->follow = &target->GetTransform();
  // Under the target's 90 degree yaw, the offset's -5 along z turns into -5 along x, while the
  // height stays 2.
  v->followOffset = {0.f, 2.f, -5.f};
  v->SetPriority(11);
  Run(1);
  const Vector3 p = camera->GetTransform().Position();
  EXPECT_NEAR(p.x, -5.f, 1e-4f);  // behind the target, along its heading
  EXPECT_NEAR(p.y, 2.f, 1e-4f);
  EXPECT_NEAR(p.z, 0.f, 1e-4f);
  EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 30.f, 1e-3f) << "orientation stays fixed";

  // The target steps 10 along x: with damping 1 the camera closes 99% of the gap in 1 s.
  target->GetTransform().SetPosition({10.f, 0.f, 0.f});
  Run(1);
  // The goal is 10 - 5 = 5 and the camera starts at -5, a gap of 10. One step leaves 0.01^0.05,
  // about 0.79 of it, so roughly 7.9.
  const float gapAfterOne = 5.f - camera->GetTransform().Position().x;
  EXPECT_GT(gapAfterOne, 5.f);
  EXPECT_LT(gapAfterOne, 10.f);
  Run(19);
  // After 20 frames 1% of the gap of 10 is left, 0.1, just inside the tolerance.
  EXPECT_NEAR(camera->GetTransform().Position().x, 5.f, 0.11f);

  // Damping 0 snaps; a destroyed target leaves the camera where it is.
  v->damping = Vector3(0.f);
  target->GetTransform().SetPosition({20.f, 0.f, 0.f});
  Run(1);
  EXPECT_NEAR(camera->GetTransform().Position().x, 15.f, 1e-4f);
  host::Destroy(target);
  Run(2);
  EXPECT_NEAR(camera->GetTransform().Position().x, 15.f, 1e-4f);
}

}  // namespace
