// henloop_soak: a seeded bot that plays every map through the driver with
// random input, for as many frames as asked, in a build with the address and
// undefined-behaviour sanitizers (a fault stops the run with the sanitizer's
// report). It enters each map as a player would (the stored map id, then
// InGame through the loading screen), holds and lets go of random keys and
// fingers, and enters the map again whenever play has left it.
//   henloop_soak [--frames N] [--seed S] [--maps FIRST-LAST] [--verbose 1]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRegistration.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/Log.h"

namespace {

using nlohmann::json;

// Escape and Back stay out: they open the pause menu and the quit question, which wait for a
// button the bot does not press, with the game's time stopped.
constexpr const char* kKeys[] = {"Left", "Right", "Up", "Down", "Jump", "K", "L", "Enter"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

struct Figures {
    std::int64_t frames = 0;
    std::int64_t commands = 0;
    std::int64_t entries = 0;   // times a map was entered
    std::int64_t refused = 0;   // answers with ok false (expected now and then: a click on nothing)
    std::int64_t failures = 0;  // "command failed": an exception reached the driver
    std::int64_t checks = 0;    // state looks while playing
    std::int64_t frozen = 0;    // of them, with the game's time stopped (pause menu, a power, a screen)
    std::int64_t fallen = 0;    // the chicken found far below the world, still falling
    std::int64_t stuckLoading = 0;  // the loading screen still up after 400 frames
    std::int64_t restarts = 0;      // the game quit itself (its quit button) and was started again
};

// Far below every map's ground: a chicken here fell past every falling zone.
constexpr double kBelowTheWorld = -100.0;

class Bot {
public:
    Bot(hl::Driver& driver, std::uint64_t seed) : driver_(driver), rng_(seed) {}

    // Steps n frames; the frames that ran (none once the game has quit).
    std::int64_t step(int n) {
        json a = send({{"cmd", "step"}, {"frames", n}});
        const std::int64_t frame = a.value("frame", lastFrame_);
        const std::int64_t ran = frame - lastFrame_;
        lastFrame_ = frame;
        figures.frames += ran;
        if (n > 0 && ran == 0) quit = true;
        return ran;
    }

    json send(const json& cmd) {
        ++figures.commands;
        json a = driver_.handle(cmd.dump());
        if (!a.value("ok", false)) {
            ++figures.refused;
            const std::string error = a.value("error", "");
            if (verbose) std::fprintf(stderr, "soak: refused %s -> %s\n", cmd.dump().c_str(), error.c_str());
            if (error.rfind("command failed", 0) == 0) {
                ++figures.failures;
                std::fprintf(stderr, "soak: %s -> %s\n", cmd.dump().c_str(), error.c_str());
            }
        }
        return a;
    }

    void enter(int map) {
        ++figures.entries;
        stoppedLooks_ = 0;
        for (const char* k : kKeys) send({{"cmd", "key"}, {"key", k}, {"down", false}});
        step(1);
        // The loading screen runs on the game's time: when it is stopped (a screen that waits for a
        // press), through the title, which sets it going again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0 || send({{"cmd", "state"}}).value("timeScale", 1.0) == 0.0) {
                send({{"cmd", "load"}, {"scene", "Title"}});
                step(30);
            }
            send({{"cmd", "set_pref"}, {"key", "inGame.saveMapid"}, {"int", map}});
            send({{"cmd", "set_pref"}, {"key", "inGame.tempLife"}, {"int", 9}});
            send({{"cmd", "set_pref"}, {"key", "inGame.saveCurrentChickenIndex"}, {"int", pick(0, 4)}});
            send({{"cmd", "load"}, {"scene", "InGame"}, {"via", "Loading"}});
            for (int wait = 0; wait < 20; ++wait) {
                // Mostly the stage; the story first on a fresh game's tutorial.
                const std::string scene = send({{"cmd", "state"}}).value("scene", "");
                if (scene != "Loading" && scene != "Title") return;
                if (step(20) == 0) return;
            }
            ++figures.stuckLoading;
            if (verbose) {
                json st = send({{"cmd", "state"}});
                std::fprintf(stderr, "soak: stuck at frame %lld in %s, time scale %g, overlay %s, statics %s\n",
                             static_cast<long long>(st.value("frame", 0)), st.value("scene", "?").c_str(),
                             st.value("timeScale", -1.0), st.value("overlay", json()).dump().c_str(),
                             st.value("statics", json()).dump().c_str());
            }
        }
    }

    // Plays the map until `end` frames have run in all (entering and waiting count too); false
    // when the game quit on the way (its own quit button, pressed at random).
    bool play(int map, std::int64_t end) {
        enter(map);
        while (figures.frames < end && !quit) {
            act();
            step(static_cast<int>(std::min<std::int64_t>(pick(1, 20), end - figures.frames)));
            if (++loops_ % 8 == 0) {
                json s = send({{"cmd", "state"}});
                ++figures.checks;
                if (s.value("timeScale", 1.0) == 0.0) {
                    ++figures.frozen;
                }
                // The game over screen, a cleared stage's cutscene, a menu's way back to the title: in again.
                const bool fallen = s.contains("player") && s["player"].is_object() && s["player"].value("y", 0.0) < kBelowTheWorld;
                if (fallen) ++figures.fallen;
                if (fallen || s.value("scene", "") == "Title") enter(map);
                // Stopped time in a stage is the pause menu (or a screen that waits for a press): Escape
                // or a press of each key gets play going again, as a player would.
                else if (s.value("timeScale", 1.0) == 0.0 && ++stoppedLooks_ > kStoppedLooksBeforeLeaving) enter(map);
                else if (s.value("timeScale", 1.0) == 0.0) unfreeze();
                else stoppedLooks_ = 0;
            }
        }
        return !quit;
    }

