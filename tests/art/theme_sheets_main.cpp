// Draws each chapter theme's contact sheets for looking at by eye: a short
// mock stage at the art's own size, a close-up of its ground edges and props,
// and every sprite of its atlas, with a chicken for scale.
//
//   henloop_theme_sheets [FOLDER]     (default <build>/art-sheets/)
//
// writes FOLDER/<theme>_stage.png, _closeup.png and _sprites.png and prints each path.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteLibrary.h"

namespace hl {
namespace {

const std::string kArt = std::string(HENLOOP_SOURCE_DIR) + "/assets/art/";
const char* const kThemes[] = {"farm", "forest", "mountain", "cave", "temple"};

std::string shortName(const Sprite& s) { return s.name.substr(s.name.find('/') + 1); }

// Every theme and a chicken for scale, loaded once.
const SpriteLibrary& library() {
    static const SpriteLibrary* lib = [] {
        auto* l = new SpriteLibrary;
        for (const char* theme : kThemes) l->load(kArt + theme + ".atlas.json");
        l->load(kArt + "chicken_white.atlas.json");
        return l;
    }();
    return *lib;
}

struct Sheet {
    DrawList list;
    void put(const Sprite* s, Vec2 at, float scale = 1.0f) {
        if (!s) return;
        SpriteCommand c;
        c.sprite = s;
        c.position = at;
        c.scale = {scale, scale};
        list.addSprite(c);
    }
};

bool isBackground(const std::string& name) { return name.rfind("bg_", 0) == 0; }

// A chicken for scale, standing on the ground.
void chickenAt(Sheet& out, Vec2 at) {
    if (const SpriteAtlas* hen = library().atlas("chicken_white")) out.put(hen->find("idle_0"), at);
}

// A short stretch of stage: the layers behind, a ground block with a gap, a
// floating platform and the theme's props standing on the ground.
void mockStage(const SpriteAtlas& a, Sheet& out) {
    auto f = [&](const char* n) { return a.find(n); };
    const float left = -7.5f, bottom = -540.0f / 128.0f;
    out.put(f("bg_sky"), {left, bottom});
    out.put(f("bg_clouds"), {left, -bottom - 420.0f / 128.0f});  // hangs from the top of the view
    out.put(f("bg_hills_far"), {left, bottom + 1.2f});
    out.put(f("bg_hills_near"), {left, bottom});
    const float top = bottom + 2.0f;  // ground surface
    for (int x = 0; x < 9; ++x) {
        const char* head = x == 0 ? "grass_left" : x == 8 ? "grass_right" : "grass_top";
        const char* body = x == 0 ? "dirt_left" : x == 8 ? "dirt_right" : (x % 3 == 1 ? "dirt_alt" : "dirt");
        out.put(f(body), {left + x, top - 2});
        out.put(f(head), {left + x, top - 1});
    }
    for (int x = 10; x < 15; ++x) {
        const char* head = x == 10 ? "grass_left" : "grass_top";
        out.put(f(x == 10 ? "dirt_bottom_left" : "dirt_bottom"), {left + x, top - 2});
        out.put(f(head), {left + x, top - 1});
    }
    out.put(f("platform_left"), {left + 8.5f, top + 1.6f});
    out.put(f("platform_mid"), {left + 9.5f, top + 1.6f});
    out.put(f("platform_right"), {left + 10.5f, top + 1.6f});
    out.put(f("platform_single"), {left + 12.5f, top + 2.6f});
    chickenAt(out, {left + 12.0f, top});
    // Props (pivot at their foot) in a row along the ground.
    float x = left + 0.7f;
    for (const Sprite& s : a.sprites()) {
        const std::string name = shortName(s);
        if (isBackground(name) || s.pivot != Vec2{0.5f, 0.0f}) continue;
        if (x + s.size.x * 0.5f > left + 8.8f) break;
        out.put(&s, {x + s.size.x * 0.5f, top}, 1.0f);
        x += s.size.x + 0.15f;
    }
}

// Ground edges, a platform and the first props up close, at twice their size.
void closeUp(const SpriteAtlas& a, Sheet& out) {
    auto f = [&](const char* n) { return a.find(n); };
    const float left = -3.75f, bottom = -540.0f / 256.0f;
    const char* rows[2][4] = {{"grass_left", "grass_top", "grass_top", "grass_right"},
                              {"dirt_bottom_left", "dirt_bottom", "dirt_bottom", "dirt_bottom_right"}};
    for (int x = 0; x < 4; ++x) {
        out.put(f(rows[1][x]), {left + 0.1f + x, bottom + 0.1f});
        out.put(f(rows[0][x]), {left + 0.1f + x, bottom + 1.1f});
    }
    out.put(f("grass_single"), {left + 4.3f, bottom + 1.1f});
    out.put(f("platform_left"), {left + 4.3f, bottom + 2.6f});
    out.put(f("platform_right"), {left + 5.3f, bottom + 2.6f});
    out.put(f("platform_single"), {left + 6.4f, bottom + 1.6f});
    float x = left + 0.2f;
    for (const Sprite& s : a.sprites()) {
        const std::string name = shortName(s);
        if (isBackground(name) || s.pivot != Vec2{0.5f, 0.0f} || s.size.y > 2.1f) continue;
        if (x + s.size.x > left + 4.2f) break;
        out.put(&s, {x + s.size.x * 0.5f, bottom + 2.1f}, 1.0f);
        x += s.size.x + 0.1f;
    }
    chickenAt(out, {left + 2.9f, bottom + 2.1f});
}

// Every sprite (the view shows them at half size), backgrounds at half again, wrapped in rows.
void allSprites(const SpriteAtlas& a, Sheet& out, float viewW, float viewH) {
    float x = -viewW / 2 + 0.2f, y = viewH / 2 - 0.2f, rowH = 0;
    auto place = [&](const Sprite& s, float scale) {
        const Vec2 size = s.size * scale;
        if (x + size.x > viewW / 2) {
            x = -viewW / 2 + 0.2f;
            y -= rowH + 0.25f;
            rowH = 0;
        }
        out.put(&s, {x + s.pivot.x * size.x, y - size.y + s.pivot.y * size.y}, scale);
        x += size.x + 0.25f;
        rowH = std::max(rowH, size.y);
    };
    for (const Sprite& s : a.sprites())
        if (!isBackground(shortName(s))) place(s, 1.0f);
    x = viewW;  // backgrounds start a new row
    for (const Sprite& s : a.sprites())
        if (isBackground(shortName(s))) place(s, 0.5f);
}

bool save(OffscreenRenderer& out, const std::filesystem::path& file) {
    const bool ok = out.saveScreenshot(file.string());
    std::printf("%s %s\n", ok ? "wrote" : "could not write", file.c_str());
    return ok;
}

}  // namespace
}  // namespace hl

