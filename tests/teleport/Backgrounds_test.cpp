// Background layers: their own drift, the chicken's running, the powers over
// time (the foresight drifts them back five times as fast, acceleration twice
// as fast), the limits of a panning layer, and layers set up from a map's
// layer properties on top of the camera's parallax.
#include <gtest/gtest.h>

#include <filesystem>

#include "TeleportFixture.h"
#include "abilities/BackgroundMove.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/level/MapInstance.h"
#include "platform/level/MapParallax.h"
#include "platform/view/SpriteRenderer.h"
#include "player/SlotPower.h"
#include "support/CaseNames.h"

namespace hl::test {
namespace {

using hl::test::PrintTo;

// A power that only says whether it runs: the layers ask nothing more of the slots.
class RunningPower : public Component, public SlotPower {
public:
    bool running = false;
    bool isRunning() const override { return running; }
    void OnAbility() override {}
};

// A layer with a picture, made in the running scene; its start runs in the next frame.
BackgroundMove& addLayer(Engine& engine, Vec2 at = {}) {
    auto o = std::make_unique<GameObject>("Layer");
    o->setLocalPosition(at);
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->sprite = "farm/bg_clouds";
    auto* layer = o->addComponent<BackgroundMove>();
    engine.scene().addRoot(std::move(o));
    return *layer;
}

// A menu: no game manager, no controls.
struct MenuScene : StageSandbox {
    MenuScene() : StageSandbox("backgrounds") {
        write("scenes/Menu.json", R"({"objects": []})");
        registerAbilityComponents(engine->registry());
        // A menu has no stage: nothing of an earlier test's stage may linger.
        GameManager::Instance = nullptr;
        PlayerInput::Instance = nullptr;
        engine->scenes().loadNow("Menu");
    }
};

TEST(Backgrounds, InAMenuALayerScrollsByItsSpeedAndItsDrift) {
    MenuScene f;
    BackgroundMove& layer = addLayer(*f.engine);
    f.seconds(2.0);
    // 0.1 a second of its own, plus 0.1 x 0.5 of drift.
    EXPECT_NEAR(layer.offset.x, 0.3f, 0.004f);
    EXPECT_EQ(layer.offset.y, 0.0f);
    EXPECT_EQ(layer.gameObject().getComponent<SpriteRenderer>()->materialOffset, layer.offset);
}

TEST(Backgrounds, AVerticalTextureScrollStopsAtTen) {
    MenuScene f;
    BackgroundMove& layer = addLayer(*f.engine);
    layer.isX = false;
    layer.speed = 1.0f;
    f.seconds(8.0);
    EXPECT_FLOAT_EQ(layer.offset.y, 10.0f);
    EXPECT_EQ(layer.offset.x, 0.0f);
}

TEST(Backgrounds, APanningLayerStartsWhereItStandsAndStaysWithinItsLimits) {
    MenuScene f;
    BackgroundMove& layer = addLayer(*f.engine, {1.0f, 4.0f});
    layer.type = BackgroundType::SUB;
    layer.speed = 1.0f;
    layer.clampOffect = {-2.0f, 3.0f};
    f.steps(2);
    EXPECT_NEAR(layer.gameObject().localPosition().x, 0.96f, 0.001f);  // from its own x, going left
    f.seconds(5.0);
    EXPECT_FLOAT_EQ(layer.gameObject().localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(layer.gameObject().localPosition().y, 4.0f);
}

// The drift factor in a stage, by which power is live and whether it runs.
struct DriftCase {
    const char* name;
    int slot;          // the slot whose object is live (-1: neither 1 nor 2)
    bool running;
    float autoMoveDefault;
    float factor;      // expected autoMoveCurrent
    float speedChange = -1.0f;  // a boss's SpeedChange first (when not negative)
};

class BackgroundDrift : public ::testing::TestWithParam<DriftCase> {};

TEST_P(BackgroundDrift, FollowsThePowersOverTime) {
    const DriftCase& c = GetParam();
    TeleportFixture f;
    PlayerController& p = f.player();
    for (int slot : {1, 2}) {
        auto o = std::make_unique<GameObject>("Slot" + std::to_string(slot));
        o->addComponent<RunningPower>()->running = c.running;
        o->setActive(slot == c.slot);
        p.abilitys[static_cast<std::size_t>(slot)] = f.engine->scene().addRoot(std::move(o));
    }
    BackgroundMove& layer = addLayer(*f.engine);
    layer.isPlayerFollow = false;
    layer.isNeedClamp = false;
    layer.autoMoveDefault = c.autoMoveDefault;
    f.steps(1);
    if (c.speedChange >= 0.0f) layer.SpeedChange(c.speedChange);
    const float before = layer.offset.x;
    f.seconds(1.0);
    EXPECT_FLOAT_EQ(layer.autoMoveCurrent, c.factor);
    EXPECT_NEAR(layer.offset.x - before, 0.1f * c.factor, 0.003f);
}

INSTANTIATE_TEST_SUITE_P(Powers, BackgroundDrift,
                         ::testing::Values(DriftCase{"NoPower", -1, false, 0.5f, 0.5f},
                                           DriftCase{"ForesightRunsBackFiveTimesAsFast", 1, true, 0.5f, -2.5f},
                                           DriftCase{"ForesightReady", 1, false, 0.5f, 0.5f},
                                           DriftCase{"AccelerationTwiceAsFast", 2, true, 0.5f, 1.0f},
                                           DriftCase{"AStillLayerStaysStill", 1, true, 0.0f, 0.0f},
                                           DriftCase{"ABossStoppedItForGood", 1, true, 0.5f, 0.0f, 0.0f}),
                         NameOf{});

TEST(Backgrounds, AFollowingLayerMovesWithTheChickensStepsNotTheHeldKey) {
    TeleportFixture f;
    BackgroundMove& layer = addLayer(*f.engine);
    layer.autoMoveDefault = 0.0f;  // no drift: only the running moves it
    f.steps(1);
    // Running left, away from the wall: the layer follows.
    f.key(Key::Left, true);
    f.seconds(1.0);
    EXPECT_LT(layer.offset.x, 0.0f + 1e-6f);
    // Against the wall (x 5.5): held right, the chicken stands, the layer too.
    f.key(Key::Left, false);
    f.player().gameObject().setPosition({5.0f, 0.0f});
    f.key(Key::Right, true);
    f.seconds(1.0);
    const float pressed = layer.offset.x;
    f.seconds(1.0);
    EXPECT_FLOAT_EQ(layer.offset.x, pressed);
    EXPECT_GT(f.player().gameObject().position().x, 4.5f);
}

TEST(Backgrounds, ShootingStarsFallOnTheirOwnRandomWaitsBySize) {
    MenuScene f;
    GameObject* sky = f.engine->instantiate("SkyStars", {});
    ASSERT_NE(sky, nullptr);
    struct Star { const char* name; const char* state; double earliest, latest; double first = -1; };
    Star stars[] = {{"HugeStar", "HugeStar", 10, 11}, {"MiddleStar1", "MiddleStar", 6, 8},
                    {"SmallStar1", "SmallStar", 4, 5}, {"SmallStar3", "SmallStar", 4, 5}};
    for (int i = 0; i < 13 * 50; ++i) {
        f.steps(1);
        for (Star& s : stars) {
            auto* a = sky->findDescendant(s.name)->getComponent<Animator>();
            if (s.first < 0 && a->isInState(s.state)) s.first = f.engine->clock().time();
        }
    }
    for (const Star& s : stars) {
        EXPECT_GE(s.first, s.earliest) << s.name;
        EXPECT_LE(s.first, s.latest + 0.05) << s.name;
    }
}

TEST(Backgrounds, AMapLayerTakesItsLayerFromThePropertiesAndDriftsOverTheParallax) {
    MenuScene f;
    std::filesystem::create_directories(f.root / "assets" / "maps");
    f.write("maps/layers.tmj", R"({"width": 20, "height": 6, "tilewidth": 128, "tileheight": 128,
      "orientation": "orthogonal", "infinite": false, "tilesets": [],
      "layers": [
        {"id": 1, "name": "Clouds", "type": "imagelayer", "image": "", "repeatx": true,
         "parallaxx": 0.1, "opacity": 1, "visible": true, "x": 0, "y": 0,
         "properties": [{"name": "sprite", "type": "string", "value": "farm/bg_clouds"},
                        {"name": "BackgroundMove.speed", "type": "float", "value": 0.2},
                        {"name": "BackgroundMove.isPlayerFollow", "type": "bool", "value": false},
                        {"name": "BackgroundMove.isNeedClamp", "type": "bool", "value": false}]},
        {"id": 2, "name": "Broken", "type": "imagelayer", "image": "",
         "opacity": 1, "visible": true, "x": 0, "y": 0,
         "properties": [{"name": "sprite", "type": "string", "value": "farm/bg_clouds"},
                        {"name": "Nope.speed", "type": "float", "value": 1},
                        {"name": "BackgroundMove.nope", "type": "float", "value": 1}]}]})");
    f.write("scenes/Map.json", R"({"objects": [
      {"name": "Main Camera", "position": [8, 3], "components": [{"type": "Camera"}]},
      {"name": "Map", "components": [{"type": "MapInstance", "map": "maps/layers.tmj"}]}]})");
    f.engine->scenes().loadNow("Map");
    f.steps(1);
    GameObject* clouds = f.engine->scene().find("Clouds");
    ASSERT_NE(clouds, nullptr);
    auto* layer = clouds->getComponent<BackgroundMove>();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->speed, 0.2f);
    EXPECT_FALSE(layer->isPlayerFollow);
    ASSERT_NE(clouds->getComponent<MapParallax>(), nullptr);
    const Vec2 lagged = clouds->localPosition();
    f.seconds(2.0);
    // The offset scrolls the picture inside itself; the layer keeps its place behind the camera.
    EXPECT_NEAR(layer->offset.x, 0.2f * 0.5f * 2.0f + 0.2f * 2.0f, 0.01f);
    EXPECT_EQ(clouds->localPosition(), lagged);

    // A property naming no component, or no field, is reported by file and layer.
    auto* map = f.engine->scene().find("Map")->getComponent<MapInstance>();
    auto reported = [&](const std::string& text) {
        for (const auto& problem : map->problems())
            if (problem.text().find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("maps/layers.tmj: layer 'Broken': property 'Nope.speed': no component type 'Nope'"));
    EXPECT_TRUE(reported("layer 'Broken': property 'BackgroundMove.nope': component 'BackgroundMove' has no field 'nope'"));
}

}  // namespace
}  // namespace hl::test
