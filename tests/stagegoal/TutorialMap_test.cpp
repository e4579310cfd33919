// The tutorial map as content: it builds cleanly and its markers stand where
// a chicken can reach them.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/body/Physics2D.h"
#include "platform/level/MapInstance.h"
#include "platform/view/TextLabel.h"

namespace hl::test {
namespace {

// Loads a one-object stage whose MapInstance builds the map, then checks it in two passes. The
// placed objects are first inspected as built: names, the pit's tag and size, the sign texts. The
// stage then runs, and downward rays and the player's own landing show that the ground holds.
TEST(TutorialMap, BuildsWithoutProblemsAndStandsItsMarkersOnGround) {
    StageFixture f;
    f.writeStage("tutorial", R"({"name": "Stage0", "components": [{"type": "MapInstance", "map": "maps/map_00.tmj"}]})",
                 {-50.0f, 0.6f});
    f.load("tutorial");
    auto* map = f.find("Stage0")->getComponent<MapInstance>();
    ASSERT_TRUE(map->built());
    // Each problem becomes its own non-fatal failure, so one run lists them all.
    for (const LevelProblem& p : map->problems()) ADD_FAILURE() << p.text();

    for (const char* name : {"StartPos", "SavePoint", "Pit", "GoalView", "Goal"})
        EXPECT_NE(map->placedByName(name), nullptr) << name;
    GameObject* pit = map->placedByName("Pit");
    // Fatal, because the next lines dereference the pit.
    ASSERT_NE(pit, nullptr);
    EXPECT_EQ(pit->tag(), "FALLINGABLE");
    EXPECT_EQ(pit->getComponent<BoxCollider2D>()->size, (Vec2{3.0f, 1.0f}));

    int signs = 0;
    for (GameObject* o : map->placedObjects()) {
        if (auto* label = o->getComponent<TextLabel>()) {
            ++signs;
            EXPECT_FALSE(label->text.empty()) << o->name();
        }
    }
    EXPECT_GE(signs, 5);

    f.frames(2);
    for (const char* name : {"StartPos", "SavePoint", "Goal"}) {
        Vec2 at = map->placedByName(name)->position();
        // The ray starts 0.5 above the marker and runs 2 down, so ground counts down to 1.5 below
        // it: a marker at y 3 needs ground between 3.5 and 1.5.
        auto hit = Physics2D::raycast(at + Vec2{0.0f, 0.5f}, {0.0f, -1.0f}, 2.0f, Physics2D::mask({"Ground"}));
        EXPECT_TRUE(hit.has_value()) << name << " has no ground under it";
    }

    // The start position puts the chicken on the grass, where it stands.
    EXPECT_TRUE(f.runUntil([&] { return f.player()->isGround; }, 120));
    // Only x is compared, as the height depends on the landing.
    EXPECT_NEAR(f.player()->gameObject().position().x, map->placedByName("StartPos")->position().x, 1e-3);
}

}  // namespace
}  // namespace hl::test
