// The house advert's card as the player sees it: over the game, with its art,
// line, countdown and close button.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsFixture.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/view/RenderSystem.h"

namespace hl::test {
namespace {

TEST(HouseAdvertCard, CoversTheViewWithArtCountdownAndCloseButton) {
    AdsFixture f;
    OffscreenRenderer out({960, 540});
    // The real art, so the card's sprites resolve.
    RenderSystem view(out);
    view.loadAssets(std::string(HENLOOP_SOURCE_DIR) + "/assets");
    UiSystem ui;
    f.engine->addSystem(&ui);
    f.engine->addSystem(&view);

    auto ad = f.client->createRewarded("unit-r");
    ad->load(AdRequest{});
    f.frames(4);
    ad->show();
    f.frames(2);
    PixelImage img;
    ASSERT_TRUE(out.capture(img));
    out.saveScreenshot(std::string(HENLOOP_BINARY_DIR) + "/house_advert_rewarded.png");

    // Dark backdrop in the corners (the default camera's sky would be light).
    for (auto [x, y] : {std::pair{5, 535}, std::pair{480, 530}, std::pair{5, 100}}) {
        const Rgba8 c = img.at(x, y);
        EXPECT_TRUE(c.b < 90 && c.r < 60) << x << "," << y << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // The close button: a light square in the top-right corner.
    const Rgba8 close = img.at(960 * 1810 / 1920, 540 - 540 * 1030 / 1080);
    EXPECT_GT(close.r, 200);
    // The countdown counts whole seconds left.
    GameObject* countdown = f.engine->scene().find("Advert Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getComponent<UiText>()->text, "보상까지 2초");

    f.engine->removeSystem(&view);
    f.engine->removeSystem(&ui);
}

// On a phone wider than 16:9, or a tablet taller, the close button and the
// countdown keep to the top-right corner and the pictures to the middle.
TEST(HouseAdvertCard, KeepsToTheCornersAndTheMiddleOfScreensOfOtherShapes) {
    struct Screen {
        const char* name;
        PixelSize size;
    };
    for (const Screen& s : {Screen{"19.5:9 phone", {1170, 540}}, Screen{"4:3 tablet", {720, 540}}}) {
        SCOPED_TRACE(s.name);
        AdsFixture f;
        OffscreenRenderer out(s.size);
        RenderSystem view(out);
        view.loadAssets(std::string(HENLOOP_SOURCE_DIR) + "/assets");
        UiSystem ui;
        f.engine->addSystem(&ui);
        f.engine->addSystem(&view);
        auto ad = f.client->createRewarded("unit-r");  // closable at once: its button is lit
        ad->load(AdRequest{});
        f.frames(4);
        ad->show();
        f.frames(2);
        PixelImage img;
        ASSERT_TRUE(out.capture(img));
        out.saveScreenshot(std::string(HENLOOP_BINARY_DIR) + "/house_advert_" + std::to_string(s.size.width) + ".png");

        // Canvas units per pixel: the 1920x1080 area fits the screen whole.
        const float scale = std::min(s.size.width / 1920.0f, s.size.height / 1080.0f);
        const HouseAdvertLook& look = f.client->look();
        // Left of the button's middle, off its X mark.
        const Vec2 fromCorner{1920.0f - look.close.box.position.x + 30.0f, 1080.0f - look.close.box.position.y};
        const Rgba8 close = img.at(s.size.width - static_cast<int>(fromCorner.x * scale),
                                   static_cast<int>(fromCorner.y * scale));
        EXPECT_GT(close.r, 200) << int(close.r) << "," << int(close.g) << "," << int(close.b);
        // The white hen stands in the middle, under the logo.
        const HouseAdvertPicture& hen = look.pictures.back();
        const Rgba8 middle = img.at(s.size.width / 2, s.size.height / 2 + static_cast<int>((540.0f - hen.box.position.y) * scale));
        EXPECT_GT(middle.r, 200) << int(middle.r) << "," << int(middle.g) << "," << int(middle.b);

        f.engine->removeSystem(&view);
        f.engine->removeSystem(&ui);
    }
}

}  // namespace
}  // namespace hl::test
