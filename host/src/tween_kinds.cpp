// What each kind of tween writes: moves, rotations, scales, punches, shakes, jumps, fades,
// anchored positions and plain floats.
#include "tween_internal.h"

#include "host/game_object.h"
#include "host/random.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The drivers snap the finished sum,
// start included, so a snapped punch that began at 0.4 ends at 0, not at 0.4.
Vector3 Snap(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// Degrees in (-180, 180].
float WrapDegrees(float d) {
  // fmod keeps the sign and leaves a value strictly between -360 and 360, so a single correction
  // is enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180.
  d = std::fmod(d, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Selects the transform property a driver works on. A new value needs a case in both Read and
// Write, since a driver captures through one and applies through the other.
enum class Channel { Position, LocalPosition, LocalScale };

Vector3 Read(const Transform& t, Channel c) {
  switch (c) {
    case Channel::Position: return t.Position();
    case Channel::LocalPosition: return t.LocalPosition();
    case Channel::LocalScale: return t.LocalScale();
  }
  // Reached only by a value outside the enum.
  return {};
}

void Write(Transform& t, Channel c, const Vector3& v) {
  switch (c) {
    case Channel::Position: t.SetPosition(v); break;
    case Channel::LocalPosition: t.SetLocalPosition(v); break;
    case Channel::LocalScale: t.SetLocalScale(v); break;
  }
}

// Base of the drivers that write to a transform. Only Alive tests the reference; Capture and Apply
// in the derived classes dereference it unchecked, so the caller has to ask Alive first.
class TransformDriver : public TweenDriver {
 public:
  explicit TransformDriver(Transform& t) : m_target(&t) {}
  bool Alive() const override { return static_cast<bool>(m_target); }

 protected:
  Ref<Transform> m_target;
};

// A vector from start to end, or one axis of it (the other axes are read each frame).
class VectorDriver final : public TransformDriver {
 public:
  VectorDriver(Transform& t, Channel channel, const Vector3& end, int axis)
      : TransformDriver(t), m_channel(channel), m_end(end), m_axis(axis) {}
  // The start is read here and not in the constructor, so anything that moves the target between
  // creation and Capture is taken into account.
  void Capture() override { m_start = Read(*m_target, m_channel); }
  void Apply(float eased, float) override {
    // Not clamped, so an overshooting ease really passes the end: from 0 to 10 at eased 1.1 gives
    // 11.
    const Vector3 value = m_start + (m_end - m_start) * eased;
    if (m_axis < 0) {
      Write(*m_target, m_channel, value);
      return;
    }
    // Reading the current value again lets tweens on different axes run together. Writing the
    // whole of `value` would pull the other two axes towards the zeros that Axis puts in m_end.
    Vector3 now = Read(*m_target, m_channel);
    now[m_axis] = value[m_axis];
    Write(*m_target, m_channel, now);
  }

 private:
  Channel m_channel;
  Vector3 m_start{0.f};
  Vector3 m_end;
  // -1 writes the whole vector; 0, 1 or 2 picks x, y or z.
  int m_axis;
};

// Two readings of m_end: with LocalAxisAdd it is a turn added to the start rotation, with any
// other mode it is the Euler angles to arrive at.
class EulerDriver final : public TransformDriver {
 public:
  EulerDriver(Transform& t, bool local, const Vector3& end, RotateMode mode)
      : TransformDriver(t), m_local(local), m_end(end), m_mode(mode) {}
  void Capture() override {
    m_startRotation = m_local ? m_target->LocalRotation() : m_target->Rotation();
    m_startEuler = ToEulerDegrees(m_startRotation);
    // Each axis takes the short way round: from 350 to 10 the difference of -340 wraps to 20, so
    // the angle runs from 350 to 370. A difference of a full 360 wraps to 0 and that axis stays
    // still. LocalAxisAdd doesn't use these deltas.
    for (int i = 0; i < 3; ++i) m_delta[i] = WrapDegrees(m_end[i] - m_startEuler[i]);
  }
  void Apply(float eased, float) override {
    // Multiplying on the right turns about the target's own axes as they stood at Capture. The
    // angles are scaled before the quaternion is built, so turns beyond 180 degrees survive: 720
    // at eased 0.5 is one full turn. Both branches work from the captured start, so no error
    // builds up from frame to frame.
    const Quaternion q = m_mode == RotateMode::LocalAxisAdd ? m_startRotation * EulerDegrees(m_end * eased)
                                                            : EulerDegrees(m_startEuler + m_delta * eased);
    if (m_local)
      m_target->SetLocalRotation(q);
    else
      m_target->SetRotation(q);
  }

 private:
  bool m_local;
  Vector3 m_end;
  RotateMode m_mode;
  Quaternion m_startRotation = Identity();
  Vector3 m_startEuler{0.f};
  Vector3 m_delta{0.f};
};

class QuaternionDriver final : public TransformDriver {
 public:
  // slerp expects unit quaternions, and the end is also written out directly, so it is normalized
  // once here.
  QuaternionDriver(Transform& t, bool local, const Quaternion& end)
      : TransformDriver(t), m_local(local), m_end(glm::normalize(end)) {}
  void Capture() override { m_start = m_local ? m_target->LocalRotation() : m_target->Rotation(); }
  void Apply(float eased, float) override {
    // glm's slerp takes the shorter arc and may flip the end's sign to do so; at exactly 1 the
    // stored end is written instead, free of that and of rounding.
    const Quaternion q = eased == 1.f ? m_end : glm::slerp(m_start, m_end, eased);
    if (m_local)
      m_target->SetLocalRotation(q);
    else
      m_target->SetRotation(q);
  }

 private:
  bool m_local;
  Quaternion m_start = Identity();
  Quaternion m_end;
};

// Swings: sin over `swings` whole periods, shrinking linearly to nothing; the swings back
// past the start are scaled by the elasticity.
class PunchDriver final : public TransformDriver {
 public:
  PunchDriver(Transform& t, Channel channel, const Vector3& punch, float duration, int vibrato, float elasticity,
              bool snapping)
      : TransformDriver(t),
        m_channel(channel),
        m_punch(punch),
        m_elasticity(std::isfinite(elasticity) ? std::clamp(elasticity, 0.f, 1.f) : 1.f),
        m_snapping(snapping) {
    // `vibrato` counts swings per second: 10 over 0.25 seconds is 2.5, rounded to 3. A whole
    // number makes the sine finish a full period as the tween ends.
    const float swings = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f));
    // At least one swing, even for a vibrato or duration of 0; a non-finite duration also gives
    // one.
    m_swings = std::isfinite(swings) ? std::clamp(swings, 1.f, 1000.f) : 1.f;
  }
  void Capture() override { m_start = Read(*m_target, m_channel); }
  void Apply(float eased, float) override {
    // Clamped because the 1 - t factor would grow above 1 or turn negative if the ease left 0..1.
    const float t = Clamp01(eased);
    float wave = std::sin(2.f * glm::pi<float>() * m_swings * t);
    // An elasticity of 0 removes the backward half of each swing. With one swing and elasticity
    // 0.5, t = 0.25 gives +0.75 of the punch and t = 0.75 gives -0.125.
    if (wave < 0.f) wave *= m_elasticity;
    // The end writes the captured start itself, so the target returns there even when the punch
    // isn't finite.
    Vector3 value = t >= 1.f ? m_start : m_start + m_punch * (wave * (1.f - t));
    if (m_snapping) value = Snap(value);
    Write(*m_target, m_channel, value);
  }

 private:
  Channel m_channel;
  Vector3 m_punch;
  float m_elasticity;
  bool m_snapping;
  float m_swings = 1.f;
  Vector3 m_start{0.f};
};

// Equal steps between random offsets, the last one back at the start.
class ShakeDriver final : public TransformDriver {
 public:
  // The random path is drawn once, here, and Apply only reads it. Applying the same progress twice
  // gives the same offset, and a repeated loop replays the same shake.
  ShakeDriver(Transform& t, Channel channel, float duration, const Vector3& strength, int vibrato, float randomness,
              bool snapping, bool fadeOut)
      : TransformDriver(t), m_channel(channel), m_snapping(snapping) {
    const float steps = std::floor(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.f));
    // The minimum of 2 leaves one random point plus the return to the start, and keeps count - 1
    // from being zero in the fade below.
    const int count = std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 2.f, 1000.f)) : 2;
    const float spread = std::isfinite(randomness) ? std::clamp(randomness, 0.f, 180.f) : 90.f;
    // One non-finite component switches off the shake on all axes.
    const Vector3 size = std::isfinite(strength.x) && std::isfinite(strength.y) && std::isfinite(strength.z) ? strength : Vector3(0.f);
    Vector3 dir = RandomDirection();
    m_points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
      if (i > 0) {
        // Roughly back the other way, turned by up to `spread` degrees about a random side axis.
        Vector3 side = glm::cross(dir, RandomDirection());
        // Nearly parallel directions give a cross product close to zero, which can't be
        // normalized. Crossing with up, or with right when `dir` is itself nearly vertical, always
        // leaves a usable axis.
        if (glm::length(side) < 1e-4f) side = glm::cross(dir, std::abs(dir.y) < 0.9f ? kUp : kRight);
        const float angle = glm::radians(Random::Range(-spread, spread));
        dir = glm::angleAxis(angle, glm::normalize(side)) * -dir;
      }
      // With a count of 5 the four random points get 1, 0.75, 0.5 and 0.25 of the strength, and
      // the closing zero point completes the line.
      const float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
      // `dir` has unit length and is scaled per axis, so a strength of (1, 0, 0) shakes x alone,
      // by at most 1.
      m_points.push_back(dir * size * fade);
    }
    m_points.push_back(Vector3(0.f));
  }
  void Capture() override { m_start = Read(*m_target, m_channel); }
  void Apply(float eased, float) override {
    const float t = Clamp01(eased);
    // With 4 points, t = 0.6 gives 2.4: step 2, 0.4 of the way from point 1 to point 2.
    const float scaled = t * static_cast<float>(m_points.size());
    // At t = 1 the product equals the number of points, one past the last index.
    const std::size_t step = std::min(static_cast<std::size_t>(scaled), m_points.size() - 1);
    const Vector3 from = step == 0 ? Vector3(0.f) : m_points[step - 1];
    const Vector3 offset = t >= 1.f ? Vector3(0.f) : glm::mix(from, m_points[step], scaled - static_cast<float>(step));
    Vector3 value = m_start + offset;
    if (m_snapping) value = Snap(value);
    Write(*m_target, m_channel, value);
  }

 private:
  static Vector3 RandomDirection() {
    const Vector3 v = Random::InsideUnitSphere();
    const float len = glm::length(v);
    // Too short a vector has no dependable direction and can't be divided by its length, so a
    // fixed one stands in.
    return len > 1e-4f ? v / len : kRight;
  }
  Channel m_channel;
  bool m_snapping;
  std::vector<Vector3> m_points;
  Vector3 m_start{0.f};
};

