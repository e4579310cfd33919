/*
 * Times drawing one synthetic stage in two ways. fillStage turns sprites from a loaded library
 * into a draw list of 2,200 commands, the same on every call because its seed restarts. The
 * off-screen benchmark fills the list once and times rendering alone, with the glitch settings
 * left alone or raised. The layout benchmark refills the list in every timed pass and hands it to
 * a renderer that draws nothing. In both, the library is declared before the list that uses its
 * sprites and so outlives it.
 */
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/GlitchEffect.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {
namespace {

const std::string kAtlas = std::string(HENLOOP_SOURCE_DIR) + "/tests/render/data/chicken_brown.json";

// A busy stage: 2,000 sprites scattered over a little more than the view
// (some culled), and 200 UI widgets: 150 images (some sliced, some radial)
// and 50 captions.
void fillStage(DrawList& list, const SpriteLibrary& lib) {
    const Sprite* body = lib.find("chicken_brown/body");
    const Sprite* arrow = lib.find("chicken_brown/arrow");
    const Sprite* panel = lib.find("chicken_brown/panel");
    std::uint32_t seed = 12345;
    // The top 24 bits divided by 2^24 give a value from 0 up to but not including 1, exact in a
    // float.
    auto rnd = [&] { seed = seed * 1664525u + 1013904223u; return float(seed >> 8) / float(1u << 24); };
    for (int i = 0; i < 2000; ++i) {
        SpriteCommand s;
        s.sprite = (i % 3 == 0) ? arrow : body;
        s.position = {rnd() * 22.0f - 11.0f, rnd() * 12.0f - 6.0f};
        s.rotation = (i % 4 == 0) ? rnd() * 360.0f : 0.0f;
        s.scale = {0.3f + rnd() * 0.4f, 0.3f + rnd() * 0.4f};
        s.flipX = i % 2 == 0;
        s.color = {1, 1, 1, 0.5f + rnd() * 0.5f};
        // Arrows are the sprites with i % 3 == 0, so they all land on layer 0 and the bodies on 1
        // and 2; widgets use layer 3.
        s.layer = i % 3;
        s.order = i % 7;
        list.addSprite(s);
    }
    for (int i = 0; i < 150; ++i) {
        QuadCommand q;
        q.sprite = panel;
        q.rect = {float(i % 15) * 128.0f, float(i / 15) * 100.0f, 120.0f, 90.0f};
        q.sliced = i % 2 == 0;
        q.fillAmount = (i % 5 == 0) ? 0.7f : 1.0f;
        q.layer = 3;
        list.addQuad(q);
    }
    for (int i = 0; i < 50; ++i) {
        TextCommand t;
        // Mixes a colour tag, Hangul, Latin and a line break; i = 5 gives 035 on the second line.
        t.text = fmt::format("<color=#ffd700>{}</color>번째 닭 TIME\n{:03}", i, i * 7);
        t.box = {float(i % 10) * 192.0f, float(i / 10) * 216.0f, 190.0f, 100.0f};
        t.fontSize = 28;
        t.outlineWidth = 2;
        t.layer = 3;
        list.addText(t);
    }
}

void BM_OffscreenFrame(benchmark::State& state) {
    Log::setEcho(false);
    SpriteLibrary lib;
    lib.load(kAtlas);
    OffscreenRenderer r({1280, 720});
    DrawList list;
    fillStage(list, lib);
    FrameSettings fs;
    fs.camera.orthographicSize = 5.0f;
    GlitchEffect glitch(3);
    if (state.range(0)) {
        glitch.setIntensity(0.194f);
        glitch.setFlipIntensity(0.194f);
        glitch.setColorIntensity(0.1f);
    }
    FrameStats st;
    for (auto _ : state) {
        // The effect advances in both variants, so its own step is part of each timed frame.
        fs.glitch = &glitch.step();
        st = r.render(list, fs);
        benchmark::ClobberMemory();
    }
    state.counters["visible"] = st.visible;
    state.counters["batches"] = st.batches;
}
BENCHMARK(BM_OffscreenFrame)->Arg(0)->Arg(1)->ArgName("glitch")->Unit(benchmark::kMillisecond);

// Building the list and laying it out, as the headless game does every frame.
void BM_LayoutOnly(benchmark::State& state) {
    SpriteLibrary lib;
    AtlasLoadOptions headless;
    headless.rasterize = false;
    lib.load(kAtlas, headless);
    NullRenderer r({1280, 720});
    DrawList list;
    FrameSettings fs;
    for (auto _ : state) {
        // Without this the list would grow by 2,200 commands per pass.
        list.clear();
        fillStage(list, lib);
        benchmark::DoNotOptimize(r.render(list, fs));
    }
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hl
