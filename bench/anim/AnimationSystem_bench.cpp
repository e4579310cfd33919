// One frame of a busy stage: 50 chickens and critters, each animator
// walking, hopping, landing and idling through parameter-driven transitions.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTarget.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

using namespace hl;

// Receives what an Animator writes out. The sprite name and the local offset leave a trace in
// fields, while scale, rotation and colour calls end in empty bodies, so nearly all the time
// measured is the animation code's own.
class BenchSprite : public Component, public AnimationTarget {
public:
    // Adds up the lengths of the names, not the number of calls: setSprite("chicken/idle_0") adds
    // 14.
    std::size_t changes = 0;
    Vec2 offset{};
    void setSprite(const std::string& name) override { changes += name.size(); }
    void setLocalOffset(Vec2 o) override { offset = o; }
    void setScale(Vec2) override {}
    void setRotation(float) override {}
    void setColor(Color) override {}
};

// Receives the walk clip's events. The operation is found by its string, so "Step" in describe and
// in kController must stay the same.
class Listener : public Component {
public:
    int steps = 0;
    static void describe(TypeBuilder<Listener>& t) { t.operation("Step", &Listener::Step); }
    void Step() { ++steps; }
};

// The parameter names here must match those drive() sets. Jump has two frames at 10 a second, so
// it lasts 0.2 s, where its position curve also ends; Jump and Land don't loop and leave by exit
// time, the other states leave by a condition.
constexpr const char* kController = R"({
    "sheet": "chicken",
    "parameters": [{"name": "speed", "type": "float"}, {"name": "grounded", "type": "bool", "default": true},
                   {"name": "jump", "type": "trigger"}, {"name": "stun", "type": "int"}],
    "clips": [
        {"name": "idle", "frameRate": 6, "frames": ["chicken/idle_0", "chicken/idle_1", "chicken/idle_2", "chicken/idle_3"]},
        {"name": "walk", "frameRate": 12,
         "frames": ["chicken/walk_0", "chicken/walk_1", "chicken/walk_2", "chicken/walk_3", "chicken/walk_4", "chicken/walk_5"],
         "events": [{"frame": 2, "operation": "Step"}, {"frame": 5, "operation": "Step"}]},
        {"name": "jump", "frameRate": 10, "frames": ["chicken/jump_0", "chicken/rise_0"],
         "curves": {"position": [{"time": 0, "value": [0, 0]}, {"time": 0.2, "value": [0, 0.1]}]}},
        {"name": "fall", "frameRate": 8, "frames": ["chicken/fall_0"]},
        {"name": "land", "frameRate": 16, "frames": ["chicken/land_0", "chicken/land_1"]},
        {"name": "stun", "frameRate": 8, "frames": ["chicken/stun_0", "chicken/stun_1", "chicken/stun_2", "chicken/stun_3"]}],
    "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
               {"name": "Jump", "clip": "jump", "loop": false}, {"name": "Fall", "clip": "fall"},
               {"name": "Land", "clip": "land", "loop": false}, {"name": "Stun", "clip": "stun"}],
    "transitions": [
        {"from": "Any State", "to": "Stun", "conditions": [{"parameter": "stun", "mode": "Greater", "value": 0}]},
        {"from": "Stun", "to": "Idle", "conditions": [{"parameter": "stun", "mode": "Equals", "value": 0}]},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "speed", "mode": "Greater", "value": 0.1}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "Less", "value": 0.1}]},
        {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]},
        {"from": "Walk", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "If"}]},
        {"from": "Jump", "to": "Fall", "hasExitTime": true, "exitTime": 1},
        {"from": "Fall", "to": "Land", "conditions": [{"parameter": "grounded", "mode": "If"}]},
        {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

struct Stage {
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimationSystem> system;
    // Borrowed pointers: the scene owns the objects, so these are valid only while the engine
    // lives.
    std::vector<Animator*> animators;
    int frame = 0;

    explicit Stage(int count) {
        Log::setEcho(false);
        // The process id in the name keeps two runs at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("henloop-anim-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "anim");
        // The stream is a temporary, closed at the end of this statement, so the controller is
        // complete on disk before the engine exists.
        std::ofstream(root / "anim" / "hen.json") << kController;
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        system = std::make_unique<AnimationSystem>(*engine);
        AnimationSystem::registerComponents(engine->registry());
        engine->registry().add<Listener>("Listener");
        static const char* sheets[] = {"chicken_white", "chicken_brown", "chicken_blue", "chicken_pink",
                                       "chicken_skyblue"};
        for (int i = 0; i < count; ++i) {
            auto o = std::make_unique<GameObject>("Hen" + std::to_string(i));
            o->addComponent<BenchSprite>();
            o->addComponent<Listener>();
            auto* a = o->addComponent<Animator>();
            a->controller = "anim/hen.json";
            a->spriteSheet = sheets[i % 5];
            // Moving the unique_ptr leaves the object where it is, so the Animator pointer taken
            // above still holds.
            engine->scene().addRoot(std::move(o));
            animators.push_back(a);
        }
    }
    ~Stage() {
        // The system was built on a reference to the engine, so it goes first; the folder goes
        // last, once nothing that was given its path is left.
        system.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // Game code's side of a frame: each animal changes its mind on its own beat.
    void drive() {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* a = animators[i];
            // 7 and 120 share no factor, so 50 animals have 50 different beats and at most one
            // jumps in a frame. Animal 0 reaches beat 30 at frame 30, animal 1 at frame 23.
            int beat = (frame + static_cast<int>(i) * 7) % 120;
            a->setFloat("speed", beat < 60 ? 1.0f : 0.0f);
            if (beat == 30) a->setTrigger("jump");
            // Off the ground through beat 45: a jump at beat 30 plays for about 12 frames of 1/60
            // s, then Fall holds until beat 46 lets it land.
            a->setBool("grounded", beat > 45);
            // Beats 100 to 109 lie in the half with speed 0, so the stun interrupts idling and not
            // walking.
            a->setInteger("stun", beat >= 100 && beat < 110 ? 1 : 0);
        }
    }
};

void BM_FrameOf50Animators(benchmark::State& state) {
    Stage stage(50);
    for (auto _ : state) {
        // Setting the parameters is inside the timed loop, so its cost is part of the result.
        stage.drive();
        stage.engine->tick(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_FrameOf50Animators);

void BM_AnimationStepOf50Animators(benchmark::State& state) {
    Stage stage(50);
    // One untimed tick keeps the first frame's work on new objects out of the figure.
    stage.engine->tick(1.0 / 60.0);
    for (auto _ : state) {
        stage.drive();
        // Calls the animation step directly, without a tick, which leaves the rest of the engine's
        // frame out.
        stage.system->afterUpdate(*stage.engine);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_AnimationStepOf50Animators);

}  // namespace
