// Tweens: values that move from where they are to a goal over time, and sequences of them.
//
// A tween is created by one of the functions in `Tweens` and starts playing at once; the
// engine (a runtime module) advances it after Update each frame, with scaled time unless it
// asks for unscaled time. It reads its start value when it starts (after its delay, or when
// its sequence reaches it), so values set in the same frame before that are honoured.
//
// `Tween` and `Sequence` are handles: copying them is cheap, and every call on a handle whose
// tween has ended (completed, killed, or its target destroyed) does nothing. Nothing in the
// engine points at a target directly: targets are held by weak `Ref`s, and a tween whose
// target is gone ends silently (no callbacks). Tweens keep running while their target's
// object is inactive.
//
// Main thread only. See docs/tweens.md.
#pragma once

#include "host/draw_list.h"
#include "host/math.h"
#include "host/object.h"

#include <cstdint>
#include <functional>

namespace host {

class Transform;

// The standard easing set; the curves come from Tweeny.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Eased progress for linear progress t. Exactly 0 at t <= 0 (and NaN) and 1 at t >= 1.
float EaseValue(Ease ease, float t);

enum class LoopType : std::uint8_t {
  Restart,  // every loop plays from the start value again
  Yoyo,     // odd loops play backwards
};

// Something with a colour whose alpha can be faded (UI images and texts, renderers).
class ColorCarrier {
 public:
  virtual ~ColorCarrier() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
};

// Something placed by an anchored position (a UI rectangle).
class AnchoredPositionCarrier {
 public:
  virtual ~AnchoredPositionCarrier() = default;
  virtual Vector2 GetAnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vector2 position) = 0;
};

class Tween {
 public:
  Tween() = default;

  // True until the tween completes, is killed or loses its target. A tween inside a
  // sequence is active while its sequence is.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  std::uint64_t Id() const { return m_id; }

  // Settings. Change them before the tween starts; a tween inside a sequence keeps the
  // settings it had when it was added. Negative or non-finite times are read as 0.
  Tween& SetEase(Ease ease);
  // loops >= 1, or -1 for endless (0 and other negatives are read as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  Tween& SetUnscaledTime(bool unscaled = true);
  // The object the tween belongs to, for KillTweensOf and for ending with it. Tweens made
  // for a transform or carrier already have it; a sequence without one takes the target of
  // the first tween added to it.
  Tween& SetTarget(const Object* target);
  // Called when the last loop ends or Complete() is called (not for a kill).
  Tween& OnComplete(std::function<void()> callback);
  // Called once when the tween ends for any reason but the loss of its target, after
  // OnComplete when it completed.
  Tween& OnKill(std::function<void()> callback);

  // Jumps to the end (the end of the current loop for endless tweens), runs what a
  // sequence still had to run, then OnComplete and OnKill. Calling it again while the
  // completion runs, or on a tween inside a sequence, does nothing.
  void Complete();
  // Ends the tween where it stands (OnKill only), or completes it first.
  void Kill(bool complete = false);

  // One loop's length (a sequence's timeline), without the delay. 0 for an ended handle.
  float Duration() const;

 protected:
  friend struct TweenAccess;
  explicit Tween(std::uint64_t id) : m_id(id) {}
  std::uint64_t m_id = 0;
};

// A timeline of tweens and callbacks. Sequences run linearly (their own ease is ignored);
// each nested tween keeps its own ease, delay and finite loops. Add everything in the frame
// the sequence is created: once it has started, additions are refused with an error.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence& Append(Tween tween);
  // At the start time of the item added last (at 0 when it is the first).
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend struct TweenAccess;
  explicit Sequence(std::uint64_t id) : Tween(id) {}
};

enum class RotateMode : std::uint8_t {
  Shortest,  // Euler angles, each axis the short way round
  LocalAxisAdd,  // adds the given Euler angles about the object's own axes (may exceed 360)
};

