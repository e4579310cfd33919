// Draws the enemies' frames for looking at by eye: every frame of each
// ground enemy at twice its size in a row on farm grass, with a chicken for scale.
//
//   henloop_enemy_sheets [FOLDER [PIXELS_PER_UNIT [X Y]]]   (default <build>/art-sheets/, 128, 0 0)
//
// (a larger scale and a point to look at give a close-up)
//
// writes FOLDER/enemies_frames.png and prints its path.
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
    for (const char* a : {"cat", "weasel", "farm", "chicken_white"}) lib.load(kArt + a + ".atlas.json");
    OffscreenRenderer out({1920, 1080});
    if (!out.valid()) {
        std::fprintf(stderr, "no offscreen renderer\n");
        return 1;
    }
    // At the art's own size (128 px a unit): the cat's frames in a row, the weasel's in two.
    FrameSettings view;
    const float pixelsPerUnit = argc > 2 ? std::stof(argv[2]) : 128.0f;
    view.camera.orthographicSize = 540.0f / pixelsPerUnit;
    if (argc > 4) view.camera.position = {std::stof(argv[3]), std::stof(argv[4])};
    view.clearColor = {0.55f, 0.78f, 0.94f, 1.0f};
    DrawList list;
    const SpriteAtlas* farm = lib.atlas("farm");
    const SpriteAtlas* hen = lib.atlas("chicken_white");
    struct Row {
        const char* kind;
        std::size_t first, count;
        float ground;
    };
    const Row rows[] = {{"cat", 0, 8, 2.3f}, {"weasel", 0, 6, -0.6f}, {"weasel", 6, 6, -3.5f}};
    for (const Row& r : rows) {
        const SpriteAtlas* a = lib.atlas(r.kind);
        if (!a) continue;
        for (int x = -8; x < 8; ++x)
            if (farm) put(list, farm->find("grass_top"), {float(x), r.ground - 1.0f}, 1.0f);
        float x = -7.4f;
        const auto sprites = a->sprites();
        for (std::size_t i = r.first; i < r.first + r.count && i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            put(list, &s, {x + s.size.x * 0.5f, r.ground + s.pivot.y * s.size.y}, 1.0f);
            x += s.size.x + 0.12f;
        }
        if (hen) put(list, hen->find("idle_0"), {7.3f, r.ground}, 1.0f, true);
    }
    out.render(list, view);
    const std::filesystem::path file = dir / "enemies_frames.png";
    const bool ok = out.saveScreenshot(file.string());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    return ok ? 0 : 1;
}
