// The stage's effect pools, block debris, the pooled effects' lifetimes and
// the warning boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "flow/Effect_EagleFeather.h"
#include "flow/Effect_Heart.h"
#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Effect_Tooth.h"
#include "flow/Effect_WarningBox.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/SpriteRenderer.h"
#include "services/ServicesFixture.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name

// Asks ParticleManager for effects on a stage set up by the fixture, then steps time and checks
// what is left of them. Block debris is destroyed when its time is over, while the other effects
// and the warning boxes come from pools and are only switched off, so a pointer to one stays
// usable for its next showing. Several tests rely on that: they let an effect end, ask for up to
// five more of its type to get the same object back, and check that it starts afresh.
TEST(EffectPools, TheStageMakesFivePerEffectUnderTheRightParents) {
    ServicesFixture fx;
    fx.stage();
    // The message is evaluated only when the check fails, so an empty list is never indexed.
    EXPECT_TRUE(fx.logLines(LogLevel::Warning).empty()) << fx.logLines(LogLevel::Warning)[0];
    ParticleManager* pm = ParticleManager::Instance;
    ASSERT_NE(pm, nullptr);
    GameObject* canvas = pm->WarningBox_Box.get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(PoolManager::pool<Effect_WarningBox>()->parent(), canvas);
    EXPECT_EQ(canvas->childCount(), 5u);
    EXPECT_EQ(PoolManager::pool<Effect_StoneFrag>()->parent(), &pm->gameObject());
    EXPECT_EQ(PoolManager::pool<Effect_Tooth>()->size(), 5u);
    EXPECT_EQ(PoolManager::pool<Effect_Heart>()->size(), 5u);
    // Six pools of five under the manager plus its canvas.
    EXPECT_EQ(pm->gameObject().childCount(), 6u * 5u + 1u);
}

struct DebrisCase {
    const char* name;
    BlockParticleType type;
    const char* texture;
    int rows;
};

class BlockDebris : public ::testing::TestWithParam<DebrisCase> {};

TEST_P(BlockDebris, UsesItsTextureAndRowsAndGoesAfterItsTime) {
    const DebrisCase c = GetParam();
    ServicesFixture fx;
    fx.stage();
    GameObject* debris = ParticleManager::CreateBlockParticle(c.type, {3.0f, -1.5f}, 0.5f);
    ASSERT_NE(debris, nullptr);
    // The debris is destroyed during the test, so its end is read from this handle; the raw
    // pointer must not be used after that.
    Ref<GameObject> ref = debris;
    auto* ps = debris->getComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->texture, c.texture);
    EXPECT_EQ(ps->sheetRows, c.rows);
    EXPECT_EQ(debris->parent(), &ParticleManager::Instance->gameObject());
    EXPECT_FLOAT_EQ(debris->position().x, 3.0f);
    EXPECT_FLOAT_EQ(debris->position().y, -1.5f);

    fx.frames(2);
    EXPECT_GT(ps->particleCount(), 0u);
    // Two frames and 0.4 s stay below the 0.5 s asked for; the next 0.15 s goes past it.
    fx.seconds(0.4);
    EXPECT_TRUE(ref) << "still there before its time";
    fx.seconds(0.15);
    EXPECT_FALSE(ref) << "gone once its time is over";
}

INSTANTIATE_TEST_SUITE_P(Types, BlockDebris,
                         ::testing::Values(DebrisCase{"Box", BlockParticleType::BOX, "effects/debris_box", 4},
                                           DebrisCase{"Brick", BlockParticleType::BRICK, "effects/debris_brick", 3},
                                           DebrisCase{"DarkBrick", BlockParticleType::DARKBRICK,
                                                      "effects/debris_darkbrick", 3}),
                         NameOf{});

// Shows one effect of the type, then checks it stays for the template's
// lifetime and hands itself back.
template <class T>
void showsForItsLifetime(float expectedLifeTime) {
    ServicesFixture fx;
    fx.stage();
    T* e = ParticleManager::CreateParticle<T>({2.0f, 1.0f});
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->lifeTime, expectedLifeTime);
    EXPECT_FLOAT_EQ(e->gameObject().position().x, 2.0f);
    EXPECT_FLOAT_EQ(e->gameObject().position().y, 1.0f);
    // The end is bracketed: with a lifetime of 1.0 the effect must be active at 0.9 s and inactive
    // at 1.05 s.
    fx.seconds(expectedLifeTime - 0.1);
    EXPECT_TRUE(e->gameObject().activeSelf());
    fx.seconds(0.15);
    EXPECT_FALSE(e->gameObject().activeSelf());
    // Shown again it restarts its lifetime.
    fx.frames(1);
    // Five requests empty a pool of five, so this object is among those handed out whatever order
    // the pool uses. The unchanged size shows that none was newly made.
    for (int i = 0; i < 5; ++i) ParticleManager::CreateParticle<T>({0, 0});
    EXPECT_TRUE(e->gameObject().activeSelf()) << "back in the pool and handed out again";
    EXPECT_EQ(PoolManager::pool<T>()->size(), 5u);
    fx.seconds(expectedLifeTime - 0.1);
    EXPECT_TRUE(e->gameObject().activeSelf());
    fx.seconds(0.15);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_TRUE(fx.logLines(LogLevel::Warning).empty());
}

