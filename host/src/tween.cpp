// The tween engine: handles, timing, loops, sequences and control.
//
// Every tween lives in a slot of the engine's table and is named by its slot index and the
// slot's generation, so a handle to an ended tween finds nothing. Ended tweens stay in their
// slot (marked) until the end of the next Advance, so that nothing being stepped is freed
// under the step. Tweens added to a sequence leave the running list and are driven by
// their sequence; they are freed with it.
//
// Timing: a top-level tween counts its elapsed time (delay included) and renders the loop
// and the time within the loop that this gives. A sequence remembers where it stood and
// plays its timeline from there to the new place, item by item in start order (backwards
// in reverse order on the way back of a yoyo loop), so that tweens on the same target
// follow each other and callbacks run in order, also when a long frame jumps over several.
#include "tween_internal.h"

#include "host/log.h"
#include "host/runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

struct TweenEngine::Impl {
  struct Slot {
    std::uint32_t generation = 1;
    std::unique_ptr<TweenNode> node;
  };
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<TweenNode*> running;  // top-level tweens in creation order (and some ended or nested)
  Ease defaultEase = Ease::OutQuad;

  TweenNode* Find(std::uint64_t id) {
    const auto index = static_cast<std::uint32_t>(id & 0xffffffffu);
    const auto generation = static_cast<std::uint32_t>(id >> 32);
    if (id == 0 || index >= slots.size() || slots[index].generation != generation) return nullptr;
    return slots[index].node.get();
  }

  TweenNode& Create() {
    std::uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.node = std::make_unique<TweenNode>();
    slot.node->id = (static_cast<std::uint64_t>(slot.generation) << 32) | index;
    slot.node->ease = defaultEase;
    running.push_back(slot.node.get());
    return *slot.node;
  }

  void Free(TweenNode& node) {
    for (auto& item : node.items)
      if (item.child) Free(*item.child);
    const auto index = static_cast<std::uint32_t>(node.id & 0xffffffffu);
    Slot& slot = slots[index];
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    freeSlots.push_back(index);
    slot.node.reset();  // last: node is gone after this
  }

  void Sweep() {
    // Drop nested tweens from the list first: freeing a sequence frees its children.
    std::vector<TweenNode*> ended;
    std::size_t w = 0;
    for (std::size_t i = 0; i < running.size(); ++i) {
      TweenNode* n = running[i];
      if (n->parent) continue;  // driven by its sequence now
      if (n->Ended()) {
        ended.push_back(n);
        continue;
      }
      running[w++] = n;
    }
    running.resize(w);
    for (TweenNode* n : ended) Free(*n);
  }
};

namespace {

TweenEngine::Impl* FindEngine() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  TweenEngine* engine = rt->FindModule<TweenEngine>();
  return engine ? &engine->Internal() : nullptr;
}

TweenEngine::Impl* EngineForCreation() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) {
    Log::Error("Tweens: no runtime exists; the tween is not created");
    return nullptr;
  }
  return &rt->Module<TweenEngine>().Internal();
}

TweenNode* FindNode(std::uint64_t id) {
  TweenEngine::Impl* e = FindEngine();
  return e ? e->Find(id) : nullptr;
}

float SafeTime(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

TweenNode& Root(TweenNode& n) {
  TweenNode* r = &n;
  while (r->parent) r = r->parent;
  return *r;
}

// The play of this tree was stopped by a callback (kill or completion of its root).
bool Aborted(TweenNode& n) { return Root(n).Ended(); }

bool TargetGone(const TweenNode& n) {
  if (n.target.generation != 0 && !detail::Resolve(n.target)) return true;
  return n.driver && !n.driver->Alive();
}

int EffectiveLoops(const TweenNode& n) {
  if (n.duration <= 0.f) return 1;
  if (n.loops < 0) return n.parent ? 1 : -1;
  return std::max(n.loops, 1);
}

bool Odd(std::int64_t v) { return (v & 1) != 0; }

// The whole length of a tween inside a sequence: delay and every loop.
double FullLength(const TweenNode& n) {
  return static_cast<double>(n.delay) + static_cast<double>(n.duration) * EffectiveLoops(n);
}

void Render(TweenNode& n, std::int64_t loop, double within);
void RenderChild(TweenNode& child, double local);

void PlayTo(TweenNode& seq, double to) {
  const double from = seq.position;
  auto& items = seq.items;
  if (to >= from) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      SequenceItem& item = items[i];
      if (item.start > to) break;
      if (!item.child) {
        if (item.fired) continue;
        item.fired = true;
        seq.position = item.start;
        if (item.callback) {
          auto callback = item.callback;  // the callback may end the sequence
          callback();
        }
        if (Aborted(seq)) return;
        continue;
      }
      const double local = std::clamp(to - item.start, 0.0, item.length);
      if (local != item.rendered) {
        item.rendered = local;
        RenderChild(*item.child, local);
        if (Aborted(seq)) return;
      }
      if (local >= item.length && !item.fired) {
        item.fired = true;
        if (item.child->onComplete) {
          auto callback = item.child->onComplete;
          callback();
          if (Aborted(seq)) return;
        }
      }
    }
  } else {
    for (std::size_t i = items.size(); i-- > 0;) {
      SequenceItem& item = items[i];
      if (!item.child) {
        if (item.start > to) item.fired = false;
        continue;
      }
      if (item.rendered < 0.0) continue;
      const double local = std::clamp(to - item.start, 0.0, item.length);
      if (local != item.rendered) {
        item.rendered = local;
        RenderChild(*item.child, local);
        if (Aborted(seq)) return;
      }
      if (local < item.length) item.fired = false;
    }
  }
  seq.position = to;
}

