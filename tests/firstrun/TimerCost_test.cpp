// The power's timer cost ("-10") shows beside the stage timer: the stage's
// own timer plate from the InGame scene next to the chicken's prefab.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../abilities/AbilityFixture.h"
#include "abilities/TimerMinusEffect.h"
#include "platform/ui/RectTransform.h"

namespace hl::test {
namespace {

using nlohmann::json;

// The timer plate as the stage authors it (its text left out: only its place matters).
json timerPlate() {
    std::ifstream in(HENLOOP_SOURCE_DIR "/assets/scenes/InGame.json");
    const json scene = json::parse(in);
    for (const json& root : scene["objects"])
        for (const json& child : root.value("children", json::array()))
            if (child.value("name", "") == "TimerPanel") {
                json plate = child;
                plate.erase("children");
                return json{{"name", root["name"]}, {"components", root["components"]}, {"children", {plate}}};
            }
    return nullptr;
}

struct Stage : AbilityFixture {
    Stage() {
        json scene = json::parse(kAbilityStage);
        json plate = timerPlate();
        if (!plate.is_null()) scene["objects"].push_back(plate);
        write("scenes/InGame.json", scene.dump());
        loadStage();
    }
    Rect rect(const std::string& name) { return find(name)->getComponent<RectTransform>()->worldRect(); }
};

bool overlapsVertically(const Rect& a, const Rect& b) { return a.y < b.y + b.h && b.y < a.y + a.h; }

TEST(TimerCost, ShowsBesideTheTimerAllTheWayDown) {
    Stage f;
    ASSERT_NE(f.find("TimerPanel"), nullptr) << "the stage's timer plate";
    f.player().startSequence(f.find("TimerMinusEffect")->getComponent<TimerMinusEffect>()->OnEffect(10, true));
    const Rect plate = f.rect("TimerPanel");
    for (double at : {0.0, 1.0}) {  // where the number starts and where its slide ends
        SCOPED_TRACE(at);
        f.untilTime(f.now() + at);
        const Rect cost = f.rect("TimerMinusEffect");
        EXPECT_GE(cost.x, plate.x + plate.w) << "right of the plate, not over it";
        EXPECT_LT(cost.x, plate.x + plate.w + 60.0f) << "close beside it";
        EXPECT_TRUE(overlapsVertically(cost, plate)) << cost.y << " " << plate.y;
    }
}

}  // namespace
}  // namespace hl::test