namespace Tweens {

// The ease of tweens that set none (OutQuad unless changed). Read when a tween is created.
void SetDefaultEase(Ease ease);
Ease DefaultEase();

Sequence NewSequence();

// Moves: world position, local position, or one axis of either (the other axes are left to
// whatever else moves them).
Tween Move(Transform& target, const Vector3& end, float duration);
Tween LocalMove(Transform& target, const Vector3& end, float duration);
Tween MoveX(Transform& target, float end, float duration);
Tween MoveY(Transform& target, float end, float duration);
Tween MoveZ(Transform& target, float end, float duration);
Tween LocalMoveX(Transform& target, float end, float duration);
Tween LocalMoveY(Transform& target, float end, float duration);
Tween LocalMoveZ(Transform& target, float end, float duration);

// Rotations. Euler degrees (Shortest: each axis takes the short way; LocalAxisAdd: end is
// an amount added about the object's own axes), or a quaternion along the shortest arc.
Tween Rotate(Transform& target, const Vector3& endEulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& target, const Vector3& endEulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween RotateQuaternion(Transform& target, const Quaternion& end, float duration);
Tween LocalRotateQuaternion(Transform& target, const Quaternion& end, float duration);

// Local scale.
Tween Scale(Transform& target, const Vector3& end, float duration);
Tween Scale(Transform& target, float uniformEnd, float duration);
Tween ScaleX(Transform& target, float end, float duration);
Tween ScaleY(Transform& target, float end, float duration);
Tween ScaleZ(Transform& target, float end, float duration);

// Punches: swing out by `punch` and back, vibrato swings per second, elasticity 0..1 how far
// each swing passes back beyond the start. Ends exactly at the start value. Local values.
Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f,
                    bool snapping = false);
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.f);

// Shakes: jumps between random offsets of up to `strength` around the start, vibrato
// jumps per second (at least one out and back, so 0 still gives a single nudge), each
// new direction about the opposite of the last give or take `randomness` degrees
// (0..180), shrinking to nothing when fadeOut. Ends exactly at the start value. Local values.
Tween ShakePosition(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                    float randomness = 90.f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, const Vector3& strength, int vibrato = 10,
                 float randomness = 90.f, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, float strength, int vibrato = 10, float randomness = 90.f,
                 bool fadeOut = true);

// Jumps to `end` (world or local position) in numJumps arcs of height `power` above the
// straight line; the ease shapes the progress along the whole path.
Tween Jump(Transform& target, const Vector3& end, float power, int numJumps, float duration, bool snapping = false);
Tween LocalJump(Transform& target, const Vector3& end, float power, int numJumps, float duration,
                bool snapping = false);

// Alpha of a colour carrier; owner is the object whose life the carrier shares.
Tween Fade(ColorCarrier& target, const Object& owner, float endAlpha, float duration);
template <class T>
Tween Fade(T& target, float endAlpha, float duration) {
  return Fade(static_cast<ColorCarrier&>(target), static_cast<const Object&>(target), endAlpha, duration);
}

// Anchored position of a UI rectangle; owner as for Fade.
Tween AnchoredPosition(AnchoredPositionCarrier& target, const Object& owner, Vector2 end, float duration);
Tween AnchoredPositionX(AnchoredPositionCarrier& target, const Object& owner, float end, float duration);
Tween AnchoredPositionY(AnchoredPositionCarrier& target, const Object& owner, float end, float duration);
template <class T>
Tween AnchoredPosition(T& target, Vector2 end, float duration) {
  return AnchoredPosition(static_cast<AnchoredPositionCarrier&>(target), static_cast<const Object&>(target), end,
                          duration);
}
template <class T>
Tween AnchoredPositionX(T& target, float end, float duration) {
  return AnchoredPositionX(static_cast<AnchoredPositionCarrier&>(target), static_cast<const Object&>(target), end,
                           duration);
}
template <class T>
Tween AnchoredPositionY(T& target, float end, float duration) {
  return AnchoredPositionY(static_cast<AnchoredPositionCarrier&>(target), static_cast<const Object&>(target), end,
                           duration);
}

// Any float, through a getter (read once, at the start) and a setter. Without a target
// (SetTarget) it never ends on its own account of a target.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);

// Control by target: every tween and sequence whose target is `target`. Returns how many.
int KillTweensOf(const Object& target, bool complete = false);
int CompleteTweensOf(const Object& target);
void KillAll(bool complete = false);
// Running tweens and sequences (nested tweens not counted).
int ActiveCount();

}  // namespace Tweens

}  // namespace host

#include "host/module.h"

#include <memory>

namespace host {

// The runtime module that owns and advances every tween (created on first use).
class TweenEngine final : public RuntimeModule {
 public:
  TweenEngine();
  ~TweenEngine() override;
  void Advance(float deltaTime, float unscaledDeltaTime) override;

  struct Impl;
  Impl& Internal() { return *m_impl; }

 private:
  std::unique_ptr<Impl> m_impl;
};

}  // namespace host