void ResetPass(TweenNode& seq) {
  for (auto& item : seq.items) item.fired = false;
}

void RenderSequence(TweenNode& seq, std::int64_t loop, double within) {
  const double length = seq.duration;
  const bool yoyo = seq.loopType == LoopType::Yoyo;
  if (!seq.begun) {
    seq.begun = true;
    seq.loopIndex = 0;
    seq.position = 0.0;
  }
  // A frame that spans many loops: skip whole pairs of them (the direction stays the same).
  if (loop > seq.loopIndex + 3) seq.loopIndex += ((loop - seq.loopIndex - 2) / 2) * 2;
  while (seq.loopIndex < loop) {
    const bool forward = !(yoyo && Odd(seq.loopIndex));
    PlayTo(seq, forward ? length : 0.0);
    if (Aborted(seq)) return;
    ++seq.loopIndex;
    ResetPass(seq);
    if (!yoyo) {
      PlayTo(seq, 0.0);  // rewind: every reached tween shows its start again
      if (Aborted(seq)) return;
      ResetPass(seq);
    }
  }
  PlayTo(seq, (yoyo && Odd(loop)) ? length - within : within);
}

void RenderValue(TweenNode& n, std::int64_t loop, double within) {
  const double length = n.duration;
  const double pos = (n.loopType == LoopType::Yoyo && Odd(loop)) ? length - within : within;
  const float linear = length > 0.0 ? static_cast<float>(std::clamp(pos / length, 0.0, 1.0)) : 1.f;
  if (!n.started) {
    n.started = true;
    n.driver->Capture();
  }
  n.driver->Apply(EaseValue(n.ease, linear), linear);
}

void Render(TweenNode& n, std::int64_t loop, double within) {
  n.advanced = true;
  if (n.isSequence)
    RenderSequence(n, loop, within);
  else if (n.driver)
    RenderValue(n, loop, within);
}

// Shows the tween at time t after its delay. True when that is at or past its last loop's end.
bool Goto(TweenNode& n, double t) {
  if (t < 0.0) {
    if (!n.parent || !n.advanced) return false;
    t = 0.0;  // a sequence playing back past this tween's delay: show its start
  }
  const double length = n.duration;
  const int loops = EffectiveLoops(n);
  if (length <= 0.0) {
    Render(n, 0, 0.0);
    return true;
  }
  if (loops > 0 && t >= length * loops) {
    Render(n, loops - 1, length);
    return true;
  }
  const double loopF = std::floor(t / length);
  const auto loop = loopF < 4e18 ? static_cast<std::int64_t>(loopF) : std::int64_t{4'000'000'000'000'000'000};
  Render(n, loop, t - static_cast<double>(loop) * length);
  return false;
}

void RenderChild(TweenNode& child, double local) {
  if (TargetGone(child)) return;  // its target is gone: the rest of the sequence plays on
  Goto(child, local - child.delay);
}

void SilentEnd(TweenNode& n) {
  n.killed = true;
  for (auto& item : n.items)
    if (item.child) SilentEnd(*item.child);
}

void EndKill(TweenNode& n) {
  if (n.killed) return;
  n.killed = true;
  if (n.onKill) {
    auto callback = n.onKill;
    callback();
  }
  for (auto& item : n.items)
    if (item.child) EndKill(*item.child);
}

