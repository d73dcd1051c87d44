// Drawn poses: a body with interpolation is drawn between its last two physics poses, so it
// (with everything under it, and a camera following it) advances evenly at any frame rate,
// while the simulation keeps stepping whole fixed steps; a teleport is drawn at once.
#include "support/host_fixture.h"
#include "support/uneven_frames.h"

#include "host/camera.h"
#include "host/physics.h"
#include "host/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

using host::Vector3;
using testing_support::HostTest;

namespace {

// Moves its kinematic body along +z at a constant speed, by MovePosition each physics step.
class Runner final : public host::Component {
 public:
  float speed = 3.f;
  void FixedUpdate() override {
    auto* rb = GetComponent<host::Rigidbody>();
    if (rb) rb->MovePosition(rb->Position() + Vector3(0.f, 0.f, speed * host::Time::DeltaTime()));
  }
};

// Runs a callback in Update (a teleport made by frame code).
class OnUpdate final : public host::Component {
 public:
  std::function<void()> fn;
  void Update() override {
    if (fn) std::exchange(fn, nullptr)();
  }
};

using uneven_frames::Spread;

class SmoothMotionTest : public HostTest {
 protected:
  // A running body with interpolation and a look hung one unit above it.
  void MakeRunner(bool interpolate = true) {
    auto* g = host::GameObject::Create("Runner");
    body = g->AddComponent<host::Rigidbody>();
    body->SetKinematic(true);
    body->SetInterpolate(interpolate);
    g->AddComponent<host::SphereCollider>();
    runner = g->AddComponent<Runner>();
    look = &host::GameObject::Create("Look", &g->GetTransform())->GetTransform();
    look->SetLocalPosition({0.f, 1.f, 0.f});
  }
  void Frame(double fps) { runtime->RunFrame(1.0 / fps); }
  // One frame of an uneven run at about fps; returns its length.
  double UnevenFrame(double fps) {
    const double dt = m_clock.Next(fps);
    runtime->RunFrame(dt);
    return dt;
  }

  host::Rigidbody* body = nullptr;
  Runner* runner = nullptr;
  host::Transform* look = nullptr;