// A failed ASSERT in the template leaves only that call, so the remaining types are still checked.
TEST(EffectLifetime, EachEffectStaysItsTimeAndGoesBack) {
    showsForItsLifetime<Effect_StoneFrag>(1.0f);
    showsForItsLifetime<Effect_PortalDirt>(1.0f);
    showsForItsLifetime<Effect_PortalMoving>(1.0f);
    showsForItsLifetime<Effect_EagleFeather>(1.5f);
    showsForItsLifetime<Effect_Heart>(1.0f);
    showsForItsLifetime<Effect_Tooth>(0.6f);
}

TEST(EffectLifetime, ParticleBurstsStartAfreshEachShowing) {
    ServicesFixture fx;
    fx.stage();
    auto* e = ParticleManager::CreateParticle<Effect_PortalDirt>({0, 0});
    auto* ps = e->gameObject().getComponent<ParticleSystem>();
    fx.frames(2);
    const std::size_t first = ps->particleCount();
    EXPECT_GT(first, 0u);
    fx.seconds(1.1);
    ASSERT_FALSE(e->gameObject().activeSelf());
    for (int i = 0; i < 5; ++i) ParticleManager::CreateParticle<Effect_PortalDirt>({0, 0});
    ASSERT_TRUE(e->gameObject().activeSelf());
    fx.frames(2);
    // Both counts are taken two frames after a showing. Particles left from the first burst, or a
    // burst that did not restart, would make them differ.
    EXPECT_EQ(ps->particleCount(), first);
}

// Breaks six rocks in its first update, as a trap or a boss would mid-frame.
class RockBreaker : public Component {
public:
    std::vector<Effect_StoneFrag*> shown;
    void update() override {
        // Breaks the rocks once only; later updates would otherwise grow the pool further and add
        // more sounds.
        if (!shown.empty()) return;
        for (int i = 0; i < 6; ++i) shown.push_back(ParticleManager::CreateParticle<Effect_StoneFrag>({float(i), 0}));
    }
};

TEST(StoneFragments, SixAtOnceGrowThePoolAndEachCracksOneFrameLater) {
    ServicesFixture fx;
    fx.engine->registry().add<RockBreaker>("RockBreaker");
    fx.stage();
    const auto mark = fx.audioMark();
    auto* breaker = fx.engine->scene().createObject("Breaker")->addComponent<RockBreaker>();
    // Counts from the mark on each call, so the total of 6 after the second frame also means no
    // rock sounded twice.
    auto cracks = [&] {
        int n = 0;
        for (const auto& e : fx.audioEventsSince(mark))
            n += e.kind == AudioEventKind::OneShot && e.clipName == "rock_breaking";
        return n;
    };
    fx.frames(1);
    ASSERT_EQ(breaker->shown.size(), 6u);
    EXPECT_EQ(PoolManager::pool<Effect_StoneFrag>()->size(), 6u);
    // The stage's five fill places 0 to 4, so the sixth request is answered by a new object added
    // at the end.
    EXPECT_EQ(breaker->shown[5], PoolManager::pool<Effect_StoneFrag>()->items()[5].get());
    EXPECT_EQ(cracks(), 0) << "the frame they appear in";
    fx.frames(1);
    EXPECT_EQ(cracks(), 6);
}

TEST(Tooth, EachBiteStartsItsStateAfreshAndEndsWhite) {
    ServicesFixture fx;
    fx.stage();
    auto* tooth = ParticleManager::CreateParticle<Effect_Tooth>({0, 0});
    ASSERT_NE(tooth, nullptr);
    Animator* an = tooth->an.get();
    SpriteRenderer* sr = tooth->sr.get();
    ASSERT_NE(an, nullptr);
    ASSERT_NE(sr, nullptr);
    // The second pass repeats the checks on the same object, which shows that ending the first
    // bite left nothing behind.
    for (int bite = 0; bite < 2; ++bite) {
        SCOPED_TRACE(bite);
        EXPECT_EQ(an->currentStateName(), "Tooth");
        // No frame has run since the tooth was handed out, so the restart must happen in the
        // showing itself and not in a later update.
        EXPECT_FLOAT_EQ(an->normalizedTime(), 0.0f);
        sr->color = Color{1, 0.3f, 0.3f, 1};  // a boss tints its bite
        fx.seconds(0.3);
        EXPECT_GT(an->normalizedTime(), 0.0f);
        // Together with the 0.3 s above this makes 0.65 s, just past the tooth's 0.6 s.
        fx.seconds(0.35);
        EXPECT_FALSE(tooth->gameObject().activeSelf());
        EXPECT_EQ(an->currentStateName(), "Tooth_Wait");
        EXPECT_EQ(sr->color, Color::white());
        // Other teeth may be handed out first, so it asks until this one is active, at most once
        // for each of the five in the pool.
        for (int i = 0; i < 5 && !tooth->gameObject().activeSelf(); ++i)
            ParticleManager::CreateParticle<Effect_Tooth>({0, 0});
        ASSERT_TRUE(tooth->gameObject().activeSelf());
    }
}

