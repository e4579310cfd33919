#pragma once
// A picture of an art set's frames for looking at by eye (not a test): rows of
// sprites drawn offscreen at 1920x1080 under a plain sky and saved as a PNG.
// The sheet programs share their command line through it:
//
//   PROGRAM [FOLDER [PIXELS_PER_UNIT [X Y]]]   (default <build>/art-sheets/, 128, 0 0)
//
// (a larger scale and a point to look at give a close-up).
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteLibrary.h"

namespace hl::test {

class FrameSheet {
public:
    // One row of frames: `count` sprites of the atlas `kind` from its `first`.
    struct Row {
        const char* kind;
        std::size_t first, count;
        float y;  // where the row stands (a ground or a centre line: the caller places each frame)
    };

    FrameSheet(int argc, char** argv, std::initializer_list<const char*> atlases)
        : dir_(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(HENLOOP_BINARY_DIR) / "art-sheets"),
          out_({1920, 1080}) {
        std::filesystem::create_directories(dir_);
        const std::string art = std::string(HENLOOP_SOURCE_DIR) + "/assets/art/";
        for (const char* a : atlases) lib_.load(art + a + ".atlas.json");
        const float pixelsPerUnit = argc > 2 ? std::stof(argv[2]) : kArtPixelsPerUnit;
        view_.camera.orthographicSize = kHalfHeight / pixelsPerUnit;
        if (argc > 4) view_.camera.position = {std::stof(argv[3]), std::stof(argv[4])};
        view_.clearColor = {0.55f, 0.78f, 0.94f, 1.0f};
    }

    const SpriteAtlas* atlas(const char* name) const { return lib_.atlas(name); }

    void put(const Sprite* s, Vec2 at, bool flip = false) {
        if (!s) return;
        SpriteCommand c;
        c.sprite = s;
        c.position = at;
        c.scale = {1.0f, 1.0f};
        c.flipX = flip;
        list_.addSprite(c);
    }

    // Lays a row's frames side by side from the left edge; `centreY(sprite, row)` gives each frame's height.
    template <class CentreY>
    void row(const Row& r, CentreY&& centreY) {
        const SpriteAtlas* a = lib_.atlas(r.kind);
        if (!a) return;
        float x = kRowStart;
        const auto sprites = a->sprites();
        for (std::size_t i = r.first; i < r.first + r.count && i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            put(&s, {x + s.size.x * 0.5f, centreY(s, r)});
            x += s.size.x + kGap;
        }
    }

    // Draws what was put and writes FOLDER/fileName; 0 when written (the program's exit code).
    int save(const char* fileName) {
        if (!out_.valid()) {
            std::fprintf(stderr, "no offscreen renderer\n");
            return 1;
        }
        out_.render(list_, view_);
        const std::filesystem::path file = dir_ / fileName;
        const bool ok = out_.saveScreenshot(file.string());
        std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
        return ok ? 0 : 1;
    }

private:
    static constexpr float kArtPixelsPerUnit = 128.0f;  // the art's own size
    static constexpr float kHalfHeight = 540.0f;        // half the sheet's 1080 pixels
    static constexpr float kRowStart = -7.4f;           // a row's first frame, just inside the left edge
    static constexpr float kGap = 0.12f;                // between two frames of a row

    std::filesystem::path dir_;
    SpriteLibrary lib_;
    OffscreenRenderer out_;
    FrameSettings view_;
    DrawList list_;
};

}  // namespace hl::test
