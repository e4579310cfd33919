// Crafted scenes and prefabs: nesting without end is reported with its file
// and where it goes too deep; a prefab name that is a path is refused before
// any file is opened.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/CoreFixture.h"
#include "hostile/Crafted.h"
#include "platform/core/SceneLoader.h"

namespace hl::test {
namespace {

std::vector<std::string> problemTexts(Engine& engine) {
    std::vector<std::string> out;
    for (const auto& p : engine.loader().problems()) out.push_back(p.text());
    return out;
}

TEST(HostileScene, ChildrenNestedWithoutEndAreReportedNotFollowed) {
    struct Case {
        const char* name;
        std::string file;  // under the fixture's assets
        std::string text;
        std::string where;  // the path in the problem
    };
    const std::string deepChildren = nested(R"({"name": "o", "children": [)", "", "]}", kCrushingDepth);
    const std::vector<Case> cases = {
        {"scene", "scenes/Deep.json", R"({"objects": [)" + deepChildren + "]}",
         "objects[0].children[0]…children[0]"},
        {"prefab", "prefabs/Deep.json", deepChildren, "children[0].children[0]…children[0]"},
        {"component field", "prefabs/Deep.json",
         R"({"name": "o", "components": [{"type": "Recorder", "label": )" + nested("[", "", "]", kCrushingDepth) + "}]}",
         "components[0].label[0]…[0][0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoreFixture f;
        f.write(c.file, c.text);
        f.engine->loader().clearProblems();
        f.engine->loader().setCollectOnly(true);
        if (c.file.starts_with("scenes/")) f.engine->scenes().loadNow("Deep");
        else EXPECT_EQ(f.engine->loader().buildPrefab("Deep"), nullptr);
        // The file's problem first; a prefab that could not be read is then also unknown to its user.
        const auto texts = problemTexts(*f.engine);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], (f.root / c.file).string() + ": " + c.where + ": nested deeper than 64 levels");
        EXPECT_LE(texts.size(), 2u) << texts.back();
    }
}

// Nesting up to the bound still builds, children and all.
TEST(HostileScene, DeepButBoundedChildrenStillBuild) {
    CoreFixture f;
    f.write("scenes/Tower.json", R"({"objects": [)" + nested(R"({"name": "o", "children": [)", R"({"name": "top"})", "]}", 30) + "]}");
    f.engine->scenes().loadNow("Tower");
    EXPECT_TRUE(problemTexts(*f.engine).empty());
    EXPECT_NE(f.engine->scene().find("top"), nullptr);
}

// A prefab name that climbs out of the prefab folder names a FIFO here: were
// it opened, the loader would wait on it; a writer that keeps knocking tells.
TEST(HostileScene, APrefabNameThatIsAPathIsRefusedBeforeAnyFileIsOpened) {
    CoreFixture f;
    const std::string fifo = (f.root / "secret.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false}, opened{false};
    std::thread knocker([&] {
        while (!done) {
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // succeeds only while a reader has it open
            if (fd >= 0) {
                opened = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    f.write("scenes/Climb.json", R"({"objects": [{"prefab": "../secret"}]})");
    f.engine->loader().clearProblems();
    f.engine->scenes().loadNow("Climb");
    done = true;
    knocker.join();
    EXPECT_FALSE(opened);
    const auto texts = problemTexts(*f.engine);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("unknown prefab '../secret'"), std::string::npos) << texts[0];
}

}  // namespace
}  // namespace hl::test
