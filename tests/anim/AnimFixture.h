/*
 * Drives animators through a real engine and lets tests read back what they did. A test writes
 * controller files under the temporary root, spawns an object that names one, and advances time
 * with frames(). The animation system then pushes sprites and curve values into FakeSprite and
 * calls Probe's operations by name, and both keep what they received in public fields. Warnings
 * are read from the log, counted from the end of set-up. Files go in before the object that names
 * them is spawned.
 */
#pragma once
// An engine with the animation system, a temporary assets folder, a fake
// sprite that records what clips drive, and a probe whose operations
// animation events and timeline signals can call.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationTarget.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace hl::test {

// Stands in for a drawn sprite. Sprite names are kept as a full history, while the other values
// hold only the last write, starting from the identity pose so that a return to it can be checked.
class FakeSprite : public Component, public AnimationTarget {
public:
    std::vector<std::string> sprites;  // every setSprite, in order
    Vec2 offset{};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    Color color = Color::white();
    // Tells a value written again from one left alone, which the offset itself cannot show.
    int offsetWrites = 0;

    void setSprite(const std::string& name) override { sprites.push_back(name); }
    void setLocalOffset(Vec2 o) override { offset = o; ++offsetWrites; }
    void setScale(Vec2 s) override { scale = s; }
    void setRotation(float d) override { rotation = d; }
    void setColor(Color c) override { color = c; }
    // Empty until the first setSprite, since back() on an empty vector is undefined.
    std::string shown() const { return sprites.empty() ? std::string() : sprites.back(); }
};

// Writes each call as "Op", "Op:3", "Op:0.5" or "Op:text".
class Probe : public Component {
public:
    std::vector<std::string> calls;
    // Runs inside Ping, and so in the middle of the animator's update; tests use it to change the
    // scene from an event.
    std::function<void()> onPing;

    // These strings are what the "operation" fields in the JSON must match.
    static void describe(TypeBuilder<Probe>& t) {
        t.operation("Ping", &Probe::Ping)
            .operation("Count", &Probe::Count)
            .operation("Amount", &Probe::Amount)
            .operation("Say", &Probe::Say);
    }
    // The call is recorded first, so the hook already finds it in the list.
    void Ping() {
        calls.push_back("Ping");
        if (onPing) onPing();
    }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    // fmt prints the shortest form, "Amount:0.5", where std::to_string would give
    // "Amount:0.500000".
    void Amount(float v) { calls.push_back("Amount:" + fmt::format("{}", v)); }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    // Matches whole entries: "Count:7" is found, "Count" alone is not.
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class AnimTest : public ::testing::Test {
protected:
    // Frames of 1/16 s keep every sum exact in binary.
    static constexpr double kFrame = 1.0 / 16.0;

    // The process id and a counter give each fixture its own folder, so parallel runs and later
    // tests do not share files.
    AnimTest() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("henloop-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "anim");
        std::filesystem::create_directories(root / "scenes");
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        engine = std::make_unique<Engine>(cfg);
        system = std::make_unique<AnimationSystem>(*engine);
        AnimationSystem::registerComponents(engine->registry());
        // Needed for scenes loaded from JSON, which create components by these names; spawn() adds
        // them directly.
        engine->registry().add<FakeSprite>("FakeSprite");
        engine->registry().add<Probe>("Probe");
        Log::setEcho(false);
        logStart = Log::nextIndex();
    }
    // The system was built on the engine, so it goes first, and the folder goes once nothing is
    // running on it. Echo is a global switch and has to be put back for other tests.
    ~AnimTest() override {
        system.reset();
        engine.reset();
        Log::setEcho(true);
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }

    // Plain pointers into an object the scene owns; they dangle once that object is destroyed.
    struct Animated {
        GameObject* object;
        Animator* animator;
        FakeSprite* sprite;
        Probe* probe;
    };
    // An object with a fake sprite, a probe and an animator on the given
    // controller file; the fields are in place before the animator wakes.
    Animated spawn(const std::string& controllerPath, const std::string& name = "Hen", bool unscaled = false,
                   const std::string& sheet = "") {
        auto o = std::make_unique<GameObject>(name);
        auto* sprite = o->addComponent<FakeSprite>();
        auto* probe = o->addComponent<Probe>();
        auto* animator = o->addComponent<Animator>();
        animator->controller = controllerPath;
        animator->updateUnscaled = unscaled;
        animator->spriteSheet = sheet;
        GameObject* raw = engine->scene().addRoot(std::move(o));
        return {raw, animator, sprite, probe};
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->tick(dt);
    }

    // Compares levels by their order, so the default returns warnings and anything above them.
    std::vector<LogLine> logLines(LogLevel atLeast = LogLevel::Warning) const {
        std::vector<LogLine> out;
        for (auto& l : Log::since(logStart))
            if (l.level >= atLeast) out.push_back(l);
        return out;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AnimationSystem> system;
    std::uint64_t logStart = 0;
};

}  // namespace hl::test
