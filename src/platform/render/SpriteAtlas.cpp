#include "platform/render/SpriteAtlas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/render/ShelfPacker.h"
#include "platform/render/SvgText.h"
#include "platform/render/sdl/SdlPixels.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr Vec2 kPlaceholderPixels{64.0f, 64.0f};
constexpr int kGutter = 1;  // extruded edge around each sprite so filtering never samples a neighbour

std::optional<std::string> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return ss.str();
}

bool endsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Width and height straight from a PNG header, for headless loads.
std::optional<Vec2> pngSize(const std::string& bytes) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), sig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](std::size_t o) {
        return (std::uint32_t(std::uint8_t(bytes[o])) << 24) | (std::uint32_t(std::uint8_t(bytes[o + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[o + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[o + 3]));
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) return std::nullopt;
    return Vec2{float(w), float(h)};
}

bool readNumbers(const json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

struct Pending {
    Sprite sprite;
    PixelImage pixels;  // empty when headless or broken
};

// Loads one drawing; on failure returns the reason and leaves `p` a placeholder.
std::optional<std::string> loadDrawing(Pending& p, const fs::path& file, bool isPng,
                                       const std::map<std::string, std::string>& recolor,
                                       const AtlasLoadOptions& opt, float scale) {
    auto bytes = readFile(file);
    if (!bytes) return "cannot read " + file.string();
    if (isPng) {
        auto size = pngSize(*bytes);
        if (!size) return "not a PNG image: " + file.string();
        p.sprite.pixelSize = *size;
        if (!opt.rasterize) return std::nullopt;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        bool ok = s && sdl::toImage(s, p.pixels);
        if (s) SDL_FreeSurface(s);
        if (!ok) return "cannot decode " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    std::string svg = SvgText::recolor(*bytes, recolor);
    auto size = SvgText::pixelSize(svg);
    if (!size) return "no <svg> element with a width/height or viewBox in " + file.string();
    p.sprite.pixelSize = *size;
    if (!opt.rasterize) return std::nullopt;
    const int w = std::clamp(static_cast<int>(std::lround(size->x * scale)), 1, 16384);
    const int h = std::clamp(static_cast<int>(std::lround(size->y * scale)), 1, 16384);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    bool ok = s && sdl::toImage(s, p.pixels);
    if (s) SDL_FreeSurface(s);
    if (!ok) return "cannot rasterise " + file.string() + ": " + SDL_GetError();
    return std::nullopt;
}

void blitWithGutter(PixelImage& page, const PixelImage& src, int x, int y) {
    for (int row = -kGutter; row < src.height + kGutter; ++row) {
        const int sy = std::clamp(row, 0, src.height - 1);
        for (int col = -kGutter; col < src.width + kGutter; ++col) {
            const int sx = std::clamp(col, 0, src.width - 1);
            page.raw(x + kGutter + col, y + kGutter + row) = src.raw(sx, sy);
        }
    }
}

}  // namespace

std::unique_ptr<SpriteAtlas> SpriteAtlas::load(const std::string& path, const AtlasLoadOptions& opt) {
    auto text = readFile(path);
    if (!text) {
        Log::error("atlas {}: cannot read the file", path);
        return nullptr;
    }
    json doc = parseJsonBounded(*text);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::error("atlas {}: not a JSON object", path);
        return nullptr;
    }

    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->path_ = path;
    const fs::path base = fs::path(path).parent_path();

    if (doc.contains("name") && doc["name"].is_string() && !doc["name"].get<std::string>().empty()) {
        atlas->name_ = doc["name"].get<std::string>();
    } else {
        atlas->name_ = fs::path(path).stem().string();
        Log::error("atlas {}: field \"name\" missing or not a string; using \"{}\"", path, atlas->name_);
    }
    if (doc.contains("pixelsPerUnit")) {
        const json& ppu = doc["pixelsPerUnit"];
        if (ppu.is_number() && ppu.get<float>() > 0.0f && std::isfinite(ppu.get<float>()))
            atlas->pixelsPerUnit_ = ppu.get<float>();
        else
            Log::error("atlas {}: field \"pixelsPerUnit\" must be a positive number; using 100", path);
    }

    std::map<std::string, std::string> recolor;
    if (doc.contains("recolor")) {
        if (!doc["recolor"].is_object()) {
            Log::error("atlas {}: field \"recolor\" must be an object of colour strings; ignored", path);
        } else {
            for (const auto& [from, to] : doc["recolor"].items()) {
                if (to.is_string()) recolor[from] = to.get<std::string>();
                else Log::error("atlas {}: field \"recolor\".\"{}\" must be a string; ignored", path, from);
            }
        }
    }

    if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::error("atlas {}: field \"sprites\" missing or not an array", path);
        return atlas;
    }

    float scale = opt.screenPixelsPerUnit > 0.0f ? opt.screenPixelsPerUnit / atlas->pixelsPerUnit_ : opt.pixelScale;
    if (!(scale > 0.0f)) scale = 1.0f;
    scale = std::min(scale, AtlasLoadOptions::kMaxPixelScale);

    std::vector<Pending> pending;
    std::size_t index = 0;
    for (const json& entry : doc["sprites"]) {
        const std::size_t at = index++;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::error("atlas {}: field \"sprites[{}].name\" missing or not a string; sprite skipped", path, at);
            continue;
        }
        const std::string spriteName = entry["name"].get<std::string>();
        std::string file;
        bool isPng = false;
        if (entry.contains("svg") && entry["svg"].is_string()) {
            file = entry["svg"].get<std::string>();
            isPng = endsWithNoCase(file, ".png");
        } else if (entry.contains("png") && entry["png"].is_string()) {
            file = entry["png"].get<std::string>();
            isPng = true;
        }

        Pending p;
        p.sprite.name = atlas->name_ + "/" + spriteName;
        p.sprite.pixelsPerUnit = atlas->pixelsPerUnit_;
        std::string problem;
        if (entry.contains("pivot")) {
            float v[2];
            if (readNumbers(entry["pivot"], 2, v)) p.sprite.pivot = {v[0], v[1]};
            else problem = "field \"pivot\" must be [x, y]; using the centre";
        }
        if (entry.contains("border")) {
            float v[4];
            if (readNumbers(entry["border"], 4, v) && std::all_of(v, v + 4, [](float b) { return b >= 0.0f; }))
                p.sprite.border = {v[0], v[1], v[2], v[3]};
            else if (problem.empty())
                problem = "field \"border\" must be [left, bottom, right, top] pixels; no 9-slice";
        }
        if (!problem.empty()) Log::error("atlas {}: sprite \"{}\": {}", path, spriteName, problem);

        std::optional<std::string> failure;
        if (file.empty()) failure = "field \"svg\" missing or not a string";
        else failure = loadDrawing(p, base / file, isPng, recolor, opt, scale);
        if (failure) {
            Log::error("atlas {}: sprite \"{}\": {}; drawn as a magenta placeholder", path, spriteName, *failure);
            p.sprite.placeholder = true;
            p.pixels = {};
            if (p.sprite.pixelSize.x <= 0 || p.sprite.pixelSize.y <= 0) p.sprite.pixelSize = kPlaceholderPixels;
        }
        p.sprite.size = p.sprite.pixelSize / atlas->pixelsPerUnit_;
        pending.push_back(std::move(p));
    }

    // Pack what has pixels.
    std::vector<PixelSize> cells;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].pixels.empty()) continue;
        cells.push_back({pending[i].pixels.width + 2 * kGutter, pending[i].pixels.height + 2 * kGutter});
        owners.push_back(i);
    }
    if (!cells.empty()) {
        PackResult packed = ShelfPacker::pack(cells, opt.maxPageSize);
        for (const PixelSize& ps : packed.pages) {
            auto page = std::make_unique<TexturePage>();
            page->id = TexturePage::nextId();
            page->image = PixelImage(std::max(ps.width, 1), std::max(ps.height, 1));
            atlas->pages_.push_back(std::move(page));
        }
        for (std::size_t k = 0; k < owners.size(); ++k) {
            Pending& p = pending[owners[k]];
            const PackedRect& at = packed.placements[k];
            TexturePage& page = *atlas->pages_[at.page];
            blitWithGutter(page.image, p.pixels, at.x, at.y);
            p.sprite.page = &page;
            p.sprite.region = {float(at.x + kGutter), float(at.y + kGutter), float(p.pixels.width),
                               float(p.pixels.height)};
        }
    }
    atlas->sprites_.reserve(pending.size());
    for (Pending& p : pending) atlas->sprites_.push_back(std::move(p.sprite));
    return atlas;
}

const Sprite* SpriteAtlas::find(std::string_view name) const {
    for (const Sprite& s : sprites_) {
        std::string_view full = s.name;
        if (full == name) return &s;
        if (full.size() == name_.size() + 1 + name.size() && full.substr(name_.size() + 1) == name) return &s;
    }
    return nullptr;
}

int SpriteAtlas::placeholderCount() const {
    return static_cast<int>(std::count_if(sprites_.begin(), sprites_.end(), [](const Sprite& s) { return s.placeholder; }));
}

}  // namespace hl