void Finish(TweenNode& n) {
  if (n.Ended()) return;
  n.completed = true;
  if (n.onComplete) {
    auto callback = n.onComplete;
    callback();
  }
  EndKill(n);
}

void CompleteNode(TweenNode& n) {
  if (n.parent || n.Ended() || n.completing) return;
  n.completing = true;
  if (TargetGone(n)) {
    SilentEnd(n);
    return;
  }
  const double length = n.duration;
  const int loops = EffectiveLoops(n);
  std::int64_t loop = 0;
  if (loops > 0) {
    loop = loops - 1;
  } else if (length > 0.0) {
    const double t = std::max(0.0, n.elapsed - n.delay);
    const double loopF = std::floor(t / length);
    loop = loopF < 4e18 ? static_cast<std::int64_t>(loopF) : 0;
  }
  Render(n, loop, std::max(length, 0.0));
  if (Aborted(n)) return;  // killed by one of its own callbacks
  Finish(n);
}

void KillNode(TweenNode& n, bool complete) {
  if (n.parent) return;
  if (complete) {
    CompleteNode(n);
    return;
  }
  if (n.Ended()) return;
  EndKill(n);
}

void Step(TweenNode& n, double dt) {
  if (TargetGone(n)) {
    SilentEnd(n);
    return;
  }
  n.elapsed += dt;
  const bool finished = Goto(n, n.elapsed - n.delay);
  if (Aborted(n)) return;
  if (finished) Finish(n);
}

bool Changeable(TweenNode* n, const char* what) {
  if (!n || n->Ended()) return false;
  if (n->parent || n->advanced) {
    Log::WarningF("Tween: {} ignored on a tween that has started or sits in a sequence", what);
    return false;
  }
  return true;
}

}  // namespace

// ---- the module ----

TweenEngine::TweenEngine() : m_impl(std::make_unique<Impl>()) {}
TweenEngine::~TweenEngine() = default;

void TweenEngine::Advance(float deltaTime, float unscaledDeltaTime) {
  Impl& e = *m_impl;
  const double scaled = std::isfinite(deltaTime) && deltaTime > 0.f ? deltaTime : 0.0;
  const double unscaled = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.f ? unscaledDeltaTime : 0.0;
  // Tweens created by callbacks during this pass start with the next frame.
  const std::size_t count = e.running.size();
  for (std::size_t i = 0; i < count; ++i) {
    TweenNode* n = e.running[i];
    if (n->parent || n->Ended()) continue;
    Step(*n, n->unscaled ? unscaled : scaled);
  }
  e.Sweep();
}

Tween MakeValueTween(std::unique_ptr<TweenDriver> driver, const Object* target, float duration) {
  TweenEngine::Impl* e = EngineForCreation();
  if (!e) return {};
  TweenNode& n = e->Create();
  n.driver = std::move(driver);
  n.duration = SafeTime(duration);
  if (target) n.target = target->Id();
  return TweenAccess::MakeTween(n.id);
}

// ---- handles ----

bool Tween::IsActive() const {
  TweenNode* n = FindNode(m_id);
  return n && !n->Ended() && !Root(*n).Ended();
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenNode* n = FindNode(m_id); n && !n->Ended()) n->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  TweenNode* n = FindNode(m_id);
  if (!Changeable(n, "SetLoops")) return *this;
  n->loops = loops == -1 ? -1 : std::max(loops, 1);
  n->loopType = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  TweenNode* n = FindNode(m_id);
  if (!Changeable(n, "SetDelay")) return *this;
  n->delay = SafeTime(seconds);
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenNode* n = FindNode(m_id); n && !n->Ended()) n->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (TweenNode* n = FindNode(m_id); n && !n->Ended()) {
    n->target = target ? target->Id() : ObjectId{};
    n->targetExplicit = true;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenNode* n = FindNode(m_id); n && !n->Ended()) n->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenNode* n = FindNode(m_id); n && !n->Ended()) n->onKill = std::move(callback);
  return *this;
}

void Tween::Complete() {
  if (TweenNode* n = FindNode(m_id)) CompleteNode(*n);
}

void Tween::Kill(bool complete) {
  if (TweenNode* n = FindNode(m_id)) KillNode(*n, complete);
}

float Tween::Duration() const {
  TweenNode* n = FindNode(m_id);
  return n && !n->Ended() ? n->duration : 0.f;
}

// ---- sequences ----

