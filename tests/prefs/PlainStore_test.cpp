/*
 * Drives PlainStore through real JSON files: what it writes is parsed back independently, and
 * hand-written files show what it refuses. Warnings are raised while a store is constructed, so a
 * LogCapture has to exist before the store it watches. Two kinds of damage are told apart: a file
 * that is not a JSON object is kept aside whole, while a bad field in a good object costs only
 * that field.
 */
#include "platform/prefs/PlainStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "prefs/PrefsTestSupport.h"

namespace hl {
namespace {

using test::LogCapture;
using test::readFile;
using test::TempFolder;
using test::writeFile;
using ::testing::HasSubstr;

TEST(PlainStore, KeepsIntsAcrossRunsInReadableJson) {
    TempFolder dir;
    LogCapture log;
    {
        PlainStore store(dir.path());
        EXPECT_EQ(store.getInt("Mute", 0), 0);
        // Reading a default must not create the file; the first set does.
        EXPECT_FALSE(std::filesystem::exists(store.path()));
        ASSERT_TRUE(store.setInt("Mute", 1));
        ASSERT_TRUE(store.setInt("Other", -5));
    }
    PlainStore store(dir.path());
    EXPECT_EQ(store.getInt("Mute", 0), 1);
    EXPECT_EQ(store.getInt("Other", 0), -5);
    EXPECT_EQ(store.getInt("absent", 8), 8);
    EXPECT_EQ(nlohmann::json::parse(readFile(store.path())), (nlohmann::json{{"Mute", 1}, {"Other", -5}}));
    EXPECT_FALSE(std::filesystem::exists(store.path().string() + ".tmp"));
    EXPECT_TRUE(log.warnings().empty());
}

TEST(PlainStore, BrokenFileIsSetAsideWithOneWarning) {
    // An object cut off before its brace, valid JSON that is no object, an empty file and bytes
    // that are not JSON.
    for (const std::string broken : {"{\"Mute\": 1", "[1, 2]", "", "\x01\x02garbage"}) {
        SCOPED_TRACE(broken);
        TempFolder dir;
        writeFile(dir / PlainStore::kFileName, broken);
        LogCapture log;
        PlainStore store(dir.path());
        auto lines = log.warnings();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0].text, HasSubstr(store.path().string()));
        EXPECT_EQ(store.getInt("Mute", 0), 0);
        EXPECT_EQ(readFile(store.path().string() + ".corrupt"), broken);

        ASSERT_TRUE(store.setInt("Mute", 1));
        EXPECT_EQ(PlainStore(dir.path()).getInt("Mute", 0), 1);
    }
}

TEST(PlainStore, FieldThatIsNotAnIntIsNamedAndSkipped) {
    TempFolder dir;
    writeFile(dir / PlainStore::kFileName,
              R"({"Mute": 1, "Volume": "loud", "Half": 0.5, "Huge": 99999999999, "Flag": true})");
    LogCapture log;
    PlainStore store(dir.path());
    EXPECT_EQ(store.getInt("Mute", 0), 1);
    for (const char* field : {"Volume", "Half", "Huge", "Flag"}) EXPECT_EQ(store.getInt(field, -1), -1) << field;
    auto lines = log.warnings();
    // One warning for each bad field and none for Mute. Sorted, they run Flag, Half, Huge, Volume,
    // although Flag is written last.
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_THAT(line.text, HasSubstr(store.path().string()));
    EXPECT_THAT(lines[0].text, HasSubstr("\"Flag\""));  // fields come in key order
    EXPECT_FALSE(std::filesystem::exists(store.path().string() + ".corrupt"));
}

}  // namespace
}  // namespace hl
