#include <set>
// The farm test map drawn offscreen with a chicken standing on its ground.
// The picture is written to <build>/screenshots/level_farm_test.png.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "platform/core/Log.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/view/Camera.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/SpriteRenderer.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

TEST(FarmMapPicture, DrawsBackdropTilesDecorationAndAChickenOnTheGround) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{1280, 720});
    ASSERT_TRUE(offscreen->valid());
    OffscreenRenderer& out = *offscreen;
    LevelEngine v(realAssets());
    RenderSystem view(out);
    v.engine->addSystem(&view);

    const auto from = Log::nextIndex();
    GameObject* cam = v.engine->scene().createObject("Main Camera");
    cam->setPosition({10.5f, 6.2f});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 4.6f;
    camera->backgroundColor = Color{0.56f, 0.83f, 0.96f, 1.0f};
    MapInstance* map = v.place("maps/farm_test.tmj");
    ASSERT_TRUE(map->built());
    const Vec2 spawn = map->placedByName("Spawn")->position();
    GameObject* chicken = v.engine->scene().createObject("Chicken");
    chicken->setPosition(spawn);
    chicken->setLocalScale({1.4f, 1.4f});
    auto* sprite = chicken->addComponent<SpriteRenderer>();
    sprite->sprite = "chicken_white/idle_0";
    sprite->sortingLayer = "Player";
    v.frame();
    ASSERT_TRUE(out.saveScreenshot(screenshotPath("level_farm_test.png")));
    for (const auto& line : Log::since(from)) EXPECT_EQ(line.level, LogLevel::Info) << line.text;

    PixelImage shot;
    ASSERT_TRUE(out.capture(shot));
    const ViewTransform vt = view.view();
    // Grass and dirt under the chicken's feet, white feathers above them.
    const Vec2 feet = vt.worldToScreen(spawn);
    const Vec2 body = vt.worldToScreen(spawn + Vec2{0.0f, 0.5f});
    const Vec2 dirt = vt.worldToScreen(spawn + Vec2{0.0f, -0.8f});
    auto near = [&](Vec2 p, auto test) {
        int hits = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx) {
                const int x = int(p.x) + dx, y = int(p.y) + dy;
                if (x >= 0 && y >= 0 && x < shot.width && y < shot.height) hits += test(shot.at(x, y));
            }
        return hits;
    };
    EXPECT_GT(near(body, [](Rgba8 c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 20);
    EXPECT_GT(near(dirt, [](Rgba8 c) { return c.r > c.b + 30 && c.g > c.b; }), 100);  // brown earth
    EXPECT_LT(feet.y, dirt.y);
    // The sky is not one flat colour: the backdrop layers are drawn.
    std::set<std::uint32_t> skyColours;
    for (int x = 0; x < shot.width; x += 16) skyColours.insert(shot.raw(x, 40) | 0xFF000000u);
    EXPECT_GT(skyColours.size(), 3u);
    // The far end: the pit, the raised step, platforms and the goal flag.
    cam->setPosition({36.0f, 6.2f});
    v.frame();
    ASSERT_TRUE(out.saveScreenshot(screenshotPath("level_farm_test_far.png")));
    v.engine->removeSystem(&view);
}

}  // namespace
}  // namespace hl::test
