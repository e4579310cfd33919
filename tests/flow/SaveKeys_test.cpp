/*
 * Checks how saved progress and the chapter table turn stored text and numbers into usable values,
 * and what happens when they can't. The party text is first tested as a pure conversion, then
 * through readers that take no store argument: a case writes a raw value through the fixture's
 * store, calls the reader, and counts the warnings logged since a mark. The table test writes its
 * own JSON under the fixture's root before loading it.
 */
#include "flow/SaveKeys.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"

namespace hl {
namespace {

TEST(PartyListText, RoundTripsAndRejectsWhatIsNotAList) {
    std::vector<int> party;
    ASSERT_TRUE(SaveKeys::parsePartyList("0 1 3 4", party));
    EXPECT_EQ(party, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(SaveKeys::formatPartyList(party), "0 1 3 4");
    EXPECT_EQ(SaveKeys::formatPartyList({}), "");
    // The list still holds four numbers here, so getting just 2 shows that parsing replaces the
    // contents instead of appending.
    ASSERT_TRUE(SaveKeys::parsePartyList("2", party));
    EXPECT_EQ(party, (std::vector<int>{2}));

    for (const char* bad : {"", " ", "0  1", "0 1 ", " 0 1", "0 x 2", "1.5", "0,1", "99999999999"}) {
        // 7 occurs in none of the bad texts, so a partly parsed result can't pass for the
        // untouched list.
        std::vector<int> kept{7};
        EXPECT_FALSE(SaveKeys::parsePartyList(bad, kept)) << '"' << bad << '"';
        EXPECT_EQ(kept, std::vector<int>{7}) << "a rejected text must leave the list alone: \"" << bad << '"';
    }
}

// What a debug panel or a hand-edited store can leave behind: each falls back
// to the reader's default with exactly one warning, never an index past a table.
TEST(CheckedReads, UnusableStoredValuesFallBackWithOneWarning) {
    test::FlowFixture f;
    struct Case {
        const char* party;
        std::vector<int> expected;
        int warnings;
    };
    // One bad item discards the whole text: "0 a 2" gives all five chickens, not 0 and 2.
    for (const Case& c : {Case{"0 1 2 3 4", {0, 1, 2, 3, 4}, 0}, Case{"1 4", {1, 4}, 0},
                          Case{"", {0, 1, 2, 3, 4}, 1}, Case{"0 a 2", {0, 1, 2, 3, 4}, 1}}) {
        f.secure->setString(SaveKeys::remainChicken, c.party);
        // Marked after the write and before the read, so warnings from earlier cases don't count.
        auto mark = Log::nextIndex();
        EXPECT_EQ(SaveKeys::readPartyList(), c.expected) << c.party;
        EXPECT_EQ(test::FlowFixture::warningsSince(mark, "inGame.remainChicken"), c.warnings) << c.party;
    }

    struct MapCase {
        int stored;
        int expected;
        int warnings;
    };
    // The argument 14 is a map count, so 13 is the last usable id; 14 and -1 both fall back to 0.
    for (const MapCase& c : {MapCase{0, 0, 0}, MapCase{13, 13, 0}, MapCase{14, 0, 1}, MapCase{-1, 0, 1}}) {
        f.secure->setInt(SaveKeys::saveMapid, c.stored);
        auto mark = Log::nextIndex();
        EXPECT_EQ(SaveKeys::readMapId(14), c.expected) << c.stored;
        EXPECT_EQ(test::FlowFixture::warningsSince(mark, "inGame.saveMapid"), c.warnings) << c.stored;
    }

    struct ChickenCase {
        int stored;
        int map;
        int expected;
        int warnings;
    };
    // Whether -1 is acceptable depends on the map: on map 0 it is returned silently, on map 4 it
    // becomes 0 with a warning.
    for (const ChickenCase& c : {ChickenCase{-1, 0, -1, 0}, ChickenCase{3, 4, 3, 0}, ChickenCase{-1, 4, 0, 1},
                                 ChickenCase{5, 7, 0, 1}}) {
        f.secure->setInt(SaveKeys::saveCurrentChickenIndex, c.stored);
        auto mark = Log::nextIndex();
        EXPECT_EQ(SaveKeys::readChosenChicken(c.map), c.expected) << c.stored << " on map " << c.map;
        EXPECT_EQ(test::FlowFixture::warningsSince(mark, "inGame.saveCurrentChickenIndex"), c.warnings);
    }
}

TEST(MapTable, BrokenEntriesKeepTheirPlaceAndAreNamed) {
    test::FlowFixture f;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load.
    std::ofstream(f.root / "assets" / "data" / "Table.json")
        << R"({"infos": [{"mapName": "A", "mapSprite": "flow/a", "mapIcon": "flow/ia"}, 7, {"mapName": 3}, {"mapName": "D"}]})";
    auto mark = Log::nextIndex();
    ChapterInfoDatas table = ChapterInfoDatas::load("Table");
    // Both broken entries still take a slot, which keeps "D" at index 3.
    ASSERT_EQ(table.infos.size(), 4u);
    EXPECT_EQ(table.infos[0].mapSprite, "flow/a");
    EXPECT_EQ(table.infos[3].mapName, "D");
    int named = 0;
    for (const auto& line : Log::since(mark))
        if (line.text.find("Table.json") != std::string::npos &&
            (line.text.find("infos[1]") != std::string::npos || line.text.find("infos[2].mapName") != std::string::npos))
            ++named;
    EXPECT_EQ(named, 2);
    EXPECT_TRUE(ChapterInfoDatas::load("Missing").infos.empty());
}

}  // namespace
}  // namespace hl
