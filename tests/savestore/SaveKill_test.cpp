// The game killed at random instants while it saves. The driver sends one
// set after another, keeping many in flight, and counts the answers: every
// {"ok":true} is a save the game acknowledged. Whatever instant SIGKILL lands
// on, the store left behind must open without complaint, hold every
// acknowledged value (or a later one) and nothing the game was never sent.
//
// HENLOOP_KILL_TRIALS sets the number of trials (the long form: 1000; see
// docs/RELIABILITY.md); each trial gets its own moment from a seeded draw,
// so a failing trial can be run again by its number.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/SecureStore.h"
#include "savestore/GameProcess.h"

namespace hl::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultTrials = 60;
constexpr int kTrialsPerInstall = 6;  // a fresh folder every few trials: kills while the key is made
constexpr int kInFlight = 16;         // sets sent ahead of their answers
constexpr int kLatestKillMs = 60;     // after the first answer
constexpr int kLatestStartKillMs = 400;  // a fresh folder's kill counts from the start: the game may be opening it

int trials() {
    const char* env = std::getenv("HENLOOP_KILL_TRIALS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kDefaultTrials;
}

// One set per round: "counter" = n, then "mirror" = n as text. A saved state
// therefore has mirror equal to counter or one behind it.
std::string setLine(int n) {
    if (n % 2 == 1)
        return R"({"cmd":"set_pref","key":"counter","int":)" + std::to_string((n + 1) / 2) + "}";
    return R"({"cmd":"set_pref","key":"mirror","string":")" + std::to_string(n / 2) + "\"}";
}

struct Trial {
    int sent = 0;   // set lines written to the game
    int acked = 0;  // {"ok":true} answers read back
    bool refused = false;
};

// Feeds sets until the moment comes, then kills.
Trial saveUntilKilled(GameProcess& game, int delayMs, bool fromStart, int firstSet) {
    Trial t;
    Clock::time_point killAt = Clock::now() + std::chrono::milliseconds(delayMs);
    bool armed = fromStart;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < giveUp && !game.ended()) {
        while (t.sent - t.acked < kInFlight) game.send(setLine(firstSet + t.sent++));
        if (armed && Clock::now() >= killAt) break;
        for (const std::string& line : game.readLines(1)) {
            if (line.find("\"ok\":true") != std::string::npos) ++t.acked;
            else t.refused = true;
        }
        if (!armed && t.acked > 0) {
            armed = true;
            killAt = Clock::now() + std::chrono::milliseconds(delayMs);
        }
    }
    game.kill();
    return t;
}

TEST(SaveKill, StoreSurvivesKillsAtRandomInstants) {
    std::signal(SIGPIPE, SIG_IGN);
    const fs::path root = fs::temp_directory_path() / ("henloop-savekill-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const int n = trials();
    int lastRounds = 0;  // sets the store held after the previous trial in this folder
    long acknowledged = 0;
    fs::path folder;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("trial " + std::to_string(i));
        const bool fresh = i % kTrialsPerInstall == 0;
        if (fresh) {
            folder = root / ("install" + std::to_string(i / kTrialsPerInstall));
            fs::create_directories(folder);
            lastRounds = 0;
        }
        std::mt19937 draw(static_cast<unsigned>(i) * 2654435761u + 17u);
        const int delayMs = std::uniform_int_distribution<int>(0, fresh ? kLatestStartKillMs : kLatestKillMs)(draw);

        Trial t;
        {
            GameProcess game("--headless --drive --data-dir " + folder.string());
            ASSERT_TRUE(game.started());
            // Counting on from what the folder holds keeps every value new.
            t = saveUntilKilled(game, delayMs, fresh, lastRounds + 1);
        }
        ASSERT_FALSE(t.refused) << "a save was refused";
        acknowledged += t.acked;

        Log::setEcho(false);
        const std::uint64_t since = Log::nextIndex();
        SecureStore store(folder);
        Log::setEcho(true);
        for (const auto& line : Log::since(since))
            EXPECT_LT(line.level, LogLevel::Warning) << "the store did not open cleanly: " << line.text;
        EXPECT_TRUE(store.saving());
        for (const char* aside : {"secure.store.corrupt", "secure.key.corrupt"})
            EXPECT_FALSE(fs::exists(folder / aside)) << aside;

        const int counter = store.getInt("counter", 0);
        const int mirror = std::stoi(store.getString("mirror", "0"));
        // Rounds the store holds: counter's sets and mirror's, in order.
        const int rounds = counter > mirror ? 2 * counter - 1 : 2 * counter;
        EXPECT_TRUE(mirror == counter || mirror == counter - 1) << "counter " << counter << ", mirror " << mirror;
        EXPECT_GE(rounds, lastRounds + t.acked) << "an acknowledged save was lost";
        EXPECT_LE(rounds, lastRounds + t.sent) << "the store holds a value never sent";
        lastRounds = rounds;
    }
    fs::remove_all(root);
    std::printf("%d kills, %ld acknowledged saves, none lost\n", n, acknowledged);
}

}  // namespace
}  // namespace hl::test
