// A picture of every effect mid-flight, drawn offscreen with the real art
// (written to <build>/screenshots/effects.png for a look by eye).
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/Effect_EagleFeather.h"
#include "flow/Effect_Heart.h"
#include "flow/Effect_PortalDirt.h"
#include "flow/Effect_PortalMoving.h"
#include "flow/Effect_StoneFrag.h"
#include "flow/Effect_Tooth.h"
#include "flow/Effect_WarningBox.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/view/RenderSystem.h"
#include "services/ServicesFixture.h"

namespace hl::test {
namespace {

// Puts every effect into one scene with a camera and the two managers, and has a render system
// draw it into a 1280x720 target. After a quarter of a second the frame is saved to a file, the
// log is checked for warnings, and the pixels are read back and compared with the background.
TEST(EffectsPicture, EveryEffectDrawsWithItsArt) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{1280, 720});
    ASSERT_TRUE(offscreen->valid());
    ServicesFixture fx;
    RenderSystem view(*offscreen);
    fx.engine->addSystem(&view);
    fx.scene(R"({"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5,
                                                         "backgroundColor": "#8ED3F5"}]},
               {"prefab": "ObjectManager"}, {"prefab": "ParticleManager"})");
    fx.frames(1);
    fx.markLog();

    // Top row: debris of the three blocks; middle: the pooled effects; bottom: warnings.
    ParticleManager::CreateBlockParticle(BlockParticleType::BOX, {-6, 1.5f}, 3);
    ParticleManager::CreateBlockParticle(BlockParticleType::BRICK, {-2, 1.5f}, 3);
    ParticleManager::CreateBlockParticle(BlockParticleType::DARKBRICK, {2, 1.5f}, 3);
    ParticleManager::CreateParticle<Effect_StoneFrag>({6, 1.5f});
    ParticleManager::CreateParticle<Effect_PortalMoving>({-6.5f, -1.5f});
    ParticleManager::CreateParticle<Effect_PortalDirt>({-6.5f, -2.5f});
    ParticleManager::CreateParticle<Effect_EagleFeather>({-3, -1});
    ParticleManager::CreateParticle<Effect_Heart>({0, -2});
    ParticleManager::CreateParticle<Effect_Tooth>({3.5f, -1.5f});
    ParticleManager::CreateWarningPosBox({7, -2}, {100, 500}, 2, Color{1, 1, 1, 0.3f}, Color{1, 0, 0, 0.7f}, 0.4f,
                                         70);
    ParticleManager::CreateWarningAnchorBox({0, 430}, {900, 120}, 2, Color{1, 1, 1, 0.3f}, Color{1, 0, 0, 0.7f}, 0.4f,
                                            90);
    // Shorter than every showing here: the debris is given 3 s, the warnings 2 s, and the shortest
    // pooled lifetime is the tooth's 0.6 s.
    fx.seconds(0.25);

    const std::filesystem::path dir = std::filesystem::path(HENLOOP_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "effects.png").string();
    // Saved ahead of the log and pixel checks, so a run that fails those still leaves its picture.
    ASSERT_TRUE(offscreen->saveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Every sprite, texture and animation named by the effects exists.
    for (const auto& line : fx.logLines(LogLevel::Warning)) ADD_FAILURE() << line;

    PixelImage img;
    ASSERT_TRUE(offscreen->capture(img));
    // A pixel near the corner serves as the background colour, so no effect may be placed over it.
    const Rgba8 sky = img.at(5, 5);
    int changed = 0;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) changed += !(img.at(x, y) == sky);
    // Every fourth pixel both ways gives 320 x 180 = 57600 samples; more than a twentieth of them,
    // 2880, must differ from the sky.
    EXPECT_GT(changed, (img.width / 4) * (img.height / 4) / 20) << "the effects cover part of the view";
    // The engine holds the address of a local that is destroyed before the fixture, so it has to
    // let go of it here.
    fx.engine->removeSystem(&view);
    fx.engine->clearScenes();
}

}  // namespace
}  // namespace hl::test