namespace {

TweenNode* OpenSequence(std::uint64_t id) {
  TweenNode* s = FindNode(id);
  if (!s || s->Ended() || !s->isSequence) return nullptr;
  if (s->advanced || s->parent) {
    Log::Error("Sequence: items can only be added before it starts and before it is nested");
    return nullptr;
  }
  return s;
}

void InsertItem(TweenNode& seq, SequenceItem item) {
  auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                             [](double start, const SequenceItem& i) { return start < i.start; });
  seq.lastAddedStart = item.start;
  seq.duration = static_cast<float>(std::max(static_cast<double>(seq.duration), item.start + item.length));
  seq.items.insert(at, std::move(item));
}

void AddTween(std::uint64_t seqId, Tween tween, double start) {
  TweenNode* seq = OpenSequence(seqId);
  if (!seq) return;
  TweenNode* child = FindNode(tween.Id());
  if (!child || child->Ended()) {
    Log::Warning("Sequence: an ended tween was not added");
    return;
  }
  if (child->parent || child->advanced) {
    Log::Error("Sequence: a tween already playing or in a sequence cannot be added");
    return;
  }
  for (TweenNode* p = seq; p; p = p->parent)
    if (p == child) {
      Log::Error("Sequence: a sequence cannot hold itself");
      return;
    }
  if (child->loops < 0) {
    Log::Warning("Sequence: an endless tween inside a sequence plays one loop");
    child->loops = 1;
  }
  child->parent = seq;
  if (!seq->targetExplicit && seq->target.generation == 0) seq->target = child->target;
  SequenceItem item;
  item.start = std::max(start, 0.0);
  item.length = FullLength(*child);
  item.child = child;
  InsertItem(*seq, std::move(item));
}

void AddCallback(std::uint64_t seqId, std::function<void()> callback, double start) {
  TweenNode* seq = OpenSequence(seqId);
  if (!seq) return;
  SequenceItem item;
  item.start = std::max(start, 0.0);
  item.callback = std::move(callback);
  InsertItem(*seq, std::move(item));
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  if (TweenNode* s = FindNode(m_id)) AddTween(m_id, tween, s->duration);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenNode* s = FindNode(m_id)) AddTween(m_id, tween, s->lastAddedStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  AddTween(m_id, tween, SafeTime(atSeconds));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenNode* s = OpenSequence(m_id)) s->duration += SafeTime(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenNode* s = FindNode(m_id)) AddCallback(m_id, std::move(callback), s->duration);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  AddCallback(m_id, std::move(callback), SafeTime(atSeconds));
  return *this;
}

// ---- free functions ----

namespace Tweens {

void SetDefaultEase(Ease ease) {
  if (TweenEngine::Impl* e = EngineForCreation()) e->defaultEase = ease;
}

Ease DefaultEase() {
  TweenEngine::Impl* e = FindEngine();
  return e ? e->defaultEase : Ease::OutQuad;
}

Sequence NewSequence() {
  TweenEngine::Impl* e = EngineForCreation();
  if (!e) return {};
  TweenNode& n = e->Create();
  n.isSequence = true;
  n.ease = Ease::Linear;
  return TweenAccess::MakeSequence(n.id);
}

int KillTweensOf(const Object& target, bool complete) {
  TweenEngine::Impl* e = FindEngine();
  if (!e) return 0;
  const ObjectId id = target.Id();
  std::vector<std::uint64_t> matches;
  for (TweenNode* n : e->running)
    if (!n->parent && !n->Ended() && n->target.generation != 0 && n->target == id) matches.push_back(n->id);
  int count = 0;
  for (std::uint64_t m : matches)
    if (TweenNode* n = e->Find(m); n && !n->Ended()) {
      KillNode(*n, complete);
      ++count;
    }
  return count;
}

int CompleteTweensOf(const Object& target) { return KillTweensOf(target, true); }

void KillAll(bool complete) {
  TweenEngine::Impl* e = FindEngine();
  if (!e) return;
  std::vector<std::uint64_t> all;
  for (TweenNode* n : e->running)
    if (!n->parent && !n->Ended()) all.push_back(n->id);
  for (std::uint64_t id : all)
    if (TweenNode* n = e->Find(id)) KillNode(*n, complete);
}

int ActiveCount() {
  TweenEngine::Impl* e = FindEngine();
  if (!e) return 0;
  int count = 0;
  for (TweenNode* n : e->running)
    if (!n->parent && !n->Ended()) ++count;
  return count;
}

}  // namespace Tweens

}  // namespace host
