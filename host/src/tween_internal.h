// The tween engine's own records: shared by tween.cpp (timing, sequences, control) and
// tween_kinds.cpp (what each kind of tween writes).
#pragma once

#include "host/tween.h"

#include <memory>
#include <string>
#include <vector>

namespace host {

// What a tween changes. Capture reads the start value; Apply writes the value at eased
// progress `eased` (may leave 0..1 for Back and Elastic) and linear progress `linear`.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // False once the thing written to is gone.
  virtual bool Alive() const = 0;
  virtual void Capture() = 0;
  virtual void Apply(float eased, float linear) = 0;
};

struct TweenNode;

struct SequenceItem {
  double start = 0.0;
  double length = 0.0;             // the child's delay plus all its loops; 0 for a callback
  TweenNode* child = nullptr;      // null for a callback
  std::function<void()> callback;  // when child is null
  double rendered = -1.0;          // child time last shown, -1 before it was reached
  bool fired = false;              // callback run, or child's completion reported, this pass
};

struct TweenNode {
  std::uint64_t id = 0;
  TweenNode* parent = nullptr;  // the sequence holding it; freed together with it
  ObjectId target;              // generation 0: none
  bool targetExplicit = false;

  float delay = 0.f;
  float duration = 0.f;
  int loops = 1;  // -1 endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;

  double elapsed = 0.0;  // top level: seconds since the tween was created, delay included
  bool advanced = false;  // has been advanced or rendered at least once
  bool started = false;   // start value captured
  bool completing = false;
  bool completed = false;
  bool killed = false;

  std::function<void()> onComplete;
  std::function<void()> onKill;

  std::unique_ptr<TweenDriver> driver;  // value tweens

  // Sequences.
  bool isSequence = false;
  std::vector<SequenceItem> items;  // ordered by start, then by when they were added
  double lastAddedStart = 0.0;
  int loopIndex = 0;
  double position = 0.0;
  bool begun = false;

  bool Ended() const { return killed || completed; }
};

struct TweenAccess {
  static Tween MakeTween(std::uint64_t id) { return Tween(id); }
  static Sequence MakeSequence(std::uint64_t id) { return Sequence(id); }
};

// Shared with tween_kinds.cpp: registers a value tween for the target (may be null).
Tween MakeValueTween(std::unique_ptr<TweenDriver> driver, const Object* target, float duration);

}  // namespace host
