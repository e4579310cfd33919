// The whole tutorial, headless, under its recorded clear: the program is
// built the way main() builds it and runs the replay to its last frame.
// Only the frames are timed; making the program and loading the first
// scene happen before the first frame begins and are left out.
//
// Every run is a forked child: the game keeps values across scenes in
// statics (the stage to load, the save point), so a second program in the
// same process would start where the first one ended and play another stage.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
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
#include "support/ScratchDir.h"

namespace {

using hl::bench::ScratchDir;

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
};

// What a child sends back through its pipe.
struct RunReport {
    int ok = 0;
    double seconds = 0.0;  // first frame to the last
    std::int64_t frames = 0;
    std::int64_t clearedAt = -1;
    int stageLoads = 0;
    int endedOnChickenSelect = 0;
};

RunReport playTutorial(const std::string& dataDir, const std::string& offscreen) {
    hl::Log::setEcho(false);
    hl::AppOptions options;
    options.headless = true;
    options.replay = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/tutorial_clear.replay";
    options.scene = "InGame";
    options.sceneGiven = true;
    options.dataDir = dataDir;
    options.offscreen = offscreen;

    RunReport report;
    FirstFrameClock clock;
    hl::GameApp app(options);
    hl::installGame(app);
    app.addInstaller([&clock](hl::GameApp& a) { a.engine().addSystem(&clock); });
    // The program ends a replay run with one JSON line: kept for the check, out of the benchmark's output.
    std::ostringstream last;
    auto* saved = std::cout.rdbuf(last.rdbuf());
    const int code = app.run();
    const Clock::time_point finished = Clock::now();
    std::cout.rdbuf(saved);
    if (code != 0 || !clock.started) return report;
    report.ok = 1;
    report.seconds = std::chrono::duration<double>(finished - *clock.started).count();
    report.frames = clock.frames;
    report.clearedAt = clock.clearedAt;
    for (const hl::LogLine& line : hl::Log::since(0)) report.stageLoads += line.text == "scene 'InGame' loaded";
    report.endedOnChickenSelect = last.str().find("\"ChickenSelectScene\"") != std::string::npos;
    return report;
}

std::optional<RunReport> playInChild(const std::string& offscreen) {
    ScratchDir data("tutorial");
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        RunReport r = playTutorial(data.path.string(), offscreen);
        const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(written ? 0 : 1);  // no teardown: the figure is taken, the parent cleans the folder
    }
    ::close(fds[1]);
    RunReport r;
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got) return std::nullopt;
    return r;
}

// offscreen: "" runs without pictures (the plain headless program), "WxH" draws every frame into pixels.
void runTutorial(benchmark::State& state, const std::string& offscreen) {
    std::int64_t totalFrames = 0;
    RunReport lastRun;
    for (auto _ : state) {
        std::optional<RunReport> r = playInChild(offscreen);
        if (!r || !r->ok) {
            state.SkipWithError("the tutorial replay did not run (see the log of a henloop run)");
            break;
        }
        // A figure for a replay that no longer reaches the goal would measure some other play.
        if (r->clearedAt < 0 || r->stageLoads != 1 || !r->endedOnChickenSelect) {
            state.SkipWithError("the clear replay no longer plays to the goal; record it again (tests/replays/record_tutorial.py)");
            break;
        }
        state.SetIterationTime(r->seconds);
        totalFrames += r->frames;
        lastRun = *r;
    }
    state.SetItemsProcessed(totalFrames);
    state.counters["clearFrame"] = static_cast<double>(lastRun.clearedAt);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
}

void BM_TutorialClearReplay(benchmark::State& state) { runTutorial(state, ""); }
BENCHMARK(BM_TutorialClearReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TutorialClearReplayDrawn(benchmark::State& state) { runTutorial(state, "1920x1080"); }
BENCHMARK(BM_TutorialClearReplayDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