// Red is 1 in both colours, so a blink shows only in green, blue and alpha; the blink count below
// reads green.
const Color kStart{1, 1, 1, 0.2f};
const Color kRed{1, 0, 0, 0.8f};

// A blink takes 0.2 s to red and 0.2 s back, so 2.0 s holds 2.0 / 0.4 = 5 of them.
TEST(WarningBox, TwoSecondsAtPointTwoBlinksFiveTimesThenStopsItsTweens) {
    ServicesFixture fx;
    fx.stage();
    Effect_WarningBox* box =
        ParticleManager::CreateWarningAnchorBox({-300, 120}, {400, 200}, 2.0f, kStart, kRed, 0.2f, 90.0f);
    ASSERT_NE(box, nullptr);
    Image* img = box->image.get();
    Image* sign = box->signImage();
    ASSERT_NE(img, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(box->rectTransform->anchoredPosition, (Vec2{-300, 120}));
    const Rect r = box->rectTransform->layoutRect();
    EXPECT_FLOAT_EQ(r.w, 400.0f);
    EXPECT_FLOAT_EQ(r.h, 200.0f);
    EXPECT_EQ(sign->gameObject().getComponent<RectTransform>()->sizeDelta, (Vec2{90, 90}));
    EXPECT_EQ(img->color, kStart);
    EXPECT_EQ(sign->color, kStart);

    // Count arrivals at red: the green channel falls to 0 and climbs back.
    int reds = 0;
    // Remembers the frame before, so several frames in a row below 0.05 count as one arrival.
    bool nearRed = false;
    int frames = 0;
    // The limit ends the loop if the box never goes away; the duration check below then fails.
    while (box->gameObject().activeSelf() && frames < 600) {
        fx.frames(1);
        ++frames;
        const bool red = img->color.g < 0.05f;
        if (red && !nearRed) ++reds;
        nearRed = red;
        // Box and sign are tweened as separate objects and have to stay in step in every frame.
        EXPECT_NEAR(sign->color.g, img->color.g, 1e-4f);
    }
    EXPECT_EQ(reds, 5);
    EXPECT_NEAR(frames * ServicesFixture::kFrame, 2.0, 2.5 * ServicesFixture::kFrame);
    // The box goes back to its pool, where a tween still running would go on changing its colour
    // into the next showing.
    EXPECT_FALSE(tweens::isTweening(&img->gameObject()));
    EXPECT_FALSE(tweens::isTweening(&sign->gameObject()));
}

struct FrameCase {
    const char* name;
    Vec2 size;
    float multiplier;
};

class WarningFrame : public ::testing::TestWithParam<FrameCase> {};

// The multiplier is 0.5 once the longer side is at least three times the shorter, and 1 below
// that. The cases sit on both sides of the limit: 300 / 100 = 3 gives 0.5, 290 / 100 = 2.9 gives
// 1.
TEST_P(WarningFrame, ThinBoxesPlacedInTheWorldGetTheThinnerFrame) {
    const FrameCase c = GetParam();
    ServicesFixture fx;
    fx.stage();
    Effect_WarningBox* box = ParticleManager::CreateWarningPosBox({1.0f, -2.0f}, c.size, 1.0f, kStart, kRed, 0.2f, 80);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->frameImage(), nullptr);
    EXPECT_FLOAT_EQ(box->frameImage()->pixelsPerUnitMultiplier, c.multiplier);
    // The box sits on the canvas where the camera (origin, 5 units up and down) shows the point.
    const Rect r = box->rectTransform->layoutRect();
    // The canvas is 1080 high for 10 world units, so one unit is 108. The point (1, -2) lands at x
    // = 960 + 108 = 1068 and y = 540 - 216 = 324, the centre of the box.
    const float perUnit = 1080.0f / 10.0f;
    EXPECT_NEAR(r.x + r.w / 2, 960.0f + 1.0f * perUnit, 0.01f);
    EXPECT_NEAR(r.y + r.h / 2, 540.0f - 2.0f * perUnit, 0.01f);
    // The object's position still reads in world units, while its layout rectangle is in canvas
    // units.
    EXPECT_FLOAT_EQ(box->gameObject().position().x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Ratios, WarningFrame,
                         ::testing::Values(FrameCase{"Tall1To9", {100, 900}, 0.5f},
                                           FrameCase{"Wide9To1", {900, 100}, 0.5f},
                                           FrameCase{"Wide3To1", {300, 100}, 0.5f},
                                           FrameCase{"Square", {100, 100}, 1.0f},
                                           FrameCase{"WideJustUnder3To1", {290, 100}, 1.0f}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
