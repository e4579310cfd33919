// What one headless frame costs in three busy situations, the program built
// the way main() builds it (null renderer: nothing is drawn, so no frame is
// gathered for drawing either):
//   - the foresight: tests/replays/foresight_clear.replay, the frames while
//     the future plays (the ghost walking the recorded trail, the resettable
//     stage objects gathered to be put back);
//   - the tutorial stage with 300 more stage objects (traps, blocks and
//     moving platforms from the game's prefabs, in a row along the stage);
//   - the tutorial stage with 60 cats, a third of which ask the path finder
//     for a path every frame (a grid laid over the stage first).
// Each time is the mean frame over the measured frames; the worst frame is a
// counter. Every run is a forked child, as in bench_tutorial: the game keeps
// the stage to load in statics that outlive one program.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRegistration.h"
#include "abilities/Ability_FutureCreate.h"
#include "enemies/EnemyPath.h"
#include "platform/app/GameApp.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/PathFinderSystem.h"
#include "platform/path/PathResult.h"
#include "stage/ResetAbleTrap.h"
#include "support/ScratchDir.h"

namespace {

using hl::bench::ScratchDir;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Stage runs: the scene settles for this many frames, then the extra objects
// come in, then the frames after a short settling are measured.
constexpr std::int64_t kSetupFrame = 120;
constexpr std::int64_t kMeasureFrom = kSetupFrame + 30;
constexpr std::int64_t kStageFrames = kMeasureFrom + 600;

constexpr int kStageObjects = 300;
// The foresight run: its stage objects come in before the first future, high above the course.
constexpr int kForesightObjects = 60;
constexpr float kOutOfReach = 60.0f;
constexpr std::array<const char*, 6> kStagePrefabs{"ThornBlock", "QuestionBlock", "MoveTrap",
                                                   "SlideTrap",  "BearTrap",      "InvisibleBlockTrap"};
constexpr std::size_t kEnemies = 60;
constexpr int kAskEvery = 3;  // each cat asks on every third frame: a third of them each frame
const hl::Rect kGridArea{-10.0f, -10.0f, 160.0f, 40.0f};

struct Frames {
    double seconds = 0.0;
    double worst = 0.0;
    std::int64_t frames = 0;
    std::int64_t extra = 0;  // what the run counts besides: traps gathered, objects placed, paths asked
};

// Times each frame from its start to the next one's and files it when
// `measured` says the frame that just ended counts. `each` runs at every
// frame's start (after the timing), for the runs that add work.
class FrameClock : public hl::EngineSystem {
public:
    std::function<bool(hl::Engine&, std::int64_t frame)> measured;
    std::function<void(hl::Engine&, std::int64_t frame, Frames&)> each;
    Frames result;

    void beginFrame(hl::Engine& engine) override {
        const Clock::time_point now = Clock::now();
        if (started && measured(engine, frame_)) {
            const double s = std::chrono::duration<double>(now - *started).count();
            result.seconds += s;
            result.worst = std::max(result.worst, s);
            ++result.frames;
        }
        ++frame_;
        if (each) each(engine, frame_, result);
        started = Clock::now();
    }

private:
    std::optional<Clock::time_point> started;
    std::int64_t frame_ = 0;
};

// Runs one program in this (child) process and returns its figures.
Frames play(hl::AppOptions options, FrameClock& clock) {
    hl::Log::setEcho(false);
    hl::GameApp app(options);
    hl::installGame(app);
    app.addInstaller([&clock](hl::GameApp& a) { a.engine().addSystem(&clock); });
    std::ostringstream last;  // a replay run ends with one JSON line: out of the benchmark's output
    auto* saved = std::cout.rdbuf(last.rdbuf());
    const int code = app.run();
    std::cout.rdbuf(saved);
    if (code != 0) clock.result.frames = 0;
    return clock.result;
}

std::optional<Frames> inChild(const std::function<Frames(const std::string& dataDir)>& run) {
    ScratchDir data("frame");
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::close(fds[0]);
        Frames r = run(data.path.string());
        const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        ::_exit(written ? 0 : 1);  // no teardown: the figure is taken, the parent cleans the folder
    }
    ::close(fds[1]);
    Frames r;
    const bool got = ::read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!got) return std::nullopt;
    return r;
}

hl::AppOptions headless(const std::string& dataDir) {
    hl::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    return options;
}

hl::AppOptions tutorialStage(const std::string& dataDir) {
    hl::AppOptions options = headless(dataDir);
    options.scene = "InGame";
    options.sceneGiven = true;
    options.frames = kStageFrames;
    return options;
}

