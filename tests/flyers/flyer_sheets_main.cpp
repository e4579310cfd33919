// Draws the flying enemies' frames for looking at by eye: every frame of the
// bat, the star spirit and the eagle (its rock last) at the art's own size in
// rows under the sky, with a chicken for scale.
//
//   henloop_flyer_sheets [FOLDER [PIXELS_PER_UNIT [X Y]]]   (default <build>/art-sheets/, 128, 0 0)
//
// writes FOLDER/flyers_frames.png and prints its path.
#include "support/FrameSheet.h"

int main(int argc, char** argv) {
    using hl::test::FrameSheet;
    FrameSheet sheet(argc, argv, {"bat", "starspirit", "eagle", "chicken_white"});
    // Each row's frames are centred on its line.
    const FrameSheet::Row rows[] = {{"bat", 0, 8, 3.4f},    {"starspirit", 0, 8, 2.0f}, {"eagle", 0, 6, 0.4f},
                                    {"eagle", 6, 6, -1.2f}, {"eagle", 12, 5, -2.8f}};
    for (const FrameSheet::Row& r : rows)
        sheet.row(r, [](const hl::Sprite&, const FrameSheet::Row& row) { return row.y; });
    if (const hl::SpriteAtlas* hen = sheet.atlas("chicken_white")) sheet.put(hen->find("idle_0"), {7.0f, -3.4f}, true);
    return sheet.save("flyers_frames.png");
}
