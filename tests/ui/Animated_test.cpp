// An Animator drives a UI Image: frames swap its sprite, curves move, grow,
// turn and tint it on top of its layout and colour.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/DrawList.h"
#include "ui/UiFixture.h"

namespace hl::test {
namespace {

std::shared_ptr<const AnimatorController> pulseController() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Pulse";
    clip.appendFrame("ui/heart_full", 0.25);
    clip.appendFrame("ui/heart_empty", 0.25);
    clip.position.add(0.0, Vec2{10.0f, 20.0f});
    clip.scale.add(0.0, Vec2{2.0f, 2.0f});
    clip.rotation.add(0.0, 90.0f);
    clip.color.add(0.0, Color{0.0f, 1.0f, 0.0f, 0.5f});
    clip.length = 0.5;
    c->clips.push_back(clip);
    AnimatorState s;
    s.name = "Pulse";
    s.clip = 0;
    c->states.push_back(s);
    c->animatesPosition = c->animatesScale = c->animatesRotation = c->animatesColor = true;
    c->finish();
    return c;
}

TEST(UiAnimated, AnimatorSwapsTheImageSpriteAndLaysItsCurvesOver) {
    UiFixture f;
    AnimationSystem anim(*f.engine);
    GameObject* heart = f.widget("Heart", {100, 100, 40, 40});
    heart->getComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // centred on (100, 100)
    auto* image = heart->addComponent<Image>();
    image->setColor({1.0f, 1.0f, 1.0f, 0.8f});
    heart->addComponent<Animator>()->setControllerAsset(pulseController());

    const double step = 1.0 / 16.0;
    f.engine->tick(step);
    EXPECT_EQ(image->sprite, "ui/heart_full");
    for (int i = 0; i < 4; ++i) f.engine->tick(step);
    EXPECT_EQ(image->sprite, "ui/heart_empty");

    DrawList list;
    f.ui->appendDrawCommands(list, nullptr);
    ASSERT_EQ(list.size(), 1u);
    const QuadCommand& q = list.quad(list.sorted().front());
    // Twice the size about the pivot, then moved by the offset.
    EXPECT_EQ(q.rect, (Rect{70, 80, 80, 80}));
    EXPECT_EQ(q.pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(q.rotation, 90.0f);
    EXPECT_FLOAT_EQ(q.color.r, 0.0f);
    EXPECT_FLOAT_EQ(q.color.g, 1.0f);
    EXPECT_FLOAT_EQ(q.color.a, 0.4f);
    // The widget's own colour and layout are untouched; hits use the layout.
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_EQ(f.ui->raycast({100, 100}), image);
}

}  // namespace
}  // namespace hl::test