int main(int argc, char** argv) {
    using namespace hl;
    const std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1])
                                               : std::filesystem::path(HENLOOP_BINARY_DIR) / "art-sheets";
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (const char* theme : kThemes) {
        const SpriteAtlas* atlas = library().atlas(theme);
        if (!atlas) {
            std::fprintf(stderr, "no atlas for the %s theme\n", theme);
            ok = false;
            continue;
        }
        OffscreenRenderer out({1920, 1080});
        if (!out.valid()) {
            std::fprintf(stderr, "no offscreen renderer\n");
            return 1;
        }

        FrameSettings stage;
        stage.camera.orthographicSize = 540.0f / 128.0f;  // drawn at its source size
        Sheet scene;
        mockStage(*atlas, scene);
        out.render(scene.list, stage);
        ok &= save(out, dir / (std::string(theme) + "_stage.png"));

        FrameSettings close;
        close.camera.orthographicSize = 540.0f / 256.0f;
        close.clearColor = {0.55f, 0.55f, 0.58f, 1.0f};
        Sheet near;
        closeUp(*atlas, near);
        out.render(near.list, close);
        ok &= save(out, dir / (std::string(theme) + "_closeup.png"));

        FrameSettings grid;
        grid.camera.orthographicSize = 540.0f / 64.0f;
        grid.clearColor = {0.55f, 0.55f, 0.58f, 1.0f};
        Sheet all;
        allSprites(*atlas, all, 1920.0f / 64.0f, 1080.0f / 64.0f);
        out.render(all.list, grid);
        ok &= save(out, dir / (std::string(theme) + "_sprites.png"));
    }
    return ok ? 0 : 1;
}
