// The tutorial played through the driver: every platform it shows can be
// stood on, and what looks solid stops the chicken.
#include <gtest/gtest.h>

#include <string>

#include "../app/RunGame.h"
#include "../tutorialshots/DrivenGame.h"

namespace hl {
namespace {

using nlohmann::json;

// Where the chicken stands on a surface: its position is 0.5 above its feet.
constexpr double kFeet = 0.5;

class Tutorial {
public:
    Tutorial() : game_({"--headless", "--drive", "--scene", "InGame", "--data-dir", data_.path.string()}) {
        game_.stepUntil([](const json& s) { return s["game"]["isGameStart"].get<bool>(); }, 600);
    }

    json player() { return game_.state()["player"]; }

    // Holds Right until the chicken is grounded at x or further (or `frames` run out).
    json walkTo(double x, int frames = 900) {
        game_.key("Right", true);
        json p = game_.stepUntil(
            [x](const json& s) { return s["player"]["x"].get<double>() >= x && s["player"]["isGround"].get<bool>(); },
            frames);
        game_.key("Right", false);
        return p.is_null() ? player() : p["player"];
    }
    // Holds Right for a while, whatever happens.
    json push(int frames) {
        game_.key("Right", true);
        game_.step(frames);
        game_.key("Right", false);
        return player();
    }
    // A jump to the right, Right held for `hold` frames or until the landing;
    // the chicken as it stands again.
    json jumpRight(int hold = 1000) {
        game_.key("Right", true);
        game_.tap("Jump");
        for (int i = 0; i < hold && i < 10; ++i) game_.step();
        if (hold <= 10) game_.key("Right", false);
        // Landed: standing and no longer rising (rising past a ledge's side
        // touches it with the ground probe).
        game_.stepUntil(
            [](const json& s) { return s["player"]["isGround"].get<bool>() && s["player"]["vy"].get<double>() <= 0.0; },
            240);
        game_.key("Right", false);
        game_.step(10);
        return player();
    }

private:
    test::TempDir data_;
    test::DrivenGame game_;
};

double feet(const json& p) { return p["y"].get<double>() - kFeet; }

TEST(TutorialMap, EveryPlatformOnTheWayCanBeStoodOnAndCratesAreSolid) {
    Tutorial t;
    // Up the two steps, over the pit.
    for (double at : {14.6, 18.6}) {
        t.walkTo(at);
        t.jumpRight();
    }
    EXPECT_NEAR(feet(t.player()), 4.0, 0.05) << "on the upper step";
    t.walkTo(38.4);
    json past = t.jumpRight();
    EXPECT_GT(past["x"].get<double>(), 43.0) << past.dump();

    // The floating island is in reach of a jump from the ground.
    t.walkTo(45.6);
    json island = t.jumpRight();
    EXPECT_NEAR(feet(island), 4.0, 0.05) << island.dump();
    EXPECT_GE(island["x"].get<double>(), 47.0);
    EXPECT_LE(island["x"].get<double>(), 50.0);

    // Off the island and into the crates: they stop the chicken ...
    json stopped = t.push(120);
    EXPECT_NEAR(feet(stopped), 2.0, 0.05) << stopped.dump();
    EXPECT_LT(stopped["x"].get<double>(), 52.0) << "walked through the crate";
    // ... and carry it up, one crate at a time (a short hop onto each).
    EXPECT_NEAR(feet(t.jumpRight(10)), 3.0, 0.05);
    t.push(30);
    EXPECT_NEAR(feet(t.jumpRight(10)), 4.0, 0.05);
}

}  // namespace
}  // namespace hl
