/*
 * Writes small scene and prefab files, loads them through the engine and checks the objects, the
 * active scene name and the reported problems. One test follows a background load across frames,
 * with activation held back and then allowed. The others load at once and cover broken data,
 * repeated loads, references within a file and files that cannot be parsed. The shared recorder
 * log shows which objects woke.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "CoreFixture.h"
#include "platform/core/Log.h"

using namespace hl;
using namespace hl::test;

TEST(SceneLoad, BackgroundLoadHoldsActivationAndReportsProgress) {
    CoreFixture f;
    std::string objects;
    // Builds n0 to n199, with a comma before each but the first; the comma after the probe object
    // stands in the scene text itself.
    for (int i = 0; i < 200; ++i) objects += std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) + "\"}";
    f.write("scenes/Big.json", R"({"objects": [{"name": "probe", "components": [{"type": "Recorder"}]},)" + objects + "]}");
    f.write("scenes/Small.json", R"({"objects": [{"name": "keep", "components": [{"type": "Recorder"}]}]})");
    f.engine->scenes().loadNow("Small");
    // Marks the object before the switch, so that it outlives the Small scene.
    f.engine->dontDestroyOnLoad(f.engine->scene().find("keep"));
    f.frames(1);
    // Empties the log of keep's own first wake, which the last check of this test would otherwise
    // find.
    f.take();

    auto op = f.engine->scenes().loadSceneAsync("Big");
    // Must be set before the next frame runs, or the scene might activate as soon as it is staged.
    op->allowSceneActivation = false;
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        f.frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    // Held back, the load stops at 0.9; the last tenth comes with activation. Ten frames must be
    // enough to get there, as this check is exact.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // Until activation the old scene stays the current one, although the new one is already
    // staged.
    EXPECT_EQ(f.engine->scenes().activeName(), "Small");
    // Nothing of the staged scene woke while activation was held.
    for (const auto& e : f.take()) EXPECT_EQ(e.rfind("probe.", 0), std::string::npos) << e;

    op->allowSceneActivation = true;
    f.frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(f.engine->scenes().activeName(), "Big");
    // The last object of the list being there shows that the scene was built to its end.
    EXPECT_NE(f.engine->scene().find("n199"), nullptr);
    ASSERT_NE(f.engine->scene().find("keep"), nullptr);  // the persistent object came along
    auto e = f.take();
    EXPECT_NE(std::find(e.begin(), e.end(), "probe.awake"), e.end());
    EXPECT_EQ(std::find(e.begin(), e.end(), "keep.awake"), e.end());  // not woken twice
}

TEST(SceneLoad, BrokenDataIsReportedWithFileObjectAndField) {
    CoreFixture f;
    f.write("prefabs/Thing.json", R"({"name": "Thing", "components": [{"type": "Recorder", "value": 3}]})");
    // Each object carries its own mistake, apart from the Thing instance, which is valid and shows
    // that loading goes on past the broken ones. Object a has two, a misspelt field and a text
    // where a number belongs, and both must be reported.
    f.write("scenes/Bad.json", R"({"objects": [
        {"name": "a", "components": [{"type": "Recorder", "valu": 1, "value": "x"}]},
        {"name": "b", "components": [{"type": "Nope"}]},
        {"prefab": "Missing"},
        {"prefab": "Thing", "name": "t", "position": [1, 2], "components": [{"type": "Recorder", "label": "T"}]},
        {"name": "r", "components": [{"type": "Recorder", "other": {"ref": "ghost"}}]}]})");
    f.engine->loader().clearProblems();
    f.engine->scenes().loadNow("Bad");
    std::vector<std::string> texts;
    for (const auto& p : f.engine->loader().problems()) texts.push_back(p.text());
    // Looks for a part of any problem text, so neither the order of the reports nor the file path
    // before them matters.
    auto has = [&](const std::string& needle) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(needle) != std::string::npos; });
    };
    EXPECT_TRUE(has("object 'a': component 'Recorder': field 'valu': unknown field"));
    EXPECT_TRUE(has("object 'a': component 'Recorder': field 'value': expected a whole number"));
    EXPECT_TRUE(has("unknown component type 'Nope'"));
    EXPECT_TRUE(has("unknown prefab 'Missing'"));
    EXPECT_TRUE(has("reference to unknown id 'ghost'"));
    for (const auto& t : texts) EXPECT_EQ(t.rfind(f.root.string(), 0), 0u) << "names its file: " << t;
    // What could be read is there: the prefab instance with its merged fields.
    GameObject* t = f.engine->scene().find("t");
    ASSERT_NE(t, nullptr);
    // The value 3 comes from the prefab and the label from the scene, so naming a component again
    // changes just the fields it lists.
    EXPECT_EQ(t->getComponent<Recorder>()->value, 3);
    EXPECT_EQ(t->getComponent<Recorder>()->label, "T");
    EXPECT_FLOAT_EQ(t->position().y, 2.0f);
}

TEST(SceneLoad, ASceneLoadedAgainIsBuiltAfreshAndAChangedFileIsReadAnew) {
    CoreFixture f;
    f.write("scenes/Stage.json", R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "value": 3}]}]})");
    f.engine->scenes().loadNow("Stage");
    f.engine->scene().find("a")->getComponent<Recorder>()->value = 9;  // played on
    f.engine->scenes().loadNow("Stage");
    // The 9 was written to the live component only; a second load must start again from the file's
    // 3.
    EXPECT_EQ(f.engine->scene().find("a")->getComponent<Recorder>()->value, 3);
    // The same length, another value: the edit is what loads.
    f.write("scenes/Stage.json", R"({"objects": [{"name": "a", "components": [{"type": "Recorder", "value": 4}]}]})");
    // As the file size did not change, a check by size alone would miss this edit and bring back
    // 3.
    f.engine->scenes().loadNow("Stage");
    EXPECT_EQ(f.engine->scene().find("a")->getComponent<Recorder>()->value, 4);
}

TEST(SceneLoad, ReferencesAcrossTheFileAndUnreadableFiles) {
    CoreFixture f;
    // Object a refers to an id that appears only later in the file, so references can be resolved
    // only once the objects after it are known.
    f.write("scenes/R.json", R"({"objects": [
        {"name": "a", "components": [{"type": "Recorder", "other": {"ref": "bee"}}]},
        {"id": "bee", "name": "b"}]})");
    f.write("scenes/Garbage.json", "{ not json");
    f.engine->scenes().loadNow("R");
    auto* a = f.engine->scene().find("a")->getComponent<Recorder>();
    EXPECT_EQ(a->other.get(), f.engine->scene().find("b"));
    f.engine->scenes().loadNow("Garbage");  // logs, keeps going
    f.engine->scenes().loadNow("../etc/passwd");  // not a scene name
    // The unparsable file still became the active scene by name, while the path-like name after it
    // was turned down and left that unchanged.
    EXPECT_EQ(f.engine->scenes().activeName(), "Garbage");
}
