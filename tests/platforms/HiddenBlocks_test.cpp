// The hidden blocks met from below, from above and from the side: which ones
// show, which ones the chicken can stand on or passes through, and what the
// foresight's return hides again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlatformFixture.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/platforms/InvisibleBlockTrap.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;  // table cases print as their name
using T = InvisibleBlockType;

const std::string kFloor = R"({"name": "Floor", "tag": "Ground", "layer": "Ground", "position": [0, -1],
   "components": [{"type": "BoxCollider2D", "size": [400, 1]}]})";

// Gives one object of the stage's JSON without a comma, so the caller joins it to the floor with
// ", ".
std::string block(Vec2 at) {
    return R"({"prefab": "InvisibleBlockTrap", "name": "Block", "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + "]}";
}

enum class Approach { FromBelow, FromAbove, FromSide };

struct MeetCase {
    const char* name;
    T type;
    Approach approach;
    // The expected end state: true means the block has been set off and is drawn at full alpha.
    bool shows;
    bool passes;  // the chicken goes through the block's place
};

class Meet : public ::testing::TestWithParam<MeetCase> {};

TEST_P(Meet, ShowsAndHoldsByItsKind) {
    const MeetCase& c = GetParam();
    PlatformFixture f;
    // The floor's top is at -0.5; the chicken stands there with its centre at 0.
    const Vec2 chickenAt = c.approach == Approach::FromAbove ? Vec2{0.0f, 4.0f} : Vec2{0.0f, 0.02f};
    const Vec2 blockAt = c.approach == Approach::FromBelow   ? Vec2{0.0f, 1.6f}
                         : c.approach == Approach::FromAbove ? Vec2{0.0f, 1.0f}
                                                             : Vec2{1.5f, 0.0f};
    f.stage(chickenAt, kFloor + ", " + block(blockAt), 0);
    InvisibleBlockTrap& b = f.on<InvisibleBlockTrap>("Block");
    // Set before the step below, so that step already runs with the kind under test.
    b.type = c.type;
    f.steps(1);
    SpriteRenderer& picture = *b.sr;
    EXPECT_FLOAT_EQ(picture.color.a, 0.0f) << "hidden from the first frame";

    float highest = -100.0f, furthest = -100.0f;
    bool groundInside = false;
    auto watch = [&](double s) {
        // Adding 0.5 rounds to the nearest step. Should 1.2 / 0.02 come out just under 60, the
        // cast alone would lose one.
        for (int i = 0; i < static_cast<int>(s / 0.02 + 0.5); ++i) {
            f.steps(1);
            const Vec2 p = f.where();
            highest = std::max(highest, p.y);
            furthest = std::max(furthest, p.x);
            // The chicken's centre within half a unit of the block's centre both ways. One
            // standing on top has its centre about a whole unit above and does not count.
            const bool inside = std::abs(p.x - blockAt.x) < 0.5f && std::abs(p.y - blockAt.y) < 0.5f;
            if (inside && c.approach == Approach::FromAbove && f.player().isGround) groundInside = true;
        }
    };
    switch (c.approach) {
        case Approach::FromBelow:
            f.seconds(0.3);
            f.jump();
            watch(1.2);
            // The block is centred at 1.6, so the chicken's centre must rise above 2.1, the
            // block's top, to count as having gone through.
            EXPECT_EQ(highest > blockAt.y + 0.5f, c.passes) << "highest " << highest;
            break;
        case Approach::FromAbove:
            watch(1.5);
            // A chicken that is held ends near y = 2, one that passes ends on the floor near 0,
            // and the block's centre at 1 separates the two.
            EXPECT_EQ(f.where().y < blockAt.y, c.passes) << "at " << f.where().y;
            break;
        case Approach::FromSide:
            f.walk(1.0f);
            watch(1.0);
            // Passing means getting beyond x = 2.5. A chicken that is held stops short of the
            // block at 1.5.
            EXPECT_EQ(furthest > blockAt.x + 1.0f, c.passes) << "furthest " << furthest;
            break;
    }
    EXPECT_FALSE(groundInside) << "the air inside a passable block is no ground to jump from";
    // isTrigger on the trap says that it has been set off. Whether the block holds the chicken is
    // checked apart from it through isSolid, since an INVISIBLE block holds without ever showing.
    EXPECT_EQ(b.isTrigger, c.shows);
    EXPECT_FLOAT_EQ(picture.color.a, c.shows ? 1.0f : 0.0f);
    EXPECT_EQ(b.isSolid(), !c.passes);
    // This kind starts out passable, so once shown it must also have the size, tag and layer of
    // ordinary ground.
    if (c.type == T::TRIGGERIFUP && c.shows) {
        EXPECT_EQ(b.bc->size, (Vec2{1.0f, 1.0f}));
        EXPECT_EQ(b.bc->offset, (Vec2{0.0f, 0.0f}));
        EXPECT_TRUE(b.gameObject().compareTag("Ground"));
        EXPECT_EQ(b.gameObject().layer(), f.engine->layers().index("Ground")) << "solid ground again";
    }
}