    Figures figures;
    bool verbose = false;
    bool quit = false;

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Stopped time in a stage is a screen that waits for a press (or a power at work): Enter and
    // Jump answer it.
    void unfreeze() {
        static constexpr const char* kAnswers[] = {"Enter", "Jump"};
        const char* k = kAnswers[frozenChecks_++ % 2];
        send({{"cmd", "key"}, {"key", k}, {"down", true}});
        step(2);
        send({{"cmd", "key"}, {"key", k}, {"down", false}});
        step(2);
    }

    void act() {
        int roll = pick(0, 99);
        if (roll < 60) {
            int k = pick(0, kKeyCount - 1);
            send({{"cmd", "key"}, {"key", kKeys[k]}, {"down", pick(0, 2) != 0}});
        } else if (roll < 75) {
            send({{"cmd", "axis"}, {"value", pick(-100, 100) / 100.0}});
        } else if (roll < 90) {
            send({{"cmd", "touch"}, {"finger", pick(0, 12)}, {"x", pick(-50, 1970)}, {"y", pick(-50, 1130)},
                  {"down", pick(0, 1) == 1}});
        } else if (roll < 97) {
            send({{"cmd", "pointer"}, {"x", pick(0, 1920)}, {"y", pick(0, 1080)}, {"down", pick(0, 1) == 1}});
        } else {
            send({{"cmd", "find"}, {"name", "Main Camera"}});
        }
    }

    hl::Driver& driver_;
    std::mt19937_64 rng_;
    std::int64_t frozenChecks_ = 0;
    std::int64_t loops_ = 0;
    std::int64_t lastFrame_ = 0;
    int stoppedLooks_ = 0;
    static constexpr int kStoppedLooksBeforeLeaving = 12;  // some 1,000 frames
};

}  // namespace

int main(int argc, char** argv) {
    std::int64_t framesPerMap = 2000;
    std::uint64_t seed = 1;
    // Every map id the game has: the tutorial, the five chapters' stages and boss runs (1-13) and the test
    // chapter's maps up to the one that holds every stage object kind (22).
    constexpr int kLastMap = 22;
    int first = 0, last = kLastMap;
    bool verbose = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--frames") framesPerMap = std::atoll(argv[i + 1]);
        else if (a == "--verbose") verbose = std::atoi(argv[i + 1]) != 0;
        else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (a == "--maps" && std::sscanf(argv[i + 1], "%d-%d", &first, &last) >= 1) {
            if (last < first) last = first;
        } else {
            std::fprintf(stderr, "usage: henloop_soak [--frames N per map] [--seed S] [--maps FIRST-LAST] [--verbose 1]\n");
            return 2;
        }
    }
    const auto data = std::filesystem::temp_directory_path() / ("henloop-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    hl::Log::setEcho(false);
    hl::AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.scene = "Title";
    o.seed = seed;
    int code = 0;
    Figures total;
    const auto began = std::chrono::steady_clock::now();
    int map = first;
    std::int64_t end = framesPerMap;
    while (map <= last) {
        // Each game runs in a process of its own; one that quit itself (its quit button, pressed at
        // random) is started again, as a player would, and the map goes on. A sanitizer report ends
        // the child with a failing status, and the soak with it.
        struct Progress {
            Figures figures;
            int map;
            std::int64_t end;
            bool quit;
        } progress{total, map, end, false};
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            hl::GameApp app(o);
            hl::installGame(app);
            if (!app.startInProcess()) ::_exit(1);
            Bot bot(*app.driver(), seed + static_cast<std::uint64_t>(total.restarts));
            bot.verbose = verbose;
            bot.figures = total;
            for (; map <= last; ++map, end += framesPerMap) {
                if (!bot.play(map, end)) break;
                const nlohmann::json s = app.driver()->handle(R"({"cmd":"state"})");
                std::printf("soak: map %d done in scene %s, %lld frames in all\n", map, s.value("scene", "?").c_str(),
                            static_cast<long long>(bot.figures.frames));
                std::fflush(stdout);
            }
            progress = {bot.figures, map, end, bot.quit};
            if (::write(fds[1], &progress, sizeof progress) != static_cast<ssize_t>(sizeof progress)) ::_exit(1);
            ::close(fds[1]);
            std::fflush(stdout);
            ::_exit(0);
        }
        ::close(fds[1]);
        const bool got = ::read(fds[0], &progress, sizeof progress) == static_cast<ssize_t>(sizeof progress);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("soak: the game on map %d ended with %s %d\n", map, WIFEXITED(status) ? "status" : "signal",
                        WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
            return 1;
        }
        total = progress.figures;
        map = progress.map;
        end = progress.end;
        if (progress.quit) ++total.restarts;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const auto& f = total;
    std::printf("soak: seed %llu, maps %d-%d, %lld frames, %lld commands, %lld map entries, %lld refused, "
                "%lld failed, time stopped at %lld of %lld looks, fallen below the world %lld times, loading screen "
                "stuck %lld times, %lld restarts after the game quit, %.0f s\n",
                static_cast<unsigned long long>(seed), first, last, static_cast<long long>(f.frames),
                static_cast<long long>(f.commands), static_cast<long long>(f.entries), static_cast<long long>(f.refused),
                static_cast<long long>(f.failures), static_cast<long long>(f.frozen), static_cast<long long>(f.checks),
                static_cast<long long>(f.fallen), static_cast<long long>(f.stuckLoading),
                static_cast<long long>(f.restarts), seconds);
    code = f.failures == 0 ? 0 : 1;
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return code;
}
