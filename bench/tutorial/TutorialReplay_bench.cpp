// The whole tutorial, headless, under its recorded clear: the program is
// built the way main() builds it and runs the replay to its last frame.
// Only the frames are timed; making the program and loading the first
// scene happen before the first frame begins and are left out.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "GameRegistration.h"
#include "flow/GameManager.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Notes when the first frame starts, so setting the program up is not timed,
// and the frame the chicken reached the goal on.
class FirstFrameClock : public hl::EngineSystem {
public:
    void beginFrame(hl::Engine&) override {
        if (!started) started = Clock::now();
        ++frames;
    }
    void afterLateUpdate(hl::Engine&) override {
        if (clearedAt < 0 && hl::GameManager::Instance && hl::GameManager::Instance->isCleared) clearedAt = frames;
    }
    std::optional<Clock::time_point> started;
    std::int64_t frames = 0;
    std::int64_t clearedAt = -1;
    int stageLoads = 0;
};

struct ScratchDir {
    fs::path path;
    ScratchDir() {
        static int n = 0;
        path = fs::temp_directory_path() / ("henloop-bench-tutorial-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// offscreen: "" runs without pictures (the plain headless program), "WxH" draws every frame into pixels.
void runTutorial(benchmark::State& state, const std::string& offscreen) {
    const std::string replay = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/tutorial_clear.replay";
    hl::Log::setEcho(false);
    std::int64_t totalFrames = 0;
    std::int64_t clearedAt = -1;
    int stageLoads = 0;
    for (auto _ : state) {
        ScratchDir data;
        hl::AppOptions options;
        options.headless = true;
        options.replay = replay;
        options.scene = "InGame";
        options.sceneGiven = true;
        options.dataDir = data.path.string();
        options.assetsDir = std::string(HENLOOP_SOURCE_DIR) + "/assets";
        options.offscreen = offscreen;

        FirstFrameClock clock;
        const std::uint64_t logFrom = hl::Log::nextIndex();
        int code = 0;
        Clock::time_point finished;
        std::ostringstream quiet;
        {
            hl::GameApp app(options);
            hl::installGame(app);
            app.addInstaller([&clock](hl::GameApp& a) { a.engine().addSystem(&clock); });
            // The program ends a replay run with one JSON line; the benchmark's own output stays clean.
            auto* saved = std::cout.rdbuf(quiet.rdbuf());
            code = app.run();
            finished = Clock::now();
            std::cout.rdbuf(saved);
        }
        if (code != 0 || !clock.started || clock.frames == 0) {
            state.SkipWithError("the tutorial replay did not run (see the log in a henloop run)");
            break;
        }
        // In process the play can part from the recording (see docs/PERFORMANCE.md); the
        // figure still counts tutorial frames, and these counters say how far the play got.
        clearedAt = clock.clearedAt;
        stageLoads = 0;
        for (const hl::LogLine& line : hl::Log::since(logFrom)) stageLoads += line.text == "scene 'InGame' loaded";
        state.SetIterationTime(std::chrono::duration<double>(finished - *clock.started).count());
        totalFrames += clock.frames;
    }
    state.SetItemsProcessed(totalFrames);
    state.counters["clearFrame"] = static_cast<double>(clearedAt);  // -1: the goal was not reached
    state.counters["stageLoads"] = stageLoads;                      // above 1: the chicken died on the way
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}
void BM_TutorialClearReplay(benchmark::State& state) { runTutorial(state, ""); }
BENCHMARK(BM_TutorialClearReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TutorialClearReplayDrawn(benchmark::State& state) { runTutorial(state, "1920x1080"); }
BENCHMARK(BM_TutorialClearReplayDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
