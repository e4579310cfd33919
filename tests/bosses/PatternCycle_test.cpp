// The rule every boss's attack cycle follows when a time bomb has reached the
// boss: the next attack is skipped once, the count moves on as if it had been
// played, and a skipped last attack still closes the cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/PatternCycle.h"
#include "platform/core/Log.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

int cancelLines(std::uint64_t from) {
    int n = 0;
    for (const auto& line : Log::since(from)) n += line.text == "패턴 캔슬됨";
    return n;
}

struct SkipCase {
    const char* name;
    int bombBefore;             // the bomb lands before the cycle comes to this turn (0-based)
    int bombsThen;              // how many blasts reach the boss in that pattern
    std::vector<int> expected;  // what the cycle comes to, turn by turn (-1: skipped)
    int cyclesAfter;            // cycles completed after those turns
};

const SkipCase kSkips[] = {
    {"no bomb plays every attack in turn", -1, 0, {0, 1, 2, 3, 4, 0}, 1},
    {"a bomb during the second attack skips the third", 2, 1, {0, 1, -1, 3, 4, 0}, 1},
    {"two blasts in one attack skip only one", 2, 2, {0, 1, -1, 3, 4, 0}, 1},
    {"a bomb during the dives skips the next cycle's first attack", 5, 1, {0, 1, 2, 3, 4, -1, 1}, 1},
    {"a skipped last attack still closes the cycle", 4, 1, {0, 1, 2, 3, -1, 0}, 1},
};

class PatternSkip : public ::testing::TestWithParam<SkipCase> {};

TEST_P(PatternSkip, SkipsTheNextAttackOnceAndKeepsCounting) {
    const SkipCase& c = GetParam();
    PatternCycle cycle(5);
    bool skip = false;
    const auto from = Log::nextIndex();
    std::vector<int> got;
    for (int turn = 0; turn < static_cast<int>(c.expected.size()); ++turn) {
        if (turn == c.bombBefore)
            for (int i = 0; i < c.bombsThen; ++i) skip = true;  // each blast sets the same request
        got.push_back(cycle.next(skip));
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(skip) << "the request is used up by the skip";
    EXPECT_EQ(cycle.completedCycles(), c.cyclesAfter);
    EXPECT_EQ(cancelLines(from), c.bombsThen > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bombs, PatternSkip, ::testing::ValuesIn(kSkips), NameOf{});

}  // namespace
}  // namespace hl::test
