// 2,000 running tweens advanced by one frame.
#include <benchmark/benchmark.h>

#include "host/game_object.h"
#include "host/runtime.h"
#include "host/tween.h"
#include "platform/headless/headless_platform.h"

#include <vector>

namespace {

// Half moves, a quarter scales, a quarter inside two-step sequences; all endless so that
// the count stays the same while the benchmark runs.
void BM_Advance2000Tweens(benchmark::State& state) {
  host::HeadlessPlatform platform;
  host::Runtime runtime(platform);
  constexpr int kCount = 2000;
  for (int i = 0; i < kCount; ++i) {
    host::Transform& t = host::GameObject::Create("tweened")->GetTransform();
    const float f = static_cast<float>(i);
    if (i % 4 < 2) {
      host::Tweens::Move(t, {f, 1.f, 2.f}, 1.f + 0.001f * f).SetLoops(-1, host::LoopType::Yoyo);
    } else if (i % 4 == 2) {
      host::Tweens::Scale(t, 2.f, 0.5f).SetEase(host::Ease::OutBack).SetLoops(-1, host::LoopType::Yoyo);
    } else {
      host::Sequence s = host::Tweens::NewSequence();
      s.Append(host::Tweens::LocalMoveX(t, 1.f, 0.3f)).Join(host::Tweens::Rotate(t, {0.f, 90.f, 0.f}, 0.3f));
      s.Append(host::Tweens::LocalMoveX(t, 0.f, 0.3f));
      s.SetLoops(-1, host::LoopType::Restart);
    }
  }
  host::TweenEngine& engine = runtime.Module<host::TweenEngine>();
  engine.Advance(1.f / 60.f, 1.f / 60.f);  // every tween has started
  for (auto _ : state) engine.Advance(1.f / 60.f, 1.f / 60.f);
  state.counters["running"] = host::Tweens::ActiveCount();
}
BENCHMARK(BM_Advance2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