// A straight move from start to end with one parabola per jump added to y.
class JumpDriver final : public TransformDriver {
 public:
  JumpDriver(Transform& t, bool local, const Vector3& end, float power, int jumps, bool snapping)
      : TransformDriver(t),
        m_channel(local ? Channel::LocalPosition : Channel::Position),
        m_end(end),
        m_power(std::isfinite(power) ? power : 0.f),
        m_jumps(static_cast<float>(std::clamp(jumps, 1, 1000))),
        m_snapping(snapping) {}
  void Capture() override { m_start = Read(*m_target, m_channel); }
  void Apply(float eased, float) override {
    // The line follows the raw ease and may overshoot, while the arc below uses the clamped
    // progress.
    Vector3 value = m_start + (m_end - m_start) * eased;
    const float t = Clamp01(eased);
    if (t < 1.f) {
      const float u = t * m_jumps - std::floor(t * m_jumps);  // progress within the current jump
      // 4u(1 - u) is 0 at both ends of a jump and 1 in its middle. With 2 jumps, t = 0.25 gives u
      // = 0.5, the full power above the line.
      value.y += m_power * 4.f * u * (1.f - u);
    }
    if (m_snapping) value = Snap(value);
    Write(*m_target, m_channel, value);
  }

 private:
  Channel m_channel;
  Vector3 m_end;
  float m_power;
  float m_jumps;
  bool m_snapping;
  Vector3 m_start{0.f};
};

