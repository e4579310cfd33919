// Every frame of the white chicken on one labelled sheet, written to
// <build>/screenshots/chicken_white_contact_sheet.png for a look by eye.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/PixelImage.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/TextLabel.h"
#include "view/ViewFixture.h"

namespace hl::test {
namespace {

// Lays the frames of one atlas out on a grid of eight columns, each standing on its base point
// with its name below, renders them once and reads the picture back. The base points kept in feet
// tie the two halves together: entry i of feet and entry i of frames are the same cell. The frame
// has to run before the screenshot, the text count and the capture, since all three look at what
// it drew.
TEST(ChickenContactSheet, ShowsEveryFrameOfTheAtlasWithItsName) {
    auto offscreen = std::make_unique<OffscreenRenderer>(PixelSize{1600, 1000});
    ASSERT_TRUE(offscreen->valid());
    // Taken before the move, because the local pointer can no longer reach the renderer
    // afterwards.
    OffscreenRenderer& out = *offscreen;
    ViewEngine v(std::move(offscreen));
    v.view->loadAssets(std::string(HENLOOP_SOURCE_DIR) + "/assets");
    const SpriteAtlas* atlas = v.view->sprites().atlas("chicken_white");
    ASSERT_NE(atlas, nullptr);
    const auto frames = atlas->sprites();
    ASSERT_GT(frames.size(), 20u);

    constexpr int kColumns = 8;
    // Rounds up so that a part-filled last row counts: 21 frames give (21 + 7) / 8 = 3 rows.
    const int rows = static_cast<int>((frames.size() + kColumns - 1) / kColumns);
    const Vec2 cell{1.6f, 1.6f};
    GameObject* cam = v.object("Main Camera", {kColumns * cell.x * 0.5f, -rows * cell.y * 0.5f + 0.25f});
    auto* camera = cam->addComponent<Camera>();
    // Half the height of the view, with a small margin. Five rows give 4.3, so a view 8.6 high
    // and, at 1600 by 1000, 13.76 wide, which holds the 12.8 of eight columns.
    camera->orthographicSize = rows * cell.y * 0.5f + 0.3f;
    camera->backgroundColor = Color{0.93f, 0.9f, 0.84f, 1.0f};

    std::vector<Vec2> feet;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const Vec2 base{(col + 0.5f) * cell.x, -(row + 1) * cell.y + 0.45f};  // the frame's pivot (its feet)
        GameObject* f = v.object(frames[i].name, base);
        f->addComponent<SpriteRenderer>()->sprite = frames[i].name;
        GameObject* label = v.object(frames[i].name + " label", base + Vec2{0.0f, -0.2f});
        auto* text = label->addComponent<TextLabel>();
        // A name without a slash stays whole, because npos + 1 wraps round to 0.
        text->text = frames[i].name.substr(frames[i].name.find('/') + 1);
        text->worldSpace = true;
        text->fontSize = 0.22f;
        text->boxSize = {cell.x, 0.3f};
        text->color = Color{0.2f, 0.14f, 0.1f, 1.0f};
        feet.push_back(base);
    }
    v.frame();
    ASSERT_TRUE(out.saveScreenshot(screenshotPath("chicken_white_contact_sheet.png")));
    EXPECT_EQ(v.view->lastStats().texts, static_cast<int>(frames.size()));

    // Each cell shows a drawing: something other than the backdrop just above the frame's feet.
    PixelImage sheet;
    ASSERT_TRUE(out.capture(sheet));
    const ViewTransform view = v.view->view();
    // This corner lies in the margin above the first row, so it holds the background colour.
    const std::uint32_t backdrop = sheet.raw(2, 2);
    for (std::size_t i = 0; i < feet.size(); ++i) {
        // Screen y grows downwards, so the higher world point a is the top left corner and b the
        // bottom right. The label hangs below the feet, outside this box, and cannot pass for a
        // drawing.
        const Vec2 a = view.worldToScreen(feet[i] + Vec2{-0.5f, 1.0f});
        const Vec2 b = view.worldToScreen(feet[i] + Vec2{0.5f, 0.0f});
        int drawn = 0;
        for (int y = int(a.y); y < int(b.y); y += 2)
            for (int x = int(a.x); x < int(b.x); x += 2) drawn += sheet.raw(x, y) != backdrop;
        EXPECT_GT(drawn, 200) << frames[i].name;
    }
}

}  // namespace
}  // namespace hl::test