 private:
  uneven_frames::UnevenClock m_clock;
};

class SmoothMotionAtFrameRate : public SmoothMotionTest, public testing::WithParamInterface<int> {};

TEST_P(SmoothMotionAtFrameRate, AnInterpolatedBodyAndItsLookAdvanceEvenlyEveryFrame) {
  const double fps = GetParam();
  MakeRunner();
  for (int i = 0; i < 10; ++i) UnevenFrame(fps);
  Spread speed;  // drawn advance over frame time: the body's own speed in every frame
  int still = 0;
  float drawnZ = look->DrawnPosition().z;
  for (int i = 0; i < 2 * GetParam(); ++i) {
    const double dt = UnevenFrame(fps);
    const Vector3 drawn = look->DrawnPosition();
    const float advance = drawn.z - drawnZ;
    drawnZ = drawn.z;
    speed.Add(static_cast<float>(advance / dt));
    still += advance <= 0.f;
    // The look rides on the body as drawn; the simulation keeps whole steps.
    EXPECT_NEAR(body->DrawnPosition().z, drawn.z, 1e-5f);
    EXPECT_FLOAT_EQ(drawn.y, 1.f);
    const Vector3 model(look->DrawnLocalToWorld()[3]);
    EXPECT_NEAR(model.z, drawn.z, 1e-5f);
    EXPECT_NEAR(body->Position().z, host::Time::FixedStepCount() * 3.f * 0.02f, 1e-3f);
    EXPECT_LE(drawn.z, body->Position().z + 1e-5f) << "drawn at most where the last step ended";
    EXPECT_GE(drawn.z, body->Position().z - 3.f * 0.02f - 1e-5f) << "and at most one step behind";
  }
  EXPECT_EQ(still, 0) << fps << " fps";
  EXPECT_NEAR(speed.min, 3.f, 0.03f) << fps << " fps: drawn speeds from " << speed.min << " to " << speed.max;
  EXPECT_NEAR(speed.max, 3.f, 0.03f) << fps << " fps: drawn speeds from " << speed.min << " to " << speed.max;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SmoothMotionAtFrameRate, testing::Values(30, 50, 60, 90, 120, 144),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

TEST_F(SmoothMotionTest, WithoutInterpolationABodyIsDrawnWherePhysicsLeftIt) {
  MakeRunner(false);
  for (int i = 0; i < 30; ++i) {
    UnevenFrame(60);
    EXPECT_EQ(body->DrawnPosition(), body->Position());
    EXPECT_EQ(look->DrawnLocalToWorld(), look->LocalToWorld());
  }
  // Its body gone: drawn where it is.
  MakeRunner();
  Frame(60);
  Frame(60);
  EXPECT_NE(look->DrawnPosition(), look->Position());
  host::Destroy(body);
  Frame(60);
  EXPECT_EQ(look->DrawnPosition(), look->Position());
}

// Interpolation switched in a frame after the body was drawn in it. Off: the body and its
// look are drawn at their pose at once. Back on (the frame's drawing seeing only the look, as
// a renderer does): drawn where they are until a step has been seen, then blended again.
TEST_F(SmoothMotionTest, SwitchingInterpolationOffInAFrameDrawsTheBodyAtItsPose) {
  MakeRunner();
  runtime->RunFrame(0.02);
  runtime->RunFrame(0.03);  // half a step carried over: drawn between two steps
  const Vector3 pose = body->Position();
  ASSERT_NE(body->DrawnPosition(), pose);
  ASSERT_NE(look->DrawnPosition(), look->Position());

  body->SetInterpolate(false);
  EXPECT_EQ(body->DrawnPosition(), pose);
  EXPECT_EQ(body->DrawnRotation(), body->Rotation());
  EXPECT_EQ(look->DrawnPosition(), look->Position());
}

TEST_F(SmoothMotionTest, SwitchingInterpolationBackOnInAFrameDrawsTheBodyWhereItIsUntilAStep) {
  MakeRunner();
  runtime->RunFrame(0.02);
  runtime->RunFrame(0.03);
  ASSERT_NE(look->DrawnPosition(), look->Position());

  body->SetInterpolate(false);
  body->SetInterpolate(true);
  EXPECT_EQ(look->DrawnPosition(), look->Position()) << "the look rides on the body as drawn";
  EXPECT_EQ(look->DrawnLocalToWorld(), look->LocalToWorld());
  EXPECT_EQ(body->DrawnPosition(), body->Position());

  runtime->RunFrame(0.005);  // no step yet
  EXPECT_EQ(body->DrawnPosition(), body->Position());
  EXPECT_EQ(look->DrawnPosition(), look->Position());
  runtime->RunFrame(0.015);  // a step, and half of the next carried over
  EXPECT_NEAR(body->DrawnPosition().z, body->Position().z - 0.5f * 3.f * 0.02f, 1e-4f);
  EXPECT_NEAR(look->DrawnPosition().z, body->DrawnPosition().z, 1e-5f);
}

TEST_F(SmoothMotionTest, RotationIsInterpolatedAndTurnsTheLookWithIt) {
  MakeRunner();
  runner->speed = 0.f;
  const host::Quaternion quarter = host::EulerDegrees(0.f, 90.f, 0.f);
  Steps(1);
  body->MoveRotation(quarter);
  runtime->RunFrame(0.03);  // one step and half of the next
  const host::Quaternion drawn = body->DrawnRotation();
  EXPECT_NEAR(host::ToEulerDegrees(drawn).y, 45.f, 0.5f) << "half way through the turn";
  EXPECT_NEAR(look->DrawnRotation().w, drawn.w, 1e-5f);
  EXPECT_NEAR(host::ToEulerDegrees(body->Rotation()).y, 90.f, 1e-3f) << "the simulation turned all the way";
  // The look one unit above the centre stays above it: a turn about y leaves it there.
  EXPECT_NEAR(glm::length(look->DrawnPosition() - Vector3(0.f, 1.f, 0.f)), 0.f, 1e-5f);
  // An offset look swings through the middle of the turn.
  look->SetLocalPosition({0.f, 0.f, 1.f});
  const Vector3 swung = look->DrawnPosition();
  EXPECT_NEAR(swung.x, std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(swung.z, std::sqrt(0.5f), 0.01f);
}

// The angle between two rotations, whichever sign their quaternions have.
float DegreesBetween(const host::Quaternion& a, const host::Quaternion& b) {
  return glm::degrees(2.f * std::acos(std::min(1.f, std::fabs(glm::dot(a, b)))));
}

// Yaw 170 to -170 degrees in one step: the two quaternions lie more than 90 degrees apart on
// the sphere, so a plain blend would swing the long way round through yaw 0. The body and a
// look in front of it turn the short way, through 180. The parameter: how much of a step the
// frame carries over.
class SmoothMotionTurn : public SmoothMotionTest, public testing::WithParamInterface<double> {};

TEST_P(SmoothMotionTurn, ATurnAcrossTheHalfTurnIsDrawnTheShortWay) {
  const double carried = GetParam();
  MakeRunner();
  runner->speed = 0.f;
  look->SetLocalPosition({0.f, 0.f, 1.f});
  body->SetRotation(host::EulerDegrees(0.f, 170.f, 0.f));
  Steps(1);
  const host::Quaternion from = body->Rotation();
  const host::Quaternion to = host::EulerDegrees(0.f, -170.f, 0.f);
  ASSERT_LT(glm::dot(from, to), 0.f) << "the case the blend has to flip";
  body->MoveRotation(to);
  runtime->RunFrame((1.0 + carried) * host::Runtime::kFixedStep);
  ASSERT_NEAR(DegreesBetween(body->Rotation(), to), 0.f, 0.05f) << "the simulation turned all the way";

  const float turned = 20.f * static_cast<float>(carried);  // the short way round
  const host::Quaternion drawn = body->DrawnRotation();
  EXPECT_NEAR(DegreesBetween(drawn, from), turned, 0.1f);
  EXPECT_NEAR(DegreesBetween(drawn, to), 20.f - turned, 0.1f);
  const float yaw = glm::radians(170.f + turned);
  const Vector3 swung = look->DrawnPosition();
  EXPECT_NEAR(swung.x, std::sin(yaw), 1e-3f);
  EXPECT_NEAR(swung.z, std::cos(yaw), 1e-3f);
  EXPECT_NEAR(DegreesBetween(look->DrawnRotation(), drawn), 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Carried, SmoothMotionTurn, testing::Values(0.25, 0.5, 0.75),
                         [](const testing::TestParamInfo<double>& info) {
                           return std::to_string(static_cast<int>(info.param * 100)) + "percent";
                         });

// Between frames, in frame code, or inside a physics step before the move: the body is drawn
// at its new place in the frame of the jump and never between the old place and the new one.
TEST_F(SmoothMotionTest, ATeleportIsDrawnAtTheNewPlaceInTheSameFrame) {
  MakeRunner();
  auto* hook = body->GetGameObject().AddComponent<OnUpdate>();
  for (int i = 0; i < 10; ++i) Frame(60);

  body->SetPosition({0.f, 0.f, 100.f});
  EXPECT_EQ(body->DrawnPosition(), Vector3(0.f, 0.f, 100.f)) << "by Rigidbody::SetPosition";
  EXPECT_EQ(look->DrawnPosition(), Vector3(0.f, 1.f, 100.f));
  float z = 100.f;
  for (int i = 0; i < 10; ++i) {
    Frame(60);
    EXPECT_GE(body->DrawnPosition().z, z) << "onwards from the new place, frame " << i;
    EXPECT_LE(body->DrawnPosition().z, z + 0.1f) << "frame " << i;
    z = body->DrawnPosition().z;
  }

  hook->fn = [&] { body->GetTransform().SetPosition({0.f, 0.f, -50.f}); };
  Frame(60);
  EXPECT_EQ(body->DrawnPosition(), Vector3(0.f, 0.f, -50.f)) << "by the transform in Update";
  Frame(60);
  EXPECT_GE(body->DrawnPosition().z, -50.f);
  EXPECT_LE(body->DrawnPosition().z, -50.f + 0.06f);

  // A parent that jumps takes the body with it at once.
  auto* parent = host::GameObject::Create("Parent");
  body->GetTransform().SetParent(&parent->GetTransform());
  Frame(60);
  parent->GetTransform().SetPosition({5.f, 0.f, 0.f});
  EXPECT_NEAR(look->DrawnPosition().x, 5.f, 1e-5f);
}

TEST_F(SmoothMotionTest, AVirtualCameraFollowsTheDrawnBodyAsEvenly) {
  MakeRunner();
  auto* cameraObject = host::GameObject::Create("Main Camera");
  cameraObject->AddComponent<host::Camera>();
  cameraObject->AddComponent<host::CameraBrain>()->defaultBlend = host::CameraBlendDefinition::Cut();
  auto* follower = host::GameObject::Create("Follow")->AddComponent<host::VirtualCamera>();
  follower->follow = &body->GetTransform();
  follower->followOffset = {0.f, 5.f, -7.f};
  follower->damping = Vector3(0.f);  // glued to the target: it shows the target's motion as it is
  auto* damped = host::GameObject::Create("Damped")->AddComponent<host::VirtualCamera>();
  damped->follow = &body->GetTransform();
  damped->followOffset = {0.f, 5.f, -7.f};
  damped->SetPriority(0);
  for (int i = 0; i < 6 * 60; ++i) Frame(60);  // the damped one catches up with the runner's pace

  Spread glued, eased;
  float gluedZ = follower->GetTransform().Position().z, easedZ = damped->GetTransform().Position().z;
  for (int i = 0; i < 120; ++i) {
    Frame(60);
    EXPECT_NEAR(follower->GetTransform().Position().z, body->DrawnPosition().z - 7.f, 1e-4f);
    glued.Add(follower->GetTransform().Position().z - gluedZ);
    eased.Add(damped->GetTransform().Position().z - easedZ);
    gluedZ = follower->GetTransform().Position().z;
    easedZ = damped->GetTransform().Position().z;
  }
  EXPECT_GT(glued.min, 0.f);
  EXPECT_LE(glued.max, 1.5f * glued.min) << glued.min << " .. " << glued.max;
  EXPECT_GT(eased.min, 0.f);
  EXPECT_LE(eased.max, 1.02f * eased.min) << eased.min << " .. " << eased.max;
}

}  // namespace
