// A start of the program to the title's first drawn frame, headless with the
// off-screen renderer at 1920x1080, the way main() builds it: cold (an empty
// atlas cache, every drawing the title shows is rasterised) and warm (a second
// start, the pages come from the cache). Timed from making the program to the
// end of the first frame's drawing; peak resident memory as a counter.
//
// Every run is a forked child with its own data and cache folders: the game
// keeps values across scenes in statics, and a start must not find the last
// run's atlases in memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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
#include "platform/view/RenderSystem.h"
#include "support/ScratchDir.h"

namespace {

using hl::bench::ScratchDir;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Added after the render system, so its render hook runs once the frame is drawn.
class FirstDrawnFrame : public hl::EngineSystem {
public:
    void render(hl::Engine&) override {
        if (!drawn) drawn = Clock::now();
    }
    std::optional<Clock::time_point> drawn;
};

struct StartReport {
    int ok = 0;
    double seconds = 0.0;
    long peakKiB = 0;
    int rasterised = 0;
    int decoded = 0;
};

StartReport startTitle(const std::string& dataDir, const std::string& cacheDir) {
    ::setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
    hl::Log::setEcho(false);
    const Clock::time_point begun = Clock::now();
    hl::AppOptions options;
    options.headless = true;
    options.offscreen = "1920x1080";
    options.scene = "Title";
    options.sceneGiven = true;
    options.frames = 1;
    options.dataDir = dataDir;

    StartReport report;
    FirstDrawnFrame frame;
    hl::GameApp app(options);
    hl::installGame(app);
    app.addInstaller([&frame](hl::GameApp& a) { a.engine().addSystem(&frame); });
    std::ostringstream last;  // the program's closing JSON line stays out of the benchmark's output
    auto* saved = std::cout.rdbuf(last.rdbuf());
    const int code = app.run();
    std::cout.rdbuf(saved);
    if (code != 0 || !frame.drawn) return report;
    report.ok = 1;
    report.seconds = std::chrono::duration<double>(*frame.drawn - begun).count();
    if (hl::RenderSystem* view = hl::RenderSystem::instance()) {
        report.rasterised = view->sprites().atlasesRasterised();
        report.decoded = view->sprites().pagesFromCache();
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    report.peakKiB = usage.ru_maxrss;
    return report;
}

std::optional<StartReport> startInChild(const std::string& cacheDir) {
    ScratchDir data("start-data");
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        StartReport r = startTitle(data.path.string(), cacheDir);
        const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    StartReport r;
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got || !r.ok) return std::nullopt;
    return r;
}

void runStart(benchmark::State& state, bool warm) {
    StartReport last;
    for (auto _ : state) {
        ScratchDir cache("start-cache");
        if (warm && !startInChild(cache.path.string())) {
            state.SkipWithError("the title did not start");
            break;
        }
        std::optional<StartReport> r = startInChild(cache.path.string());
        if (!r) {
            state.SkipWithError("the title did not start");
            break;
        }
        state.SetIterationTime(r->seconds);
        last = *r;
    }
    state.counters["peakMiB"] = static_cast<double>(last.peakKiB) / 1024.0;
    state.counters["atlasesRasterised"] = last.rasterised;
    state.counters["atlasesFromCache"] = last.decoded;
}

void BM_TitleFirstFrameCold(benchmark::State& state) { runStart(state, false); }
BENCHMARK(BM_TitleFirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TitleFirstFrameWarm(benchmark::State& state) { runStart(state, true); }
BENCHMARK(BM_TitleFirstFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
