/*
 * Measures the cost of one 1/60 second step over a full set of live tweens; building them stays
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/TweenManager.h"

namespace {

// A busy scene: ten thousand floats (alphas, pitches, offsets) all moving at once.
void BM_StepTenThousandFloatTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Sized once and never grown, because each tween keeps a raw pointer into this storage.
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    hl::TweenManager tweens;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        // The last argument runs from 2.0 to 11.999 across 10,000 tweens, so they don't all turn
        // around on the same step.
        tweens.to(v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f + 0.001f * static_cast<float>(i))
            .setEase(hl::Ease::InOutSine)
            .setLoops(-1, hl::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tweens.step(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StepTenThousandFloatTweens)->Arg(10000);

}  // namespace
