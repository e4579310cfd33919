// Draws the flying enemies' frames for looking at by eye: every frame of the
// bat, the star spirit and the eagle (its rock last) at the art's own size in
// rows under the sky, with a chicken for scale.
//
//   henloop_flyer_sheets [FOLDER [PIXELS_PER_UNIT [X Y]]]   (default <build>/art-sheets/, 128, 0 0)
//
// (a larger scale and a point to look at give a close-up)
//
// writes FOLDER/flyers_frames.png and prints its path.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using namespace hl;

const std::string kArt = std::string(HENLOOP_SOURCE_DIR) + "/assets/art/";

void put(DrawList& list, const Sprite* s, Vec2 at, float scale, bool flip = false) {
    if (!s) return;
    SpriteCommand c;
    c.sprite = s;
    c.position = at;
    c.scale = {scale, scale};
    c.flipX = flip;
    list.addSprite(c);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1])
                                               : std::filesystem::path(HENLOOP_BINARY_DIR) / "art-sheets";
    std::filesystem::create_directories(dir);
    SpriteLibrary lib;
    for (const char* a : {"bat", "starspirit", "eagle", "chicken_white"}) lib.load(kArt + a + ".atlas.json");
    OffscreenRenderer out({1920, 1080});
    if (!out.valid()) {
        std::fprintf(stderr, "no offscreen renderer\n");
        return 1;
    }
    FrameSettings view;
    const float pixelsPerUnit = argc > 2 ? std::stof(argv[2]) : 128.0f;
    view.camera.orthographicSize = 540.0f / pixelsPerUnit;
    if (argc > 4) view.camera.position = {std::stof(argv[3]), std::stof(argv[4])};
    view.clearColor = {0.55f, 0.78f, 0.94f, 1.0f};
    DrawList list;
    const SpriteAtlas* hen = lib.atlas("chicken_white");
    struct Row {
        const char* kind;
        std::size_t first, count;
        float centre;  // the row's frame centres
    };
    const Row rows[] = {{"bat", 0, 8, 3.4f},      {"starspirit", 0, 8, 2.0f}, {"eagle", 0, 6, 0.4f},
                        {"eagle", 6, 6, -1.2f},   {"eagle", 12, 5, -2.8f}};
    for (const Row& r : rows) {
        const SpriteAtlas* a = lib.atlas(r.kind);
        if (!a) continue;
        float x = -7.4f;
        const auto sprites = a->sprites();
        for (std::size_t i = r.first; i < r.first + r.count && i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            put(list, &s, {x + s.size.x * 0.5f, r.centre}, 1.0f);
            x += s.size.x + 0.12f;
        }
    }
    if (hen) put(list, hen->find("idle_0"), {7.0f, -3.4f}, 1.0f, true);
    out.render(list, view);
    const std::filesystem::path file = dir / "flyers_frames.png";
    const bool ok = out.saveScreenshot(file.string());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    return ok ? 0 : 1;
}
