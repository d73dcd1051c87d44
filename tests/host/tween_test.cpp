/*
 * Plays tweens and sequences through the host runtime in frames of chosen length and compares the
 * animated values with ones worked out by hand. The fixture makes one target object and sets a
 * linear default ease for each of its tests, so an expected value is mostly a plain fraction of
 * the elapsed time. Tests start tweens, let time pass with Frame, Run or RunFor, then read the
 * target, the handle's state and what the callbacks recorded. The callbacks write to locals of the
 * test, so those have to outlive the tweens that can still call them.
 */
#include "host/game_object.h"
#include "host/tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/host_fixture.h"

using namespace host;

namespace {

// Stand-ins for the UI pieces that will carry a colour and an anchored position.
class FakeImage final : public Component, public ColorCarrier {
 public:
  Color GetColor() const override { return m_color; }
  void SetColor(const Color& c) override { m_color = c; }
  // Public, so the table of cases can reset the colour and look at single channels directly.
  Color m_color{0.2f, 0.4f, 0.6f, 1.f};
};

class FakeRect final : public Component, public AnchoredPositionCarrier {
 public:
  Vector2 GetAnchoredPosition() const override { return m_pos; }
  void SetAnchoredPosition(Vector2 p) override { m_pos = p; }
  Vector2 m_pos{0.f, 0.f};
};

class TweenTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Set after the base set-up and before any tween exists, because a tween reads the default
    // when it is created.
    Tweens::SetDefaultEase(Ease::Linear);
    object = GameObject::Create("target");
  }
  // One frame of exactly dt seconds (the runtime caps frames at a third of a second).
  void Frame(double dt) { runtime->RunFrame(dt); }
  // Frames of at most 0.25 s adding up to seconds.
  void Run(double seconds) {
    // The small tolerance keeps a remainder left by the subtractions from adding one more, nearly
    // empty frame.
    while (seconds > 1e-9) {
      // A quarter of a second stays under the runtime's cap and is exact in binary, so
      // quarter-second runs add up without rounding. Run(0.75) is three such frames; Run(0.3) is
      // one of 0.25 s and one of 0.05 s.
      const double dt = std::min(seconds, 0.25);
      Frame(dt);
      seconds -= dt;
    }
  }
  // Unlike Run it does not shorten the last frame, so the time played is rounded up to whole
  // frames: 0.12 s at the default length plays 0.15 s.
  void RunFor(double seconds, double dt = 0.05) {
    for (double t = 0.0; t < seconds - 1e-9; t += dt) Frame(dt);
  }

 public:
  // Public because the table of cases reaches it through a TweenTest&, which protected access from
  // a derived test class would not allow.
  Transform& T() { return object->GetTransform(); }
  GameObject* object = nullptr;
};

void ExpectVec(const Vector3& actual, const Vector3& expected, const std::string& where, float tol = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tol) << where;
  EXPECT_NEAR(actual.y, expected.y, tol) << where;
  EXPECT_NEAR(actual.z, expected.z, tol) << where;
}

// Same rotation up to the sign of the quaternion.
void ExpectRotation(const Quaternion& actual, const Vector3& expectedEuler, const std::string& where) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, and q
  // and -q are the same rotation, hence the absolute value. The tolerance of 1e-4 lets through
  // about 1.6 degrees.
  const float dot = std::abs(glm::dot(glm::normalize(actual), EulerDegrees(expectedEuler)));
  EXPECT_NEAR(dot, 1.f, 1e-4f) << where << " euler " << ToEulerDegrees(actual).x << "," << ToEulerDegrees(actual).y
                               << "," << ToEulerDegrees(actual).z;
}

}  // namespace

TEST(TweenEase, EveryCurveLandsExactlyOnItsEnds) {
  // Walks the enum by number from zero up to InOutBounce; a curve added after that one is covered
  // only if this bound moves with it.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    // The ends are compared exactly, since a finished tween should stand on its target and not
    // beside it. Input below the range, and NaN, give the start value.
    EXPECT_EQ(EaseValue(ease, 0.f), 0.f) << e;
    EXPECT_EQ(EaseValue(ease, 1.f), 1.f) << e;
    EXPECT_EQ(EaseValue(ease, -3.f), 0.f) << e;
    EXPECT_EQ(EaseValue(ease, std::nanf("")), 0.f) << e;
  }
  // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, the mirror image of InQuad's 0.25.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.f);  // overshoots
}

