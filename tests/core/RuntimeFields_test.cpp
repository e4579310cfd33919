// Fields the game writes while it plays (a "grounded" flag, a countdown) are
// read back by the driver and tools, but scene and prefab data may not set
// them: the loader names the file and field, ignores the value and goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "CoreFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneLoader.h"

using namespace hl;
using namespace hl::test;

namespace {

class Gauge : public Component {
public:
    float size = 1.0f;  // tuning, set by data
    int level = 0;      // what the game counted so far

    static void describe(TypeBuilder<Gauge>& t) { t.field("size", &Gauge::size).runtimeField("level", &Gauge::level); }
};

class TallGauge : public Gauge {};

struct Case {
    const char* name;
    const char* prefab;  // prefabs/G.json, or empty
    const char* scene;   // the objects of scenes/S.json
    const char* problem; // the one expected problem after the file name, or empty
    float size;
    int level;
};

const Case kCases[] = {
    {"a scene object sets the runtime field", "",
     R"({"name": "g", "components": [{"type": "Gauge", "size": 2, "level": 7}]})",
     "scenes/S.json: object 'g': component 'Gauge': field 'level': set by the game at run time, not by data", 2, 0},
    {"a derived type inherits the mark", "",
     R"({"name": "g", "components": [{"type": "TallGauge", "level": 7, "size": 3}]})",
     "scenes/S.json: object 'g': component 'TallGauge': field 'level': set by the game at run time, not by data", 3,
     0},
    {"a prefab file sets it", R"({"name": "G", "components": [{"type": "Gauge", "level": 5, "size": 4}]})",
     R"({"prefab": "G", "name": "g"})",
     "prefabs/G.json: object 'G': component 'Gauge': field 'level': set by the game at run time, not by data", 4, 0},
    {"a scene overrides it on a prefab instance", R"({"name": "G", "components": [{"type": "Gauge", "size": 4}]})",
     R"({"prefab": "G", "name": "g", "components": [{"type": "Gauge", "level": 3, "size": 5}]})",
     "scenes/S.json: object 'g': component 'Gauge': field 'level': set by the game at run time, not by data", 5, 0},
    {"editor fields alone load without a word", "", R"({"name": "g", "components": [{"type": "Gauge", "size": 6}]})",
     "", 6, 0},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RuntimeFields : public testing::TestWithParam<Case> {};

TEST_P(RuntimeFields, DataSettingARuntimeFieldIsReportedAndIgnored) {
    const Case& c = GetParam();
    CoreFixture f;
    f.engine->registry().add<Gauge>("Gauge");
    f.engine->registry().add<TallGauge, Gauge>("TallGauge");
    if (*c.prefab) f.write("prefabs/G.json", c.prefab);
    f.write("scenes/S.json", std::string(R"({"objects": [)") + c.scene + "]}");
    f.engine->loader().clearProblems();
    f.engine->scenes().loadNow("S");

    std::vector<std::string> texts;
    for (const auto& p : f.engine->loader().problems()) texts.push_back(p.text());
    if (*c.problem) {
        ASSERT_EQ(texts.size(), 1u) << testing::PrintToString(texts);
        EXPECT_EQ(texts[0], f.root.string() + "/" + c.problem);
    } else {
        EXPECT_TRUE(texts.empty()) << testing::PrintToString(texts);
    }
    GameObject* g = f.engine->scene().find("g");
    ASSERT_NE(g, nullptr) << "the object is built all the same";
    auto* gauge = g->getComponent<Gauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_FLOAT_EQ(gauge->size, c.size) << "the other fields of the component still load";
    EXPECT_EQ(gauge->level, c.level) << "the value in the data is ignored";
}

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeFields, testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    std::replace_if(n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return n;
});

TEST(RuntimeFields, ReadersStillSeeWhatTheGameWroteAndCopiesCarryIt) {
    CoreFixture f;
    f.engine->registry().add<Gauge>("Gauge");
    f.write("scenes/S.json", R"({"objects": [{"name": "g", "components": [{"type": "Gauge", "size": 2}]}]})");
    f.engine->scenes().loadNow("S");
    GameObject* g = f.engine->scene().find("g");
    ASSERT_NE(g, nullptr);
    g->getComponent<Gauge>()->level = 9;

    // The driver's `find` lists every field of the table through its writer.
    const Component& gauge = *g->getComponent<Gauge>();
    nlohmann::json fields;
    for (const FieldInfo* field : gauge.type()->allFields()) fields[field->name] = field->write(gauge, SaveContext{});
    EXPECT_EQ(fields["level"], 9);
    EXPECT_EQ(fields["size"], 2.0);

    // A copy of the live object keeps what the game has counted, without a problem.
    f.engine->loader().clearProblems();
    GameObject* copy = f.engine->instantiate(*g);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Gauge>()->level, 9);
    EXPECT_TRUE(f.engine->loader().problems().empty());
}

}  // namespace