Frames foresightRun(const std::string& dataDir, const char* replay) {
    hl::AppOptions options = headless(dataDir);
    options.replay = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/" + replay + ".replay";
    FrameClock clock;
    clock.measured = [](hl::Engine& engine, std::int64_t) {
        for (auto* f : engine.scene().findObjectsOfType<hl::Ability_FutureCreate>(true))
            if (f->isFuturePlay) return true;
        return false;
    };
    bool placed = false;
    clock.each = [&placed](hl::Engine& engine, std::int64_t, Frames& r) {
        // Once the stage with the foresight is up, before its first future.
        if (!placed && !engine.scene().findObjectsOfType<hl::Ability_FutureCreate>(true).empty()) {
            placed = true;
            for (int i = 0; i < kForesightObjects; ++i)
                engine.instantiate(kStagePrefabs[static_cast<std::size_t>(i) % kStagePrefabs.size()],
                                   {static_cast<float>(i) * 1.5f, kOutOfReach});
        }
        if (r.extra == 0 && r.frames > 0)
            r.extra = static_cast<std::int64_t>(hl::ResetAbleTrap::GatherActive(engine.scene()).size());
    };
    return play(options, clock);
}

Frames foresightTestMap(const std::string& dataDir) { return foresightRun(dataDir, "foresight_clear"); }


Frames stageObjectsRun(const std::string& dataDir) {
    FrameClock clock;
    clock.measured = [](hl::Engine&, std::int64_t frame) { return frame >= kMeasureFrom; };
    clock.each = [](hl::Engine& engine, std::int64_t frame, Frames& r) {
        if (frame != kSetupFrame) return;
        for (int i = 0; i < kStageObjects; ++i) {
            const char* prefab = kStagePrefabs[static_cast<std::size_t>(i) % kStagePrefabs.size()];
            // A row of columns along the stage, one metre apart, three high.
            const hl::Vec2 at{static_cast<float>(i / 3) * 1.0f, 4.0f + static_cast<float>(i % 3) * 2.0f};
            r.extra += engine.instantiate(prefab, at) != nullptr;
        }
    };
    return play(tutorialStage(dataDir), clock);
}

Frames pathingEnemiesRun(const std::string& dataDir) {
    FrameClock clock;
    std::vector<hl::Ref<hl::GameObject>> cats;
    clock.measured = [](hl::Engine&, std::int64_t frame) { return frame >= kMeasureFrom; };
    clock.each = [&cats](hl::Engine& engine, std::int64_t frame, Frames& r) {
        auto spawn = [&engine](std::size_t i) {
            return hl::Ref<hl::GameObject>(engine.instantiate("CatEnemy", {4.0f + static_cast<float>(i) * 2.0f, 3.0f}));
        };
        if (frame == kSetupFrame) {
            if (auto* paths = hl::PathFinderSystem::instance()) paths->rebuildGrid(kGridArea, 0.5f);
            for (std::size_t i = 0; i < kEnemies; ++i) cats.push_back(spawn(i));
        }
        // A cat that fell out of the stage is replaced where it came in: always 60 on the stage.
        for (std::size_t i = 0; i < cats.size(); ++i)
            if (!cats[i] || !cats[i]->activeInHierarchy()) cats[i] = spawn(i);
        if (frame < kMeasureFrom) return;  // the requests of the measured frames are counted
        for (std::size_t i = 0; i < cats.size(); ++i) {
            hl::GameObject* cat = cats[i].get();
            if (!cat || cat->components().empty() || (static_cast<std::int64_t>(i) + frame) % kAskEvery != 0) continue;
            const hl::Vec2 from = cat->position();
            const hl::Vec2 to{from.x < 60.0f ? from.x + 40.0f : from.x - 40.0f, from.y};
            r.extra += hl::EnemyPath::request(*cat->components().front(), from, to, [](const hl::PathResult&) {});
        }
    };
    return play(tutorialStage(dataDir), clock);
}

void measure(benchmark::State& state, Frames (*run)(const std::string&), const char* what) {
    Frames last;
    double worst = 0.0;
    for (auto _ : state) {
        std::optional<Frames> r = inChild(run);
        if (!r || r->frames == 0) {
            state.SkipWithError(what);
            break;
        }
        state.SetIterationTime(r->seconds / static_cast<double>(r->frames));
        worst = std::max(worst, r->worst);
        last = *r;
    }
    state.counters["worstFrameMs"] = worst * 1000.0;
    state.counters["frames"] = static_cast<double>(last.frames);
    state.counters["extra"] = static_cast<double>(last.extra);
    state.counters["extraPerFrame"] = static_cast<double>(last.extra) / static_cast<double>(std::max<std::int64_t>(last.frames, 1));
}

// extra: the resettable stage objects the foresight gathered: the foresight
// test map has none of its own, so 60 come in, out of the chicken's reach.
void BM_ForesightFrame(benchmark::State& state) {
    measure(state, foresightTestMap, "the foresight replay did not reach its future (record it again)");
}
BENCHMARK(BM_ForesightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);


// extra: the stage objects placed.
void BM_StageWith300Objects(benchmark::State& state) {
    measure(state, stageObjectsRun, "the tutorial stage did not run");
}
BENCHMARK(BM_StageWith300Objects)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// extra: the path requests made in the measured frames (extraPerFrame: 20).
void BM_SixtyEnemiesAThirdAskingPaths(benchmark::State& state) {
    measure(state, pathingEnemiesRun, "the tutorial stage did not run");
}
BENCHMARK(BM_SixtyEnemiesAThirdAskingPaths)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