class FadeDriver final : public TweenDriver {
 public:
  FadeDriver(ColorCarrier& c, const Object& owner, float end) : m_target(&c, &owner), m_end(end) {}
  bool Alive() const override { return static_cast<bool>(m_target); }
  void Capture() override { m_start = m_target->GetColor().a; }
  void Apply(float eased, float) override {
    // The colour is read again on each call so that red, green and blue changed elsewhere during
    // the fade are kept.
    Color c = m_target->GetColor();
    c.a = Lerp(m_start, m_end, eased);
    m_target->SetColor(c);
  }

 private:
  Ref<ColorCarrier> m_target;
  float m_end;
  float m_start = 1.f;
};

class AnchoredDriver final : public TweenDriver {
 public:
  AnchoredDriver(AnchoredPositionCarrier& c, const Object& owner, Vector2 end, int axis)
      : m_target(&c, &owner), m_end(end), m_axis(axis) {}
  bool Alive() const override { return static_cast<bool>(m_target); }
  void Capture() override { m_start = m_target->GetAnchoredPosition(); }
  void Apply(float eased, float) override {
    const Vector2 value = m_start + (m_end - m_start) * eased;
    // As in VectorDriver, a single-axis tween starts from the current position so that the other
    // axis is left alone.
    Vector2 now = m_axis < 0 ? value : m_target->GetAnchoredPosition();
    if (m_axis >= 0) now[m_axis] = value[m_axis];
    m_target->SetAnchoredPosition(now);
  }

