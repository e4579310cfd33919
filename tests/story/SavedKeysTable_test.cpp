// The table of saved keys in docs/SAVED_KEYS.md against the store after the
// whole-run replay: every value its last column gives is what the run left,
// every key it marks unwritten is absent, and the run wrote no key the table
// does not list.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "app/RunGame.h"

namespace hl::test {
namespace {

using nlohmann::json;

struct Row {
    bool plain = false;
    json after;  // null: the run leaves the key unwritten
};

std::map<std::string, Row> readTable() {
    std::ifstream in(std::string(HENLOOP_SOURCE_DIR) + "/docs/SAVED_KEYS.md");
    std::map<std::string, Row> rows;
    // | `key` (plain) | writers | `value` or — |
    const std::regex row(R"(^\| `([^`]+)`( \(plain\))? \|.*\| (`(.+)`|—) \|$)");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) continue;
        Row r;
        r.plain = m[2].matched;
        if (m[4].matched) r.after = json::parse(m[4].str());
        rows[m[1].str()] = r;
    }
    return rows;
}

TEST(SavedKeysTable, MatchesTheStoreAfterTheWholeRun) {
    const auto rows = readTable();
    ASSERT_GE(rows.size(), 12u) << "docs/SAVED_KEYS.md: the table was not found";
    const std::string tape = std::string(HENLOOP_SOURCE_DIR) + "/tests/replays/full_run.replay";
    TempDir data;
    auto run = runGame("--headless --drive --replay " + tape + " --data-dir " + data.path.string(),
                       {R"({"cmd":"step","frames":)" + std::to_string(recordingEndFrame(tape)) + "}", R"({"cmd":"state"})",
                        R"({"cmd":"prefs"})", R"({"cmd":"quit"})"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 4u);
    const json state = json::parse(run.lines[1]);
    const json prefs = json::parse(run.lines[2]);
    ASSERT_EQ(state["scene"], "Title") << "the run ends on the title";

    for (const auto& [key, row] : rows) {
        const json& store = prefs[row.plain ? "plain" : "secure"];
        if (row.after.is_null())
            EXPECT_FALSE(store.contains(key)) << key << " is written by the run: " << store.dump();
        else
            EXPECT_EQ(store.value(key, json()), row.after) << key;
    }
    for (const char* store : {"secure", "plain"})
        for (const auto& [key, value] : prefs[store].items())
            EXPECT_TRUE(rows.count(key)) << key << " = " << value.dump() << " is written but not in the table";
}

}  // namespace
}  // namespace hl::test
