// Draws the enemies' frames for looking at by eye: every frame of each
// ground enemy at the art's own size in a row on farm grass, with a chicken for scale.
//
//   henloop_enemy_sheets [FOLDER [PIXELS_PER_UNIT [X Y]]]   (default <build>/art-sheets/, 128, 0 0)
//
// writes FOLDER/enemies_frames.png and prints its path.
#include "support/FrameSheet.h"

int main(int argc, char** argv) {
    using hl::test::FrameSheet;
    FrameSheet sheet(argc, argv, {"cat", "weasel", "farm", "chicken_white"});
    const hl::SpriteAtlas* farm = sheet.atlas("farm");
    const hl::SpriteAtlas* hen = sheet.atlas("chicken_white");
    // The cat's frames in a row, the weasel's in two, each standing on the row's ground.
    const FrameSheet::Row rows[] = {{"cat", 0, 8, 2.3f}, {"weasel", 0, 6, -0.6f}, {"weasel", 6, 6, -3.5f}};
    for (const FrameSheet::Row& r : rows) {
        if (!sheet.atlas(r.kind)) continue;
        for (int x = -8; x < 8; ++x)
            if (farm) sheet.put(farm->find("grass_top"), {float(x), r.y - 1.0f});
        sheet.row(r, [](const hl::Sprite& s, const FrameSheet::Row& row) { return row.y + s.pivot.y * s.size.y; });
        if (hen) sheet.put(hen->find("idle_0"), {7.3f, r.y}, true);
    }
    return sheet.save("enemies_frames.png");
}