 private:
  Ref<AnchoredPositionCarrier> m_target;
  Vector2 m_end;
  int m_axis;
  Vector2 m_start{0.f};
};

// Has no object to watch: it counts as alive for as long as it holds a setter, so whatever the two
// callbacks capture must outlive the tween.
class FloatDriver final : public TweenDriver {
 public:
  FloatDriver(std::function<float()> getter, std::function<void(float)> setter, float end)
      : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(end) {}
  // Calling an empty std::function throws, so a tween without a setter reports itself as gone. A
  // missing getter is allowed and means a start of 0.
  bool Alive() const override { return static_cast<bool>(m_setter); }
  void Capture() override { m_start = m_getter ? m_getter() : 0.f; }
  void Apply(float eased, float) override { m_setter(Lerp(m_start, m_end, eased)); }

 private:
  std::function<float()> m_getter;
  std::function<void(float)> m_setter;
  float m_end;
  float m_start = 0.f;
};

Tween Vector(Transform& t, Channel channel, const Vector3& end, int axis, float duration) {
  return MakeValueTween(std::make_unique<VectorDriver>(t, channel, end, axis), &t, duration);
}

// The zeros on the other axes are placeholders; VectorDriver reads only the component of the axis
// it was given, so both must be passed the same index.
Vector3 Axis(int axis, float v) {
  Vector3 r(0.f);
  r[axis] = v;
  return r;
}

}  // namespace

