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
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Notes when the first frame starts, so setting the program up is not timed.
class FirstFrameClock : public hl::EngineSystem {
public:
    void beginFrame(hl::Engine&) override {
        if (!started) started = Clock::now();
        ++frames;
    }
    std::optional<Clock::time_point> started;
    std::int64_t frames = 0;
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
        // A figure for a replay that no longer reaches the goal would measure some other play.
        if (quiet.str().find("\"ChickenSelectScene\"") == std::string::npos) {
            state.SkipWithError(("the clear replay did not end on chicken select: " + quiet.str()).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(finished - *clock.started).count());
        totalFrames += clock.frames;
    }
    state.SetItemsProcessed(totalFrames);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}
void BM_TutorialClearReplay(benchmark::State& state) { runTutorial(state, ""); }
BENCHMARK(BM_TutorialClearReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TutorialClearReplayDrawn(benchmark::State& state) { runTutorial(state, "1920x1080"); }
BENCHMARK(BM_TutorialClearReplayDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