// Values at chosen times for every kind, all with a linear ease over 1 s.
TEST_F(TweenTest, EveryKindAtChosenTimes) {
  // One row of the table: make starts the tweens, check compares the target with the value
  // expected at a time since then, and where names the row and time in a failure.
  struct Case {
    const char* name;
    std::function<void(TweenTest&)> make;
    std::function<void(TweenTest&, float time, const std::string& where)> check;
  };
  auto* parent = GameObject::Create("parent");
  parent->GetTransform().SetPosition({10.f, 0.f, 0.f});
  // With the parent at x = 10 and the local pose kept, world and local positions differ by ten, so
  // a tween working in the wrong space shows up at once.
  T().SetParent(&parent->GetTransform(), false);
  auto* image = object->AddComponent<FakeImage>();
  auto* rect = object->AddComponent<FakeRect>();
  float value = 2.f;

  const std::vector<Case> cases = {
      {"move world", [](TweenTest& f) { Tweens::Move(f.T(), {14.f, 2.f, 0.f}, 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         ExpectVec(f.T().Position(), {10.f + 4.f * t, 2.f * t, 0.f}, w);
       }},
      {"move local", [](TweenTest& f) { Tweens::LocalMove(f.T(), {0.f, 0.f, 4.f}, 1.f); },
       [](TweenTest& f, float t, const std::string& w) { ExpectVec(f.T().LocalPosition(), {0.f, 0.f, 4.f * t}, w); }},
      {"one axis each, world x with local y",
       [](TweenTest& f) {
         // Two tweens drive one transform at the same time, one in world and one in local space.
         // Each may write only its own axis, or it would undo what the other has just written.
         Tweens::MoveX(f.T(), 12.f, 1.f);
         Tweens::LocalMoveY(f.T(), -2.f, 1.f);
       },
       [](TweenTest& f, float t, const std::string& w) {
         ExpectVec(f.T().Position(), {10.f + 2.f * t, -2.f * t, 0.f}, w);
       }},
      {"rotate euler the short way",
       [](TweenTest& f) {
         f.T().SetEulerAngles({0.f, 0.f, 60.f});
         Tweens::Rotate(f.T(), {0.f, 0.f, -60.f}, 1.f);
       },
       [](TweenTest& f, float t, const std::string& w) {
         // From 60 to -60 degrees the short way is 120 degrees through zero: half way the object
         // is not turned at all. The long way would pass through 180.
         ExpectRotation(f.T().Rotation(), {0.f, 0.f, 60.f - 120.f * t}, w);
       }},
      {"rotate quaternion",
       [](TweenTest& f) { Tweens::LocalRotateQuaternion(f.T(), EulerDegrees(0.f, 90.f, 0.f), 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         ExpectRotation(f.T().LocalRotation(), {0.f, 90.f * t, 0.f}, w);
       }},
      {"local additive full turn",
       [](TweenTest& f) {
         f.T().SetLocalEulerAngles({0.f, 90.f, 0.f});
         Tweens::LocalRotate(f.T(), {360.f, 0.f, 0.f}, 1.f, RotateMode::LocalAxisAdd);
       },
       [](TweenTest& f, float t, const std::string& w) {
         // A full turn ends on the rotation it began with, so a blend between the two ends would
         // not move. The expected pose therefore grows the angle itself, and multiplying on the
         // right turns about the object's own x axis.
         const Quaternion expected = EulerDegrees(0.f, 90.f, 0.f) * glm::angleAxis(glm::radians(360.f * t), kRight);
         EXPECT_NEAR(std::abs(glm::dot(f.T().LocalRotation(), expected)), 1.f, 1e-4f) << w;
       }},
      {"scale vector", [](TweenTest& f) { Tweens::Scale(f.T(), Vector3{3.f, 1.f, 0.f}, 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         ExpectVec(f.T().LocalScale(), {1.f + 2.f * t, 1.f, 1.f - t}, w);
       }},
      {"scale uniform", [](TweenTest& f) { Tweens::Scale(f.T(), 2.f, 1.f); },
       [](TweenTest& f, float t, const std::string& w) { ExpectVec(f.T().LocalScale(), Vector3(1.f + t), w); }},
      {"scale one axis", [](TweenTest& f) { Tweens::ScaleY(f.T(), 0.f, 1.f); },
       [](TweenTest& f, float t, const std::string& w) { ExpectVec(f.T().LocalScale(), {1.f, 1.f - t, 1.f}, w); }},
      {"punch position, one swing, half elastic",
       [](TweenTest& f) { Tweens::PunchPosition(f.T(), {0.f, 2.f, 0.f}, 1.f, 1, 0.5f); },
       [](TweenTest& f, float t, const std::string& w) {
         // Out to 0.75 of the punch at a quarter, back beyond the start by half as much at three quarters.
         const float y = t == 0.25f ? 1.5f : (t == 0.75f ? -0.25f : 0.f);
         // Both peaks fit a punch that fades as 1 - t: outwards 2 * 0.75 = 1.5, and back 2 * 0.25
         // * 0.5 = 0.25, the last factor being the elasticity. At half time and at the end the
         // swing crosses the start.
         ExpectVec(f.T().LocalPosition(), {0.f, y, 0.f}, w);
       }},
      {"punch scale ends where it began",
       [](TweenTest& f) { Tweens::PunchScale(f.T(), Vector3(0.5f), 1.f, 10, 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         // With ten swings only the end is checked: the scale has to be back at exactly what it
         // was, or repeated punches would make the object grow or shrink.
         if (t == 1.f) ExpectVec(f.T().LocalScale(), Vector3(1.f), w);
       }},
      {"jump, one arc",
       [](TweenTest& f) { Tweens::LocalJump(f.T(), {4.f, 0.f, 0.f}, 2.f, 1, 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         // The arc is the parabola 4 * height * t * (1 - t), here with height 2: at half time it
         // reaches 8 * 0.25 = 2, and it is back at zero on landing.
         ExpectVec(f.T().LocalPosition(), {4.f * t, 8.f * t * (1.f - t), 0.f}, w);
       }},
      {"jump, two arcs in world space",
       [](TweenTest& f) { Tweens::Jump(f.T(), {10.f, 0.f, 8.f}, 1.f, 2, 1.f); },
       [](TweenTest& f, float t, const std::string& w) {
         // Each of the two arcs takes half a second, so the peaks lie at 0.25 and 0.75 and the
         // object touches down at 0.5. The sideways move runs on evenly through both.
         const float y = (t == 0.25f || t == 0.75f) ? 1.f : 0.f;
         ExpectVec(f.T().Position(), {10.f, y, 8.f * t}, w);
       }},
      {"fade keeps the colour", [image](TweenTest&) { Tweens::Fade(*image, 0.f, 1.f); },
       [image](TweenTest&, float t, const std::string& w) {
         EXPECT_NEAR(image->m_color.a, 1.f - t, 1e-4f) << w;
         // Green stands in for the channels a fade has to leave alone.
         EXPECT_FLOAT_EQ(image->m_color.g, 0.4f) << w;
       }},
      {"anchored position", [rect](TweenTest&) { Tweens::AnchoredPosition(*rect, Vector2{100.f, -50.f}, 1.f); },
       [rect](TweenTest&, float t, const std::string& w) {
         EXPECT_NEAR(rect->m_pos.x, 100.f * t, 1e-3f) << w;
         EXPECT_NEAR(rect->m_pos.y, -50.f * t, 1e-3f) << w;
       }},
      {"anchored x and y apart",
       [rect](TweenTest&) {
         Tweens::AnchoredPositionX(*rect, 40.f, 1.f);
         Tweens::AnchoredPositionY(*rect, 20.f, 0.5f).SetDelay(0.5f);
       },
       [rect](TweenTest&, float t, const std::string& w) {
         EXPECT_NEAR(rect->m_pos.x, 40.f * t, 1e-3f) << w;
         // Once the delay is over, y covers 20 units in half a second: at 0.75 s it is 40 * 0.25 =
         // 10. Both tweens write the same pair, so each has to keep the other's half.
         EXPECT_NEAR(rect->m_pos.y, t <= 0.5f ? 0.f : 40.f * (t - 0.5f), 1e-3f) << w;
       }},
      {"float getter and setter",
       [&value](TweenTest&) { Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 6.f, 1.f); },
       [&value](TweenTest&, float t, const std::string& w) { EXPECT_NEAR(value, 2.f + 4.f * t, 1e-4f) << w; }},
  };

  for (const Case& c : cases) {
    // The cases share one object and its components, so whatever a case may have changed is put
    // back first; tweens start from the values they find.
    T().SetLocalPosition(Vector3(0.f));
    T().SetLocalRotation(Identity());
    T().SetLocalScale(Vector3(1.f));
    image->m_color = {0.2f, 0.4f, 0.6f, 1.f};
    rect->m_pos = {0.f, 0.f};
    value = 2.f;
    c.make(*this);
    // The times are totals since make, reached by adding a quarter second per round, so the list
    // has to stay in order and evenly spaced.
    for (float t : {0.25f, 0.5f, 0.75f, 1.f}) {
      Run(0.25);
      c.check(*this, t, std::string(c.name) + " at " + std::to_string(t));
    }
    // A tween left over would go on writing into the next case's values.
    EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
  }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsToStart) {
  T().SetLocalPosition({1.f, 2.f, 3.f});
  Tweens::ShakePosition(T(), 1.f, 0.5f, 10, 90.f, false, true);
  float largest = 0.f;
  // Nineteen frames of 0.05 s reach 0.95 s, so the samples all lie inside the shake; the next
  // frame ends it.
  for (int i = 0; i < 19; ++i) {
    Run(0.05);
    const float offset = glm::length(T().LocalPosition() - Vector3{1.f, 2.f, 3.f});
    // The strength limits each axis by itself, so the offset can be as long as the diagonal of a
    // cube with that side: 0.5 * sqrt(3), about 0.87.
    EXPECT_LE(offset, 0.5f * std::sqrt(3.f) + 1e-4f);
    largest = std::max(largest, offset);
  }
  // Without this a shake that did not move the object at all would pass.
  EXPECT_GT(largest, 0.05f);
  Run(0.05);
  ExpectVec(T().LocalPosition(), {1.f, 2.f, 3.f}, "end");

  // No randomness: every step goes straight back the other way along one line.
  T().SetLocalScale(Vector3(1.f));
  Tweens::ShakeScale(T(), 1.f, Vector3(0.2f), 4, 0.f, false);
  std::vector<Vector3> offsets;
  for (int i = 0; i < 4; ++i) {
    Run(0.25);
    offsets.push_back(T().LocalScale() - Vector3(1.f));
  }
  // The samples fall on the ends of the four steps of 0.25 s. The product equals minus the squared
  // length of the first offset when the second goes just as far the opposite way.
  EXPECT_NEAR(glm::dot(offsets[0], offsets[1]), -glm::dot(offsets[0], offsets[0]), 1e-4f);
  ExpectVec(offsets[3], Vector3(0.f), "shake scale end");

  // Vibrato 0 still nudges once and comes back; snapping keeps whole numbers.
  T().SetLocalPosition(Vector3(0.f));
  Tweens::ShakePosition(T(), 0.2f, 3.f, 0, 0.f, true, false);
  Run(0.1);
  const Vector3 p = T().LocalPosition();
  // A position that equals its own rounding has only whole coordinates.
  EXPECT_EQ(p, glm::round(p));
  Run(0.1);
  ExpectVec(T().LocalPosition(), Vector3(0.f), "vibrato 0 end");
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndConfigurable) {
  Tweens::SetDefaultEase(Ease::OutQuad);
  EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
  Tweens::LocalMoveX(T(), 1.f, 1.f);
  Run(0.25);
  // OutQuad a quarter of the way is 1 - 0.75 * 0.75 = 0.4375, well apart from the linear 0.25.
  EXPECT_NEAR(T().LocalPosition().x, EaseValue(Ease::OutQuad, 0.25f), 1e-4f);
  Tweens::SetDefaultEase(Ease::InCubic);
  Tweens::ScaleX(T(), 2.f, 1.f);  // reads the default when created
  Tweens::SetDefaultEase(Ease::Linear);
  Run(0.5);
  // InCubic at one half is 0.125, so the scale is 1.125 although the default has been linear again
  // since before the first frame of this tween.
  EXPECT_NEAR(T().LocalScale().x, 1.f + EaseValue(Ease::InCubic, 0.5f), 1e-4f);
  Tweens::LocalMoveZ(T(), 1.f, 1.f).SetEase(Ease::OutBounce);
  Run(0.3);
  EXPECT_NEAR(T().LocalPosition().z, EaseValue(Ease::OutBounce, 0.3f), 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
  int completes = 0, kills = 0;
  Tweens::LocalMoveX(T(), 2.f, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completes; }).OnKill([&] {
    ++kills;
  });
  // The values at each half second: up to 2 in the first loop, back down to 0 in the second.
  const float yoyo[] = {1.f, 2.f, 1.f, 0.f};
  for (float expected : yoyo) {
    Run(0.5);
    EXPECT_NEAR(T().LocalPosition().x, expected, 1e-4f);
  }
  // Completion belongs to the tween with all its loops, not to a single loop, and a tween that
  // ends by itself also reports its kill.
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);

  Tweens::LocalMoveY(T(), 2.f, 1.f).SetLoops(3, LoopType::Restart).OnComplete([&] { ++completes; });
  Run(0.25);
  EXPECT_NEAR(T().LocalPosition().y, 0.5f, 1e-4f);
  // Run cuts each third into 0.25 s and 0.0833 s, so the loop's end at 1.0 s falls inside the
  // frame from 0.9167 s to 1.1667 s. What is left of that frame has to go into the next loop.
  Run(1.0 / 3.0);
  Run(1.0 / 3.0);
  Run(1.0 / 3.0);  // 1.25 s: a quarter into the second loop, from the start again
  EXPECT_NEAR(T().LocalPosition().y, 0.5f, 1e-3f);
  RunFor(2.0);
  EXPECT_NEAR(T().LocalPosition().y, 2.f, 1e-4f);
  EXPECT_EQ(completes, 2);

  // Endless back and forth: still going after many loops, and a long frame lands right.
  Tween endless = Tweens::ScaleX(T(), 3.f, 0.4f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  RunFor(10.1);  // 25 loops and a quarter of the 26th, which runs backwards
  EXPECT_TRUE(endless.IsActive());
  // In a loop that runs backwards a quarter of the time leaves three quarters of the way: 1 + 2 *
  // 0.75 = 2.5.
  EXPECT_NEAR(T().LocalScale().x, 1.f + 2.f * 0.75f, 1e-3f);
  // An endless tween does not complete, however many loops it has played; only the two earlier
  // tweens have counted.
  EXPECT_EQ(completes, 2);
  endless.Kill();
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEnds) {
  bool done = false;
  Tweens::LocalMoveX(T(), 10.f, 1.f).SetDelay(0.5f).OnComplete([&] { done = true; });
  Run(0.25);
  EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.f);
  T().SetLocalPosition({6.f, 0.f, 0.f});  // moved while the tween waits
  Run(0.25);
  Run(0.5);
  // Half way from 6 to 10. A start read when the tween was made would give 5 instead.
  EXPECT_NEAR(T().LocalPosition().x, 8.f, 1e-4f);
  Run(0.5);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceWithJoinsIntervalsAndCallbacks) {
  std::vector<std::string> log;
  auto* other = GameObject::Create("other");
  Sequence s = Tweens::NewSequence();
  // In seconds: the first x move runs from 0 to 1 and the joined scale from 0 to 0.5; the interval
  // lasts until 1.5, where the callback stands; the second x move runs from 1.5 to 2.5. The two
  // inserted items sit at fixed times, the callback at 0.25 and the y move from 0.5 to 1, and do
  // not lengthen the sequence.
  s.Append(Tweens::LocalMoveX(T(), 1.f, 1.f).OnComplete([&] { log.push_back("move1 done"); }))
      .Join(Tweens::Scale(other->GetTransform(), 2.f, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("after interval"); })
      .Append(Tweens::LocalMoveX(T(), 3.f, 1.f))
      .InsertCallback(0.25f, [&] { log.push_back("inserted"); })
      .Insert(0.5f, Tweens::LocalMoveY(T(), 1.f, 0.5f));
  s.OnComplete([&] { log.push_back("sequence done"); }).OnKill([&] { log.push_back("sequence killed"); });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the nested tweens are driven by the sequence

  Run(0.25);
  EXPECT_NEAR(T().LocalPosition().x, 0.25f, 1e-4f);
  EXPECT_NEAR(other->GetTransform().LocalScale().x, 1.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
  Run(0.5);  // 0.75
  EXPECT_NEAR(T().LocalPosition().y, 0.5f, 1e-4f);
  EXPECT_NEAR(other->GetTransform().LocalScale().x, 2.f, 1e-4f);
  Run(0.75);  // 1.5: the interval is over
  EXPECT_NEAR(T().LocalPosition().x, 1.f, 1e-4f);
  // Time stands exactly on the callback's place at 1.5 s, which already counts as reached.
  EXPECT_EQ(log, (std::vector<std::string>{"inserted", "move1 done", "after interval"}));
  Run(0.5);  // 2.0: the second move started from where the first ended
  EXPECT_NEAR(T().LocalPosition().x, 2.f, 1e-4f);
  Run(0.5);
  EXPECT_NEAR(T().LocalPosition().x, 3.f, 1e-4f);
  // The kill callback comes last, after the completion callback.
  EXPECT_EQ(log.back(), "sequence killed");
  EXPECT_EQ(log[log.size() - 2], "sequence done");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceJumpedOverInOneFrameRunsEverythingInOrder) {
  std::vector<int> order;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(T(), 1.f, 0.1f))
      .AppendCallback([&] { order.push_back(1); })
      .Append(Tweens::LocalMoveX(T(), 5.f, 0.1f))
      .AppendCallback([&] { order.push_back(2); })
      .Append(Tweens::Scale(T(), 3.f, 0.1f));
  // The frame is as long as the three tweens together and still below the runtime's cap, so one
  // update has to play every item. The second move must find x at 1, where the first one left it.
  Frame(0.3);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_NEAR(T().LocalPosition().x, 5.f, 1e-4f);
  EXPECT_NEAR(T().LocalScale().x, 3.f, 1e-4f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(T(), 1.f, 0.5f)).Append(Tweens::LocalMoveX(T(), 3.f, 0.5f)).AppendCallback([&] {
    ++calls;
  });
  s.SetLoops(2, LoopType::Restart);
  Run(0.75);
  EXPECT_NEAR(T().LocalPosition().x, 2.f, 1e-4f);
  // The first loop left x at 3. Starting again has to bring back the 0 the first move began from,
  // so 0.25 s into its 0.5 s the value is 0.5.
  Run(0.5);  // 0.25 into the second loop: back from the start
  EXPECT_NEAR(T().LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(calls, 1);
  Run(0.75);
  EXPECT_NEAR(T().LocalPosition().x, 3.f, 1e-4f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(s.IsActive());

  T().SetLocalPosition(Vector3(0.f));
  Sequence y = Tweens::NewSequence();
  y.Append(Tweens::LocalMoveX(T(), 1.f, 0.5f)).Append(Tweens::LocalMoveY(T(), 1.f, 0.5f));
  y.SetLoops(-1, LoopType::Yoyo);
  Run(0.25);
  ExpectVec(T().LocalPosition(), {0.5f, 0.f, 0.f}, "yoyo forward");
  Run(1.0);  // 1.25: on the way back, a quarter into the second tween's return
  // On the way back, 0.25 s into the loop is the place that was passed at 0.75 s going forward:
  // the x move finished and the y move half done.
  ExpectVec(T().LocalPosition(), {1.f, 0.5f, 0.f}, "yoyo back");
  Run(1.0);  // 2.25: forward again
  ExpectVec(T().LocalPosition(), {0.5f, 0.f, 0.f}, "yoyo forward again");
  Run(0.5);  // 2.75
  ExpectVec(T().LocalPosition(), {1.f, 0.5f, 0.f}, "yoyo second tween");
  EXPECT_TRUE(y.IsActive());
  y.Kill();
}

TEST_F(TweenTest, KillVersusComplete) {
  struct Counts {
    int complete = 0, kill = 0;
  };
  // a counts for the tween that is simply killed, b for the one that is killed with completion.
  Counts a, b;
  Tween killed = Tweens::LocalMoveX(T(), 4.f, 1.f).OnComplete([&] { ++a.complete; }).OnKill([&] { ++a.kill; });
  auto* other = GameObject::Create("other");
  Tween completed =
      Tweens::LocalMoveX(other->GetTransform(), 4.f, 1.f).OnComplete([&] { ++b.complete; }).OnKill([&] { ++b.kill; });
  Run(0.25);
  // A plain kill leaves the value where the last frame put it and reports only the kill. With true
  // the tween first jumps to its end and reports both.
  killed.Kill();
  completed.Kill(true);
  EXPECT_NEAR(T().LocalPosition().x, 1.f, 1e-4f);  // stays where it was
  EXPECT_NEAR(other->GetTransform().LocalPosition().x, 4.f, 1e-4f);
  EXPECT_EQ(a.complete, 0);
  EXPECT_EQ(a.kill, 1);
  EXPECT_EQ(b.complete, 1);
  EXPECT_EQ(b.kill, 1);
  // Ended handles do nothing, also once their slots are reused by new tweens.
  Run(0.25);
  Tween fresh = Tweens::LocalMoveY(T(), 1.f, 1.f);
  Tween fresh2 = Tweens::LocalMoveY(T(), 1.f, 1.f);
  killed.Kill(true);
  completed.Complete();
  completed.Kill();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh2.IsActive());
  // One kill from a and a completion and a kill from b: the calls on ended handles added nothing.
  EXPECT_EQ(a.kill + b.kill + a.complete + b.complete, 3);
  fresh2.Kill();
  EXPECT_NEAR(T().LocalPosition().x, 1.f, 1e-4f);
  fresh.Kill();

  // By target: only that target's tweens, and a sequence takes its first tween's target.
  Tweens::LocalMoveZ(T(), 2.f, 1.f);
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Scale(T(), 2.f, 1.f));
  Tween untouched = Tweens::LocalMoveZ(other->GetTransform(), 2.f, 1.f);
  Run(0.5);
  // Two, because the sequence counts as one together with the tween inside it, next to the move in
  // z.
  EXPECT_EQ(Tweens::CompleteTweensOf(T()), 2);
  EXPECT_NEAR(T().LocalPosition().z, 2.f, 1e-4f);
  EXPECT_NEAR(T().LocalScale().x, 2.f, 1e-4f);
  EXPECT_TRUE(untouched.IsActive());
  EXPECT_EQ(Tweens::KillTweensOf(other->GetTransform()), 1);
  // Stopped half way after 0.5 s, since killing by target does not complete.
  EXPECT_NEAR(other->GetTransform().LocalPosition().z, 1.f, 1e-4f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletingFromInsideCompletionCompletesNothingTwice) {
  int first = 0, second = 0, done = 0, killed = 0;
  // The callbacks use this handle by reference, so it has to stay in scope as long as the sequence
  // can run.
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::LocalMoveX(T(), 1.f, 1.f))
      .AppendCallback([&] {
        ++first;
        s.Complete();  // re-entered while the completion runs
      })
      .Append(Tweens::LocalMoveX(T(), 2.f, 1.f))
      .AppendCallback([&] { ++second; });
  // Ends the sequence again from inside its own completion, in both possible ways; neither may
  // start a second round of callbacks.
  s.OnComplete([&] {
     ++done;
     s.Complete();
     s.Kill(true);
   }).OnKill([&] { ++killed; });
  Run(0.25);
  // Called a quarter second in, so both moves and both callbacks are still ahead and have to be
  // run through by this one call.
  s.Complete();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_NEAR(T().LocalPosition().x, 2.f, 1e-4f);
  // More than the sequence's two seconds go by, so anything still waiting to fire would have done
  // so and raised the sum above four.
  RunFor(3.0);
  EXPECT_EQ(first + second + done + killed, 4);

  // A callback met in normal play that completes its own sequence: the rest runs once.
  first = second = done = 0;
  T().SetLocalPosition(Vector3(0.f));
  Sequence t = Tweens::NewSequence();
  t.Append(Tweens::LocalMoveX(T(), 1.f, 0.5f))
      .AppendCallback([&] {
        ++first;
        // The call comes while a frame is playing the sequence. It finishes the remaining items
        // itself, and the interrupted update must not play them again once it returns.
        t.Complete();
      })
      .Append(Tweens::LocalMoveX(T(), 5.f, 1.f))
      .AppendCallback([&] { ++second; })
      .OnComplete([&] { ++done; });
  Run(0.75);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(done, 1);
  // Only 0.75 s of 1.5 s have gone by, so the final value can come only from the completion made
  // in the callback.
  EXPECT_NEAR(T().LocalPosition().x, 5.f, 1e-4f);
  RunFor(2.0);
  EXPECT_EQ(first + second + done, 3);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsSilently) {
  int callbacks = 0;
  Tween t = Tweens::LocalMoveX(T(), 4.f, 1.f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  Run(0.25);
  DestroyImmediate(object);
  Run(0.25);
  EXPECT_FALSE(t.IsActive());
  t.Complete();
  // Settings on an ended handle have no effect and can still be chained.
  t.SetLoops(3).SetEase(Ease::InBack);
  RunFor(1.0);
  // Losing the target is neither a completion nor a kill as far as the callbacks go: they might
  // use what has just been destroyed.
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  // Inside a sequence the lost tween is skipped and the rest plays on.
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* image = b->AddComponent<FakeImage>();
  bool reached = false;
  Sequence s = Tweens::NewSequence();
  s.SetTarget(nullptr);
  s.Append(Tweens::LocalMoveX(a->GetTransform(), 1.f, 0.5f))
      .Join(Tweens::Fade(*image, 0.f, 0.5f))
      .AppendCallback([&] { reached = true; })
      .Append(Tweens::LocalMoveX(b->GetTransform(), 2.f, 0.5f));
  Run(0.25);
  // The object carries the fade that is running and the move that is still to come, so the
  // sequence loses one tween in the middle and one before its start.
  Destroy(b);  // deferred to the end of the frame
  RunFor(1.0);
  EXPECT_TRUE(reached);
  EXPECT_NEAR(a->GetTransform().LocalPosition().x, 1.f, 1e-4f);
  // The last item has no target left, yet its time passes and the sequence comes to its end.
  EXPECT_FALSE(s.IsActive());

  // A sequence whose target is destroyed ends silently too.
  auto* c = GameObject::Create("c");
  int seqCallbacks = 0;
  Sequence owned = Tweens::NewSequence();
  // The first tween added makes c the target of the whole sequence, so destroying c ends all of
  // it, the callback item and the kill callback included.
  owned.Append(Tweens::Scale(c->GetTransform(), 2.f, 1.f)).AppendCallback([&] { ++seqCallbacks; });
  owned.OnKill([&] { ++seqCallbacks; });
  Run(0.25);
  DestroyImmediate(c);
  RunFor(1.0);
  EXPECT_EQ(seqCallbacks, 0);
  EXPECT_FALSE(owned.IsActive());
}

TEST_F(TweenTest, KeepsRunningOnInactiveObjects) {
  Tweens::LocalMoveX(T(), 1.f, 1.f);
  Run(0.25);
  object->SetActive(false);
  Run(0.5);
  // The 0.5 s spent inactive count in full: 0.25 + 0.5 of a one-second move.
  EXPECT_NEAR(T().LocalPosition().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
  Time::SetTimeScale(0.5f);
  Tweens::LocalMoveX(T(), 1.f, 1.f);
  Tweens::LocalMoveY(T(), 1.f, 1.f).SetUnscaledTime();
  Run(0.25);
  // At half speed 0.25 s of frame time is 0.125 s for the scaled tween, while the unscaled one
  // gets the whole quarter.
  EXPECT_NEAR(T().LocalPosition().x, 0.125f, 1e-4f);
  EXPECT_NEAR(T().LocalPosition().y, 0.25f, 1e-4f);
  Time::SetTimeScale(0.f);
  // With the scale at zero only the unscaled tween moves on.
  Run(0.25);
  EXPECT_NEAR(T().LocalPosition().x, 0.125f, 1e-4f);
  EXPECT_NEAR(T().LocalPosition().y, 0.5f, 1e-4f);
  Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, SequenceRefusesLateOrInvalidItems) {
  Sequence s = Tweens::NewSequence();
  Tween playing = Tweens::LocalMoveX(T(), 1.f, 1.f);
  s.Append(Tweens::Scale(T(), 2.f, 1.f));
  Run(0.25);
  s.Append(Tweens::LocalMoveY(T(), 1.f, 1.f));  // the sequence has started
  Sequence other = Tweens::NewSequence();
  other.Append(playing);                  // already playing on its own
  other.Append(s);                        // started
  other.Append(other);                    // itself
  // The refused items left both lengths as they were: one second from the scale, and nothing for
  // the sequence that took no item.
  EXPECT_FLOAT_EQ(s.Duration(), 1.f);
  EXPECT_FLOAT_EQ(other.Duration(), 0.f);
  // The refused y move began at 0.25 s and needs a full second, so it ends with the last of these
  // frames.
  RunFor(1.0);
  EXPECT_NEAR(T().LocalPosition().x, 1.f, 1e-4f);
  EXPECT_NEAR(T().LocalPosition().y, 1.f, 1e-4f);  // the refused tween ran on its own
  // The sequence that stayed empty does not linger as active either.
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  Tween second;
  // Starts a tween and then clears everything while the runtime is still in the middle of updating
  // tweens, so both have to work during that walk.
  Tweens::LocalMoveX(T(), 1.f, 0.5f).OnComplete([&] {
    second = Tweens::LocalMoveY(T(), 1.f, 0.5f);
    Tweens::KillAll();
  });
  Run(0.5);
  EXPECT_FALSE(second.IsActive());  // KillAll reached the tween made just before it
  Tween third;
  Tweens::LocalMoveX(T(), 2.f, 0.5f).OnComplete([&] { third = Tweens::LocalMoveZ(T(), 1.f, 0.5f); });
  Run(0.5);
  EXPECT_TRUE(third.IsActive());
  // A tween made in a callback gets no share of the frame that made it, so its start value stands
  // for the rest of that frame.
  EXPECT_FLOAT_EQ(T().LocalPosition().z, 0.f);  // starts with the next frame
  Run(0.25);
  EXPECT_NEAR(T().LocalPosition().z, 0.5f, 1e-4f);
}

TEST_F(TweenTest, SequenceInsideSequence) {
  std::vector<int> order;
  Sequence inner = Tweens::NewSequence();
  // Callbacks take no time, so the inner sequence lasts 0.5 + 0.5 = 1 s, and behind the interval
  // the outer one lasts 1.25 s.
  inner.Append(Tweens::LocalMoveX(T(), 1.f, 0.5f)).AppendCallback([&] { order.push_back(1); });
  inner.Append(Tweens::LocalMoveX(T(), 2.f, 0.5f));
  Sequence outer = Tweens::NewSequence();
  outer.AppendInterval(0.25f).Append(inner).AppendCallback([&] { order.push_back(2); });
  EXPECT_FLOAT_EQ(outer.Duration(), 1.25f);
  Run(0.5);
  // The outer time of 0.5 s is 0.25 s on the inner clock, half way through the first move.
  EXPECT_NEAR(T().LocalPosition().x, 0.5f, 1e-4f);
  Run(0.5);
  // At 1.0 s the inner clock stands at 0.75 s: past its callback and half way from 1 to 2.
  EXPECT_NEAR(T().LocalPosition().x, 1.5f, 1e-4f);
  EXPECT_EQ(order, (std::vector<int>{1}));
  Run(0.25);
  EXPECT_NEAR(T().LocalPosition().x, 2.f, 1e-4f);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  // The inner handle ends together with the sequence that drives it.
  EXPECT_FALSE(inner.IsActive());
}