namespace Tweens {

Tween Move(Transform& t, const Vector3& end, float d) { return Vector(t, Channel::Position, end, -1, d); }
Tween LocalMove(Transform& t, const Vector3& end, float d) { return Vector(t, Channel::LocalPosition, end, -1, d); }
Tween MoveX(Transform& t, float end, float d) { return Vector(t, Channel::Position, Axis(0, end), 0, d); }
Tween MoveY(Transform& t, float end, float d) { return Vector(t, Channel::Position, Axis(1, end), 1, d); }
Tween MoveZ(Transform& t, float end, float d) { return Vector(t, Channel::Position, Axis(2, end), 2, d); }
Tween LocalMoveX(Transform& t, float end, float d) { return Vector(t, Channel::LocalPosition, Axis(0, end), 0, d); }
Tween LocalMoveY(Transform& t, float end, float d) { return Vector(t, Channel::LocalPosition, Axis(1, end), 1, d); }
Tween LocalMoveZ(Transform& t, float end, float d) { return Vector(t, Channel::LocalPosition, Axis(2, end), 2, d); }

// The flag chooses world or local rotation for both reading and writing.
Tween Rotate(Transform& t, const Vector3& end, float d, RotateMode mode) {
  return MakeValueTween(std::make_unique<EulerDriver>(t, false, end, mode), &t, d);
}
Tween LocalRotate(Transform& t, const Vector3& end, float d, RotateMode mode) {
  return MakeValueTween(std::make_unique<EulerDriver>(t, true, end, mode), &t, d);
}
Tween RotateQuaternion(Transform& t, const Quaternion& end, float d) {
  return MakeValueTween(std::make_unique<QuaternionDriver>(t, false, end), &t, d);
}
Tween LocalRotateQuaternion(Transform& t, const Quaternion& end, float d) {
  return MakeValueTween(std::make_unique<QuaternionDriver>(t, true, end), &t, d);
}

Tween Scale(Transform& t, const Vector3& end, float d) { return Vector(t, Channel::LocalScale, end, -1, d); }
Tween Scale(Transform& t, float end, float d) { return Vector(t, Channel::LocalScale, Vector3(end), -1, d); }
Tween ScaleX(Transform& t, float end, float d) { return Vector(t, Channel::LocalScale, Axis(0, end), 0, d); }
Tween ScaleY(Transform& t, float end, float d) { return Vector(t, Channel::LocalScale, Axis(1, end), 1, d); }
Tween ScaleZ(Transform& t, float end, float d) { return Vector(t, Channel::LocalScale, Axis(2, end), 2, d); }

// Works on the local position, so the punch is measured in the parent's space. PunchScale and the
// shakes use local channels too.
Tween PunchPosition(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity, bool snapping) {
  return MakeValueTween(
      std::make_unique<PunchDriver>(t, Channel::LocalPosition, punch, d, vibrato, elasticity, snapping), &t, d);
}
// Snapping is fixed to off, as whole-number rounding would turn a scale of 0.4 into 0.
Tween PunchScale(Transform& t, const Vector3& punch, float d, int vibrato, float elasticity) {
  return MakeValueTween(std::make_unique<PunchDriver>(t, Channel::LocalScale, punch, d, vibrato, elasticity, false),
                        &t, d);
}

Tween ShakePosition(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  return MakeValueTween(std::make_unique<ShakeDriver>(t, Channel::LocalPosition, d, strength, vibrato, randomness,
                                                      snapping, fadeOut),
                        &t, d);
}
Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  return ShakePosition(t, d, Vector3(strength), vibrato, randomness, snapping, fadeOut);
}
Tween ShakeScale(Transform& t, float d, const Vector3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeValueTween(
      std::make_unique<ShakeDriver>(t, Channel::LocalScale, d, strength, vibrato, randomness, false, fadeOut), &t, d);
}
Tween ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}

Tween Jump(Transform& t, const Vector3& end, float power, int jumps, float d, bool snapping) {
  return MakeValueTween(std::make_unique<JumpDriver>(t, false, end, power, jumps, snapping), &t, d);
}
Tween LocalJump(Transform& t, const Vector3& end, float power, int jumps, float d, bool snapping) {
  return MakeValueTween(std::make_unique<JumpDriver>(t, true, end, power, jumps, snapping), &t, d);
}

// The carrier is what gets written, while `owner` is registered as the tween's target.
Tween Fade(ColorCarrier& target, const Object& owner, float endAlpha, float d) {
  return MakeValueTween(std::make_unique<FadeDriver>(target, owner, endAlpha), &owner, d);
}

Tween AnchoredPosition(AnchoredPositionCarrier& target, const Object& owner, Vector2 end, float d) {
  return MakeValueTween(std::make_unique<AnchoredDriver>(target, owner, end, -1), &owner, d);
}
Tween AnchoredPositionX(AnchoredPositionCarrier& target, const Object& owner, float end, float d) {
  return MakeValueTween(std::make_unique<AnchoredDriver>(target, owner, Vector2(end, 0.f), 0), &owner, d);
}
Tween AnchoredPositionY(AnchoredPositionCarrier& target, const Object& owner, float end, float d) {
  return MakeValueTween(std::make_unique<AnchoredDriver>(target, owner, Vector2(0.f, end), 1), &owner, d);
}

// Registered without a target, as there is no object behind the two callbacks.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
  return MakeValueTween(std::make_unique<FloatDriver>(std::move(getter), std::move(setter), end), nullptr, d);
}

}  // namespace Tweens

}  // namespace host
