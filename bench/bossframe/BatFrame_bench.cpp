// The heaviest frames of a boss run: the bat's arena under its recorded
// clear (tests/replays/bat_clear.replay), headless, the program built the
// way main() builds it. Every frame is timed from one frame's start to the
// next and counted to the attack the bat was playing: the stalactite rain
// (36 falling stalactites with their pillar warnings) and the dives in
// three columns (the last attack of the cycle, three screen-high warnings
// and the diving bats) are the frames with the most in them.
//
// Every run is a forked child, as in bench_tutorial: the game keeps the
// stage to load in statics that outlive one program.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRegistration.h"
#include "bosses/BatBoss.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/ScratchDir.h"

namespace {

using hl::bench::ScratchDir;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The bat's attacks as its `playing` counts them.
constexpr int kRain = 1;
constexpr int kDives = 4;
constexpr int kAttacks = 5;

struct AttackFrames {
    double seconds = 0.0;
    double worst = 0.0;
    double p99 = 0.0;  // the frame 99 in 100 of the attack's frames stay under
    std::int64_t frames = 0;
};

// Times each frame and files it under the attack under way when it ended.
class FrameClock : public hl::EngineSystem {
public:
    void beginFrame(hl::Engine& engine) override {
        const Clock::time_point now = Clock::now();
        if (started) file(engine, std::chrono::duration<double>(now - *started).count());
        started = now;
    }
    void afterSceneChange(hl::Engine&) override { bat = nullptr; }

    void finish() {
        for (int i = 0; i < kAttacks; ++i) {
            std::vector<double>& t = times[i];
            if (t.empty()) continue;
            std::sort(t.begin(), t.end());
            attacks[i].p99 = t[std::min(t.size() - 1, t.size() * 99 / 100)];
        }
    }

    AttackFrames attacks[kAttacks];
    std::vector<double> times[kAttacks];
    std::optional<Clock::time_point> started;

private:
    void file(hl::Engine& engine, double seconds) {
        if (!bat)
            for (hl::BatBoss* b : engine.scene().findObjectsOfType<hl::BatBoss>(true)) bat = b;
        if (!bat || bat->playing < 0 || bat->playing >= kAttacks) return;
        AttackFrames& a = attacks[bat->playing];
        a.seconds += seconds;
        a.worst = std::max(a.worst, seconds);
        ++a.frames;
        times[bat->playing].push_back(seconds);
    }
    hl::BatBoss* bat = nullptr;
};

struct RunReport {
    int ok = 0;
    int endedInCutscene = 0;
    AttackFrames attacks[kAttacks];
};

RunReport playBatRun(const std::string& dataDir) {
    hl::Log::setEcho(false);
    hl::AppOptions options;
    options.headless = true;
    options.replay = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/bat_clear.replay";
    options.dataDir = dataDir;
    RunReport report;
    FrameClock clock;
    hl::GameApp app(options);
    hl::installGame(app);
    app.addInstaller([&clock](hl::GameApp& a) { a.engine().addSystem(&clock); });
    std::ostringstream last;
    auto* saved = std::cout.rdbuf(last.rdbuf());
    const int code = app.run();
    std::cout.rdbuf(saved);
    if (code != 0) return report;
    report.ok = 1;
    report.endedInCutscene = last.str().find("\"CutScenes\"") != std::string::npos;
    clock.finish();
    std::copy(std::begin(clock.attacks), std::end(clock.attacks), std::begin(report.attacks));
    return report;
}

std::optional<RunReport> playInChild() {
    ScratchDir data("bossframe");
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        RunReport r = playBatRun(data.path.string());
        const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(written ? 0 : 1);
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

// The reported time is the mean frame of the attack; the 99th-percentile and the
// worst frame (over all runs) are counters.
void runAttack(benchmark::State& state, int attack) {
    double worst = 0.0, p99 = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::optional<RunReport> r = playInChild();
        if (!r || !r->ok) {
            state.SkipWithError("the bat run replay did not run (see the log of a henloop run)");
            break;
        }
        if (!r->endedInCutscene) {
            state.SkipWithError("the bat run replay no longer survives; record it again (tests/bosses/record_bat.py)");
            break;
        }
        const AttackFrames& a = r->attacks[attack];
        if (a.frames == 0) {
            state.SkipWithError("the replay never reached this attack");
            break;
        }
        state.SetIterationTime(a.seconds / static_cast<double>(a.frames));
        worst = std::max(worst, a.worst);
        p99 = std::max(p99, a.p99);
        frames = a.frames;
    }
    state.counters["worstFrameMs"] = worst * 1000.0;
    state.counters["p99FrameMs"] = p99 * 1000.0;
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_BatRunStalactiteRainFrame(benchmark::State& state) { runAttack(state, kRain); }
BENCHMARK(BM_BatRunStalactiteRainFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_BatRunDivesFrame(benchmark::State& state) { runAttack(state, kDives); }
BENCHMARK(BM_BatRunDivesFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