// TRIGGERIFUP is the one kind here whose result depends on the approach: met from below it shows
// and holds, from above or the side it stays hidden and lets the chicken through. INVISIBLE holds
// without showing, and TRIGGER holds and shows, from all three directions.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Meet,
    ::testing::Values(MeetCase{"InvisibleFromBelow", T::INVISIBLE, Approach::FromBelow, false, false},
                      MeetCase{"InvisibleFromAbove", T::INVISIBLE, Approach::FromAbove, false, false},
                      MeetCase{"InvisibleFromTheSide", T::INVISIBLE, Approach::FromSide, false, false},
                      MeetCase{"TriggerFromBelow", T::TRIGGER, Approach::FromBelow, true, false},
                      MeetCase{"TriggerFromAbove", T::TRIGGER, Approach::FromAbove, true, false},
                      MeetCase{"TriggerFromTheSide", T::TRIGGER, Approach::FromSide, true, false},
                      MeetCase{"TriggerIfUpFromBelow", T::TRIGGERIFUP, Approach::FromBelow, true, false},
                      MeetCase{"TriggerIfUpFromAbove", T::TRIGGERIFUP, Approach::FromAbove, false, true},
                      MeetCase{"TriggerIfUpFromTheSide", T::TRIGGERIFUP, Approach::FromSide, false, true}),
    NameOf{});

// Shown from below by the brown chicken: in the future the return hides it
// and makes it passable again at the size it was made; for real it stays.
struct ReturnCase {
    const char* name;
    // Whether the foresight is running when the block is hit, which decides if the hit counts as
    // real.
    bool futureRunning;
    bool staysShown;
};

class BlockReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(BlockReturn, HidesWhatTheFutureShowed) {
    const ReturnCase& c = GetParam();
    PlatformFixture f(1);
    f.stage({0.0f, 0.02f}, kFloor + ", " + block({0.0f, 1.7f}), 0);
    InvisibleBlockTrap& b = f.on<InvisibleBlockTrap>("Block");
    b.type = T::TRIGGERIFUP;
    // Differs from the 1 by 1 of the shown block in both directions, so the size check after the
    // return can tell a restored collider from one left as it was.
    b.gameObject().getComponent<BoxCollider2D>()->size = {1.2f, 1.4f};  // passable, larger than the block it becomes
    f.power(1, c.futureRunning);
    f.seconds(0.3);
    f.jump();
    f.seconds(1.0);
    // The block must have been shown and solid before the return, or finding it hidden afterwards
    // would prove nothing.
    ASSERT_TRUE(b.isTrigger);
    ASSERT_TRUE(b.isSolid());

    f.futureEnds();
    f.steps(1);
    EXPECT_EQ(b.isTrigger, c.staysShown);
    // The real flag is set only in the case where the future was not running, and that is the case
    // in which the block stays.
    EXPECT_EQ(b.isRealTrigger, c.staysShown);
    EXPECT_FLOAT_EQ(b.sr->color.a, c.staysShown ? 1.0f : 0.0f);
    EXPECT_EQ(b.isSolid(), c.staysShown);
    EXPECT_EQ(b.bc->size, c.staysShown ? Vec2(1.0f, 1.0f) : Vec2(1.2f, 1.4f));
    // A block shown for real stays solid overhead, so the second jump applies to the hidden one
    // alone.
    if (c.staysShown) return;
    // Hidden again, it shows again for the next jump from below.
    f.jump();
    f.seconds(1.0);
    // The return must have cleared the trap's state as well as its picture, or this second hit
    // could not set it off anew.
    EXPECT_TRUE(b.isTrigger);
}

INSTANTIATE_TEST_SUITE_P(Foresight, BlockReturn,
                         ::testing::Values(ReturnCase{"ShownInTheFuture", true, false},
                                           ReturnCase{"ShownForReal", false, true}),
                         NameOf{});

}  // namespace
}  // namespace hl::test
