/*
 * Runs an engine over a fresh temporary folder, so a test can write scene or prefab files, advance
 * frames and read back which hooks ran. Recorder components append to one shared log, and take()
 * empties it, so each check sees only what happened since the previous one.
 */
#pragma once
// A small engine with a temporary asset folder, for core tests.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace hl::test {

// Writes down every hook it receives as "<object>.<hook>".
class Recorder : public Component {
public:
    // One log for all recorders keeps the order of hooks across objects, which separate logs would
    // lose.
    static std::vector<std::string>& events() {
        static std::vector<std::string> e;
        return e;
    }
    std::string label;
    Ref<GameObject> other;
    int value = 0;

    static void describe(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("other", &Recorder::other).field("value", &Recorder::value);
        t.operation("Poke", &Recorder::Poke);
    }
    void Poke() { log("Poke"); }
    void log(const std::string& hook) { events().push_back((label.empty() ? gameObject().name() : label) + "." + hook); }
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }
};

// Same, but registered with a lower execution order.
class EarlyRecorder : public Recorder {};

class CoreFixture {
public:
    CoreFixture() {
        // The process id keeps test programs running at once apart, and the counter does so for
        // fixtures within one process.
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        engine = std::make_unique<Engine>(cfg);
        engine->registry().add<Recorder>("Recorder");
        // The execution order is not set here; a test gives it through setExecutionOrder.
        engine->registry().add<EarlyRecorder, Recorder>("EarlyRecorder");
        Recorder::events().clear();
    }
    ~CoreFixture() {
        // The engine goes first, while its asset folder still exists.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a following load reads it.
        std::ofstream(root / relative) << text;
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine->tick(dt);
    }
    std::vector<std::string> take() {
        // auto makes a copy here, so clearing the shared log leaves e intact.
        auto e = Recorder::events();
        Recorder::events().clear();
        return e;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
};

}  // namespace hl::test
