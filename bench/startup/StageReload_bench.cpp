// A stage reloaded after a death, the way the game does it (GameManager::SceneReset
// once the death's own animation is over): the frames from the request to the
// new stage's first frame, their wall time, and how much longer they take than
// ordinary frames of the same stage. Headless with the null renderer (the cost
// of the reload itself) and with the off-screen renderer at 1280x720, which
// keeps atlases and text in memory across the reload as a window does.
//
// Every run is a forked child with its own data folder: the game keeps values
// across scenes in statics.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "GameRegistration.h"
#include "flow/GameManager.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/SecureStore.h"
#include "support/ScratchDir.h"

namespace {

using hl::bench::ScratchDir;
using Clock = std::chrono::steady_clock;

constexpr int kStage = 1;            // the farm's first stage
constexpr int kPlayFrames = 180;     // into play before the death: the start screen has faded
constexpr int kOrdinaryFrames = 60;  // measured just before, for comparison
constexpr int kMaxReloadFrames = 30;

struct ReloadReport {
    int ok = 0;
    int frames = 0;        // from the request to the new stage's first frame, that one included
    double seconds = 0.0;  // their wall time
    double ordinary = 0.0; // one ordinary frame of the stage
    double longest = 0.0;  // the longest of the reload's frames
    double each[3] = {};   // the first three of them: building, going live, the new stage's first frame
};

ReloadReport reloadStage(const std::string& dataDir, bool offscreen) {
    hl::Log::setEcho(false);
    hl::SecureStore(dataDir).setInt("inGame.saveMapid", kStage);
    hl::AppOptions options;
    options.headless = true;
    if (offscreen) options.offscreen = "1280x720";
    options.scene = "InGame";
    options.sceneGiven = true;
    options.dataDir = dataDir;
    ReloadReport report;
    hl::GameApp app(options);
    hl::installGame(app);
    if (!app.startInProcess()) return report;
    for (int i = 0; i < kPlayFrames - kOrdinaryFrames; ++i) app.stepFrame();
    const Clock::time_point ordinaryStart = Clock::now();
    for (int i = 0; i < kOrdinaryFrames; ++i) app.stepFrame();
    report.ordinary = std::chrono::duration<double>(Clock::now() - ordinaryStart).count() / kOrdinaryFrames;

    hl::GameManager* manager = hl::GameManager::Instance;
    if (!manager) return report;
    const hl::Scene* old = &app.engine().scenes().active();
    const Clock::time_point requested = Clock::now();
    manager->SceneReset();
    bool swapped = false;
    while (report.frames < kMaxReloadFrames) {
        const Clock::time_point frameStart = Clock::now();
        app.stepFrame();
        ++report.frames;
        const double took = std::chrono::duration<double>(Clock::now() - frameStart).count();
        report.longest = std::max(report.longest, took);
        if (report.frames <= 3) report.each[report.frames - 1] = took;
        if (swapped) break;  // this was the new stage's first frame
        swapped = &app.engine().scenes().active() != old;
    }
    report.seconds = std::chrono::duration<double>(Clock::now() - requested).count();
    report.ok = swapped ? 1 : 0;
    return report;
}

std::optional<ReloadReport> reloadInChild(bool offscreen) {
    ScratchDir data("reload-data");
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        std::ostringstream quiet;
        std::cout.rdbuf(quiet.rdbuf());
        ReloadReport r = reloadStage(data.path.string(), offscreen);
        const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    ReloadReport r;
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got || !r.ok) return std::nullopt;
    return r;
}

void runReload(benchmark::State& state, bool offscreen) {
    ReloadReport last;
    for (auto _ : state) {
        std::optional<ReloadReport> r = reloadInChild(offscreen);
        if (!r) {
            state.SkipWithError("the stage did not reload");
            break;
        }
        state.SetIterationTime(r->seconds);
        last = *r;
    }
    state.counters["frames"] = last.frames;
    state.counters["ordinaryFrameMs"] = last.ordinary * 1e3;
    state.counters["longestFrameMs"] = last.longest * 1e3;
    state.counters["addedMs"] = (last.seconds - last.frames * last.ordinary) * 1e3;
    state.counters["buildMs"] = last.each[0] * 1e3;
    state.counters["liveMs"] = last.each[1] * 1e3;
    state.counters["firstFrameMs"] = last.each[2] * 1e3;
}

void BM_StageReloadHeadless(benchmark::State& state) { runReload(state, false); }
BENCHMARK(BM_StageReloadHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StageReloadOffscreen(benchmark::State& state) { runReload(state, true); }
BENCHMARK(BM_StageReloadOffscreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
