#pragma once
// A title-screen run of the program: commands in, one answer each out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RunGame.h"

namespace hl::test {

using nlohmann::json;

// One program run fed by a script of commands; each query returns the index
// of its answer in the run's output.
class Script {
public:
    int cmd(const json& c) {
        lines_.push_back(c.dump());
        return static_cast<int>(lines_.size()) - 1;
    }
    int step(int frames) { return cmd({{"cmd", "step"}, {"frames", frames}}); }
    int state() { return cmd({{"cmd", "state"}}); }
    int prefs() { return cmd({{"cmd", "prefs"}}); }
    int find(const std::string& name) { return cmd({{"cmd", "find"}, {"name", name}}); }
    int click(const std::string& name) { return cmd({{"cmd", "click"}, {"object", name}}); }
    void tap(float x, float y) {
        cmd({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", true}});
        step(1);
        cmd({{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", false}});
        step(1);
    }
    void setInt(const std::string& key, int v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"int", v}}); }
    void setBool(const std::string& key, bool v) { cmd({{"cmd", "set_pref"}, {"key", key}, {"bool", v}}); }
    void setString(const std::string& key, const std::string& v) {
        cmd({{"cmd", "set_pref"}, {"key", key}, {"string", v}});
    }
    // The program opens the title before a test can store anything: open it again
    // so it reads what the test stored.
    void reopenTitle() { cmd({{"cmd", "load"}, {"scene", "Title"}}); }

    std::vector<json> run(const std::string& extraArgs = "") {
        TempDir data;
        lines_.push_back(R"({"cmd":"quit"})");
        auto r = runGame("--headless --drive --data-dir " + data.path.string() + " " + extraArgs, lines_);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.lines.size(), lines_.size());
        return r.json();
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace hl::test
