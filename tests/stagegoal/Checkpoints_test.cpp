// Where an attempt starts and resumes: the start position and the save points.
#include <gtest/gtest.h>

#include "StageFixture.h"
#include "platform/anim/Animator.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::test {
namespace {

bool lit(const StageFixture& f, const std::string& flag) {
    GameObject* o = f.find(flag);
    Animator* a = o ? o->getComponentInChildren<Animator>(true) : nullptr;
    return a && (a->isInState("SavePoint_Off_to_On") || a->isInState("SavePoint_On"));
}

const char* kTwoFlags = R"(
  {"prefab": "StartPos", "name": "Start", "position": [2, 1]},
  {"prefab": "SavePointFlag", "name": "FlagA", "position": [6, 1]},
  {"prefab": "SavePointFlag", "name": "FlagB", "position": [12, 1]})";

TEST(StartPos, HidesItsMarkerAndPlacesThePlayerAFrameLate) {
    StageFixture f;
    f.writeStage("stage", kTwoFlags);
    f.load("stage");
    EXPECT_FLOAT_EQ(f.find("Start")->getComponent<SpriteRenderer>()->color.a, 0.0f);
    f.frames(1);
    EXPECT_NEAR(f.player()->gameObject().position().x, 0.0f, 1e-4);
    f.frames(2);
    EXPECT_NEAR(f.player()->gameObject().position().x, 2.0f, 1e-4);
}

TEST(SavePointFlag, TheFirstFlagTouchedIsWhereTheNextAttemptBegins) {
    StageFixture f;
    f.writeStage("stage", kTwoFlags);
    f.load("stage");
    f.frames(3);
    EXPECT_FALSE(lit(f, "FlagA"));

    f.player()->gameObject().setPosition({6.0f, 0.6f});
    f.frames(2);
    EXPECT_TRUE(SceneController::isSavePointChecked);
    EXPECT_EQ(SceneController::savePointPos, (Vec2{6.0f, 1.0f}));
    EXPECT_TRUE(lit(f, "FlagA"));
    EXPECT_FALSE(lit(f, "FlagB"));

    // A later flag changes nothing: one save point per attempt.
    f.player()->gameObject().setPosition({12.0f, 0.6f});
    f.frames(2);
    EXPECT_EQ(SceneController::savePointPos, (Vec2{6.0f, 1.0f}));
    EXPECT_FALSE(lit(f, "FlagB"));

    // The stage reloads after a death: the chicken starts at the flag, the
    // start position leaves it there, and every flag shows lit.
    f.load("stage");
    f.frames(5);
    EXPECT_NEAR(f.player()->gameObject().position().x, 6.0f, 1e-4);
    EXPECT_TRUE(lit(f, "FlagA"));
    EXPECT_TRUE(lit(f, "FlagB"));
}

TEST(SavePointFlag, IgnoresADeadChickenAndOtherBodies) {
    StageFixture f;
    f.writeStage("stage", kTwoFlags + std::string(R"(,
      {"name": "Crate", "tag": "Object", "layer": "Object", "position": [12, 3],
       "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})"));
    f.load("stage");
    f.frames(60);  // the crate falls through flag B onto the floor
    EXPECT_FALSE(SceneController::isSavePointChecked);

    f.player()->playerState = PlayerState::DEAD;
    f.player()->gameObject().setPosition({6.0f, 0.6f});
    f.frames(3);
    EXPECT_FALSE(SceneController::isSavePointChecked);
    EXPECT_FALSE(lit(f, "FlagA"));
}

}  // namespace
}  // namespace hl::test
