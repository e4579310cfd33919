// An Animator drives a SpriteRenderer: clip frames swap the drawn sprite and
// the curves sit on top of what the object itself says.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/view/SpriteRenderer.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

constexpr double kStep = 1.0 / 16.0;  // exact in binary, so frame edges land where expected

// One looping state: two frames of a quarter second each, with constant
// offset, scale, rotation and colour curves.
std::shared_ptr<const AnimatorController> blinkController() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Blink";
    clip.appendFrame("chicken_white/idle_0", 0.25);
    clip.appendFrame("chicken_white/walk_2", 0.25);
    clip.position.add(0.0, Vec2{1.0f, 0.0f});
    clip.scale.add(0.0, Vec2{2.0f, 0.5f});
    clip.rotation.add(0.0, 30.0f);
    clip.color.add(0.0, Color{1.0f, 0.0f, 0.0f, 0.5f});
    clip.length = 0.5;
    c->clips.push_back(clip);
    AnimatorState s;
    s.name = "Blink";
    s.clip = 0;
    c->states.push_back(s);
    c->animatesPosition = c->animatesScale = c->animatesRotation = c->animatesColor = true;
    c->finish();
    return c;
}

const SpriteCommand& onlySprite(const DrawList& list) {
    for (const auto& e : list.sorted())
        if (e.kind == DrawKind::Sprite) return list.sprite(e);
    throw std::runtime_error("no sprite drawn");
}

TEST(AnimatedSprite, FramesSwapTheSpriteAndCurvesLayerOnTheObject) {
    ViewEngine v(std::make_unique<NullRenderer>(PixelSize{320, 180}));
    AnimationSystem anim(*v.engine);
    GameObject* parent = v.object("Coop", {10.0f, 0.0f});
    parent->setLocalScale({2.0f, 2.0f});
    GameObject* hen = v.scene().createObject("Hen", parent);
    auto* sprite = hen->addComponent<SpriteRenderer>();
    sprite->setSprite("chicken_white/idle_0");
    sprite->color = {0.5f, 1.0f, 1.0f, 1.0f};
    hen->addComponent<Animator>()->setControllerAsset(blinkController());

    v.engine->tick(kStep);
    EXPECT_EQ(sprite->spriteName(), "chicken_white/idle_0");
    for (int i = 0; i < 4; ++i) v.engine->tick(kStep);  // 5/16 s: the second frame
    EXPECT_EQ(sprite->spriteName(), "chicken_white/walk_2");

    const SpriteCommand& c = onlySprite(v.view->lastDrawList());
    ASSERT_NE(c.sprite, nullptr);
    EXPECT_EQ(c.sprite->name, "chicken_white/walk_2");
    // Tint multiplies the object's own colour, which stays as the game set it.
    EXPECT_FLOAT_EQ(c.color.r, 0.5f);
    EXPECT_FLOAT_EQ(c.color.g, 0.0f);
    EXPECT_FLOAT_EQ(c.color.b, 0.0f);
    EXPECT_FLOAT_EQ(c.color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite->color.g, 1.0f);
    // The offset is a local one: the parent's scale doubles it.
    EXPECT_FLOAT_EQ(c.position.x, 12.0f);
    EXPECT_FLOAT_EQ(c.position.y, 0.0f);
    EXPECT_FLOAT_EQ(c.scale.x, 4.0f);
    EXPECT_FLOAT_EQ(c.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(c.rotation, 30.0f);
    EXPECT_EQ(hen->localPosition(), (Vec2{0.0f, 0.0f}));
}

TEST(AnimatedSprite, WithoutAnAnimatorTheObjectAloneDecides) {
    ViewEngine v(std::make_unique<NullRenderer>(PixelSize{320, 180}));
    auto* sprite = v.object("Hen", {3.0f, 1.0f})->addComponent<SpriteRenderer>();
    sprite->setSprite("chicken_white/idle_0");
    sprite->color = {0.25f, 0.5f, 0.75f, 1.0f};
    v.frame();
    const SpriteCommand& c = onlySprite(v.view->lastDrawList());
    EXPECT_EQ(c.position, (Vec2{3.0f, 1.0f}));
    EXPECT_EQ(c.scale, (Vec2{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(c.rotation, 0.0f);
    EXPECT_FLOAT_EQ(c.color.b, 0.75f);
}

}  // namespace
}  // namespace hl::test
