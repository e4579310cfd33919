/*
 * Reads an atlas description from JSON, measures its drawings and turns them into texture pages.
 * load fills sprites_ and sources_ in step, and later code matches the two by index. rasterise
 * builds pages and places without changing the atlas, either from the cache or by drawing and
 * packing; adopt then installs them and points the sprites at their pages. While the atlas is
 * resident, dropPixels can free a page's memory and remakePixels can fill it again; releasePixels
 * takes the pages away altogether.
 */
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
#include "platform/render/WorkerPool.h"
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
    // An empty file is not a failure: inserting no characters marks only ss, so an empty string
    // comes back. A read error part-way gives nothing rather than a truncated file.
    if (f.bad()) return std::nullopt;
    return ss.str();
}

// Only s is lowered, so the suffix has to be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool endsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Width and height straight from a PNG header, for headless loads.
std::optional<Vec2> pngSize(const std::string& bytes) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The signature takes 8 bytes, then come the chunk length and "IHDR" at 12, the width at 16
    // and the height at 20, hence the minimum of 24 bytes.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), sig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // Going through uint8_t stops a negative char from spreading its sign into the higher bytes.
    // Bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](std::size_t o) {
        return (std::uint32_t(std::uint8_t(bytes[o])) << 24) | (std::uint32_t(std::uint8_t(bytes[o + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[o + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[o + 3]));
    };
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) return std::nullopt;
    return Vec2{float(w), float(h)};
}

// On failure out may be partly written, so callers read into a scratch array and copy it only on
// true. The finite test is needed because a number such as 1e300 is valid JSON but does not fit a
// float.
bool readNumbers(const json& j, std::size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}

// The drawing's own size in pixels from its bytes; the reason when it has none.
std::optional<std::string> drawingSize(const std::string& bytes, const fs::path& file, bool isPng,
                                       Vec2& size) {
    if (isPng) {
        auto s = pngSize(bytes);
        if (!s) return "not a PNG image: " + file.string();
        size = *s;
        return std::nullopt;
    }
    // A recolouring swaps colours, never the root's size: the drawing is measured as it stands.
    auto s = SvgText::pixelSize(bytes);
    if (!s) return "no <svg> element with a width/height or viewBox in " + file.string();
    size = *s;
    return std::nullopt;
}

// The drawing's pixels at `scale`; the reason when they cannot be made.
std::optional<std::string> drawingPixels(const std::string& bytes, const fs::path& file, bool isPng,
                                         const std::map<std::string, std::string>& recolor, Vec2 size, float scale,
                                         PixelImage& out) {
    if (isPng) {
        // The stream reads bytes in place, so they have to outlive it. The 1 makes IMG_Load_RW
        // close the stream even when decoding fails. A PNG is decoded at its stored size; scale
        // and recolor apply only to the SVG path below.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        bool ok = s && sdl::toImage(s, out);
        if (s) SDL_FreeSurface(s);
        if (!ok) return "cannot decode " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    const std::string svg = SvgText::recolor(bytes, recolor);
    // A side of 40 pixels at scale 2.5 becomes 100. The lower bound keeps a tiny drawing from
    // rounding to zero pixels.
    const int w = std::clamp(static_cast<int>(std::lround(size.x * scale)), 1, 16384);
    const int h = std::clamp(static_cast<int>(std::lround(size.y * scale)), 1, 16384);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // IMG_LoadSizedSVG_RW leaves the stream open, unlike the PNG call above, so it is closed here.
    if (rw) SDL_RWclose(rw);
    bool ok = s && sdl::toImage(s, out);
    if (s) SDL_FreeSurface(s);
    if (!ok) return "cannot rasterise " + file.string() + ": " + SDL_GetError();
    return std::nullopt;
}

// x and y are the corner of the cell including its gutter, so the drawing itself starts one texel
// further in. The page needs room for the source size plus two on each axis, and src must not be
// empty or the clamps have no valid range.
void blitWithGutter(PixelImage& page, const PixelImage& src, int x, int y) {
    for (int row = -kGutter; row < src.height + kGutter; ++row) {
        // For a height of 10, row runs from -1 to 10 and reads source rows 0, 0 to 9, and 9 again,
        // which repeats the edge into the gutter.
        const int sy = std::clamp(row, 0, src.height - 1);
        for (int col = -kGutter; col < src.width + kGutter; ++col) {
            const int sx = std::clamp(col, 0, src.width - 1);
            page.raw(x + kGutter + col, y + kGutter + row) = src.raw(sx, sy);
        }
    }
}

}  // namespace

// Returns null only when the file cannot be read or is not a JSON object. Other mistakes are
// logged and leave a default, a skipped entry or a placeholder, so one bad sprite does not cost
// the whole atlas.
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
        // World sizes are divided by this number, so zero, negative and infinite values are
        // refused.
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

    // The atlas is still returned, with no sprites in it, so callers have to allow for find giving
    // null.
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
        Log::error("atlas {}: field \"sprites\" missing or not an array", path);
        return atlas;
    }

    atlas->text_ = *text;
    // 200 screen pixels per unit over 100 sprite pixels per unit asks for scale 2. This has to
    // come before makeResident, because setDensity does nothing once pages exist.
    atlas->setDensity(opt.screenPixelsPerUnit > 0.0f ? opt.screenPixelsPerUnit / atlas->pixelsPerUnit_
                                                     : opt.pixelScale);
    atlas->maxPageSize_ = opt.maxPageSize;
    atlas->rasterize_ = opt.rasterize;
    atlas->cache_ = opt.cache;
    atlas->pool_ = opt.pool;
    atlas->recolor_ = recolor;

    std::size_t index = 0;
    for (const json& entry : doc["sprites"]) {
        // Counts skipped entries too, so the logged position matches the JSON array. It can
        // therefore run ahead of the index in sprites_.
        const std::size_t at = index++;
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            Log::error("atlas {}: field \"sprites[{}].name\" missing or not a string; sprite skipped", path, at);
            continue;
        }
        const std::string spriteName = entry["name"].get<std::string>();
        Source src;
        // "svg" wins when both fields are present, and it may itself name a PNG file.
        if (entry.contains("svg") && entry["svg"].is_string()) {
            src.file = entry["svg"].get<std::string>();
            src.isPng = endsWithNoCase(src.file, ".png");
        } else if (entry.contains("png") && entry["png"].is_string()) {
            src.file = entry["png"].get<std::string>();
            src.isPng = true;
        }

        Sprite sprite;
        sprite.name = atlas->name_ + "/" + spriteName;
        sprite.pixelsPerUnit = atlas->pixelsPerUnit_;
        // Holds the first field problem only. The sprite is kept with the default for each bad
        // field.
        std::string problem;
        if (entry.contains("pivot")) {
            float v[2];
            if (readNumbers(entry["pivot"], 2, v)) sprite.pivot = {v[0], v[1]};
            else problem = "field \"pivot\" must be [x, y]; using the centre";
        }
        if (entry.contains("border")) {
            float v[4];
            if (readNumbers(entry["border"], 4, v) && std::all_of(v, v + 4, [](float b) { return b >= 0.0f; }))
                sprite.border = {v[0], v[1], v[2], v[3]};
            else if (problem.empty())
                problem = "field \"border\" must be [left, bottom, right, top] pixels; no 9-slice";
        }
        if (!problem.empty()) Log::error("atlas {}: sprite \"{}\": {}", path, spriteName, problem);

        std::optional<std::string> failure;
        if (src.file.empty()) {
            failure = "field \"svg\" missing or not a string";
        } else {
            // Relative paths start from the atlas file's folder; an absolute path replaces base
            // entirely.
            src.file = (base / src.file).string();
            if (auto bytes = readFile(src.file)) failure = drawingSize(*bytes, src.file, src.isPng, sprite.pixelSize);
            else failure = "cannot read " + src.file;
        }
        if (failure) {
            Log::error("atlas {}: sprite \"{}\": {}; drawn as a magenta placeholder", path, spriteName, *failure);
            sprite.placeholder = true;
            // A broken source is not read or drawn again by this atlas, and its placeholder flag
            // survives adopt.
            src.broken = true;
            // With no usable size the sprite takes 64 by 64 pixels, which is 0.64 world units a
            // side at 100 pixels per unit.
            if (sprite.pixelSize.x <= 0 || sprite.pixelSize.y <= 0) sprite.pixelSize = kPlaceholderPixels;
        }
        sprite.size = sprite.pixelSize / atlas->pixelsPerUnit_;
        // Both lists grow together, and entries are skipped only before this point. Adding to one
        // alone would pair sprites with the wrong drawings.
        atlas->sprites_.push_back(std::move(sprite));
        atlas->sources_.push_back(std::move(src));
    }
    // The atlas lives on the heap, so this address stays good when the unique_ptr is moved to the
    // caller.
    for (Sprite& sp : atlas->sprites_) sp.atlas = atlas.get();
    // With deferPixels the sprites already have their sizes, and a later makeResident supplies the
    // pages.
    if (opt.rasterize && !opt.deferPixels) atlas->makeResident();
    return atlas;
}

// Also hands back the file contents it hashed. On a cache miss rasterise draws from those same
// bytes, so the key and the pixels cannot come from different states of a file.
std::uint64_t SpriteAtlas::contentKey(std::vector<std::optional<std::string>>& bytes) const {
    // Everything the pixels depend on: a change to any of it is a new cache entry.
    constexpr std::uint32_t kFormat = 1;
    const int rasteriser[3] = {SDL_IMAGE_MAJOR_VERSION, SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL};
    ContentHash h;
    h.add(&kFormat, sizeof kFormat);
    h.add(rasteriser, sizeof rasteriser);
    h.add(&scale_, sizeof scale_);
    h.add(&maxPageSize_, sizeof maxPageSize_);
    // The whole JSON text covers the sprite names, their order and the recolouring, which is why
    // recolor_ is not added separately.
    h.add(text_);
    bytes.resize(sources_.size());
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const Source& src = sources_[i];
        // The state byte keeps a broken source distinct from one that was measured at load.
        const std::uint8_t state = src.broken ? 2 : 1;
        h.add(&state, 1);
        if (src.broken) continue;
        bytes[i] = readFile(src.file);
        // The length is spelled out because the text starts with a zero byte and would otherwise
        // end up empty.
        h.add(bytes[i] ? *bytes[i] : std::string("\0unreadable", 11));
    }
    return h.value;
}

// Changes no sprite or page of the atlas, which lets remakePixels compare a fresh result with what
// is installed.
AtlasPixels SpriteAtlas::rasterise() const {
    std::vector<std::optional<std::string>> bytes;
    const bool cached = cache_ && cache_->enabled();
    // Computing the key reads the source files that are not broken, so even a cache hit costs that
    // reading; it saves the drawing and packing.
    const std::uint64_t key = cached ? contentKey(bytes) : 0;
    if (cached)
        if (auto hit = cache_->read(name_, scale_, key, sprites_.size(), pool_)) return std::move(*hit);
    if (!cached) {
        bytes.resize(sources_.size());
        for (std::size_t i = 0; i < sources_.size(); ++i)
            if (!sources_[i].broken) bytes[i] = readFile(sources_[i].file);
    }

    AtlasPixels out;
    out.places.resize(sprites_.size());
    std::vector<PixelImage> images(sprites_.size());
    // One byte per sprite rather than vector<bool>, whose neighbouring flags share storage and
    // could not be written from several threads at once. images is sized up front for the same
    // reason: each job touches only its own element.
    std::vector<std::uint8_t> failed(sprites_.size(), 0);
    // Every drawing on its own, on as many threads as the pool has: the largest
    // first, so one big background is not left to the end while the others wait.
    std::vector<std::size_t> order(sprites_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only the drawing order changes. Results go back under the sprite's own index, so packing
    // does not depend on which job finishes first.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sprites_[a].pixelSize.x * sprites_[a].pixelSize.y > sprites_[b].pixelSize.x * sprites_[b].pixelSize.y;
    });
    auto draw = [&](std::size_t k) {
        const std::size_t i = order[k];
        const Source& src = sources_[i];
        // Already reported by load; its image stays empty and is left out of the packing.
        if (src.broken) return;
        std::optional<std::string> failure =
            bytes[i] ? drawingPixels(*bytes[i], src.file, src.isPng, recolor_, sprites_[i].pixelSize, scale_, images[i])
                     : std::optional<std::string>("cannot read " + src.file);
        if (failure) {
            // Sprite names start with the atlas name and a slash. For atlas "ui", "ui/button" is
            // logged as "button"; the min keeps substr within the string.
            const std::string& full = sprites_[i].name;
            Log::error("atlas {}: sprite \"{}\": {}; drawn as a magenta placeholder", path_,
                       full.substr(std::min(full.size(), name_.size() + 1)), *failure);
            images[i] = {};
            failed[i] = 1;
        }
    };
    if (pool_) pool_->forEach(order.size(), draw);
    else
        for (std::size_t k = 0; k < order.size(); ++k) draw(k);
    bool anyFailed = false;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sources_[i].broken || failed[i]) out.places[i].placeholder = true;
        // Sources that load marked broken do not count here, because their state is part of the
        // cache key. Only a failure while drawing keeps the result out of the cache.
        anyFailed = anyFailed || failed[i];
    }

    // Pack what has pixels.
    std::vector<PixelSize> cells;
    // Maps a packed cell back to its sprite. If only sprites 0 and 2 have pixels, owners is {0, 2}
    // and cell 1 belongs to sprite 2.
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].empty()) continue;
        // A 30 by 20 drawing asks for a 32 by 22 cell, leaving one gutter texel on every side.
        cells.push_back({images[i].width + 2 * kGutter, images[i].height + 2 * kGutter});
        owners.push_back(i);
    }
    if (!cells.empty()) {
        PackResult packed = ShelfPacker::pack(cells, maxPageSize_);
        for (const PixelSize& ps : packed.pages) {
            auto page = std::make_unique<TexturePage>();
            page->id = TexturePage::nextId();
            // Page images are allocated before any copying starts, so the jobs below never resize
            // out.pages.
            page->image = PixelImage(std::max(ps.width, 1), std::max(ps.height, 1));
            out.pages.push_back(std::move(page));
        }
        // Cells never overlap, so the drawings are copied into their pages side by side.
        auto place = [&](std::size_t k) {
            const PixelImage& img = images[owners[k]];
            const PackedRect& at = packed.placements[k];
            blitWithGutter(out.pages[static_cast<std::size_t>(at.page)]->image, img, at.x, at.y);
            // The region leaves the gutter out: a cell at (40, 0) gives a region starting at (41,
            // 1). Each sprite owns at most one cell, so no two jobs write the same place.
            AtlasPixels::Place& where = out.places[owners[k]];
            where.page = at.page;
            where.region = {float(at.x + kGutter), float(at.y + kGutter), float(img.width), float(img.height)};
        };
        if (pool_) pool_->forEach(owners.size(), place);
        else
            for (std::size_t k = 0; k < owners.size(); ++k) place(k);
    }
    // A drawing that failed is tried (and reported) again next time rather than kept as magenta.
    if (cached && !anyFailed) cache_->writeLater(name_, scale_, key, out);
    return out;
}

// Ignored while resident, since the pages were drawn at the old scale; call releasePixels first to
// change it. A zero or negative scale becomes 1.
void SpriteAtlas::setDensity(float pixelScale) {
    if (resident_) return;
    scale_ = pixelScale > 0.0f ? std::min(pixelScale, AtlasLoadOptions::kMaxPixelScale) : 1.0f;
}

// A result whose sprite count differs is refused whole and leaves the atlas as it was. Otherwise
// the old pages are freed at the move, and the loop replaces every sprite's page pointer before
// returning.
void SpriteAtlas::adopt(AtlasPixels pixels) {
    if (pixels.places.size() != sprites_.size()) return;
    pages_ = std::move(pixels.pages);
    for (const auto& page : pages_) page->owner_ = this;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const AtlasPixels::Place& place = pixels.places[i];
        Sprite& sp = sprites_[i];
        // A page index outside the list means the sprite has no pixels, so it gets no page, an
        // empty region and default coverage.
        const bool hasPage = place.page >= 0 && place.page < static_cast<int>(pages_.size());
        sp.page = hasPage ? pages_[static_cast<std::size_t>(place.page)].get() : nullptr;
        sp.region = hasPage ? place.region : Rect{};
        sp.placeholder = sources_[i].broken || place.placeholder;
        // Measured here because the pixels are sure to be in memory; dropPixels may free them
        // later, while the coverage stays with the sprite.
        sp.coverage = hasPage ? SpriteCoverage::measure(sp.page->image, sp.region) : SpriteCoverage{};
    }
    resident_ = true;
}

// The sprites let go of their pages before the pages are freed, so none is left pointing at a dead
// one. Afterwards setDensity works again and makeResident can build new pages.
void SpriteAtlas::releasePixels() {
    for (Sprite& sp : sprites_) {
        sp.page = nullptr;
        sp.region = {};
    }
    pages_.clear();
    resident_ = false;
}

// Swapping with an empty vector gives the memory back, which clear would not. The page object, its
// width and its height remain, so sprite pointers and regions still hold. A page of another atlas
// matches nothing and is ignored.
void SpriteAtlas::dropPixels(const TexturePage& uploaded) {
    for (const auto& page : pages_)
        if (page.get() == &uploaded) std::vector<std::uint32_t>().swap(page->image.argb);
}

// Draws the whole atlas again or takes it from the cache, even if a single page lacks pixels. The
// existing page objects are kept and only refilled, so pointers held by sprites stay valid.
void SpriteAtlas::remakePixels() {
    if (!resident_) return;
    AtlasPixels again = rasterise();
    // The same drawings give the same pages; drawings changed on disk since would
    // not fit the sprites' places, so those pages stay blank rather than wrong.
    bool same = again.pages.size() == pages_.size() && again.places.size() == sprites_.size();
    for (std::size_t i = 0; same && i < pages_.size(); ++i)
        same = again.pages[i]->image.width == pages_[i]->image.width &&
               again.pages[i]->image.height == pages_[i]->image.height;
    for (std::size_t i = 0; same && i < sprites_.size(); ++i) {
        const Sprite& sp = sprites_[i];
        const AtlasPixels::Place& place = again.places[i];
        // The fresh pages are different objects, so the index is translated to the installed page
        // before comparing it with the sprite's pointer.
        const TexturePage* at = place.page >= 0 ? pages_[static_cast<std::size_t>(place.page)].get() : nullptr;
        same = at == sp.page && (!at || place.region == sp.region);
    }
    if (!same)
        Log::error("atlas {}: its drawings changed since it was first drawn; some sprites stay blank until the "
                   "atlas is loaded again",
                   path_);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        TexturePage& page = *pages_[i];
        // Pages that still hold their pixels are left alone, even when the drawings turned out
        // different.
        if (page.hasPixels()) continue;
        if (same) page.image.argb = std::move(again.pages[i]->image.argb);
        else page.image.argb.assign(static_cast<std::size_t>(page.image.width) * page.image.height, 0u);
    }
}

std::size_t SpriteAtlas::pageBytes() const {
    std::size_t n = 0;
    for (const auto& p : pages_) n += p->textureBytes();
    return n;
}

// Repeated calls cost nothing. Without rasterize_ the sprites keep their sizes but never get a
// page.
void SpriteAtlas::makeResident() {
    if (resident_ || !rasterize_) return;
    adopt(rasterise());
}

// Counts what is held in memory now, at four bytes a pixel: a 512 by 512 page adds 1048576, and
// nothing once its pixels are dropped.
std::size_t SpriteAtlas::pixelBytes() const {
    std::size_t n = 0;
    for (const auto& p : pages_) n += p->image.argb.size() * sizeof(std::uint32_t);
    return n;
}

// Accepts the full name or the part after the atlas name, so "ui/button" and "button" find the
// same sprite. The first match wins when names repeat. The pointer leads into sprites_ and is good
// only as long as the atlas lives.
const Sprite* SpriteAtlas::find(std::string_view name) const {
    for (const Sprite& s : sprites_) {
        std::string_view full = s.name;
        if (full == name) return &s;
        // The length test comes first so that substr never starts past the end. The prefix itself
        // needs no check, as load gives every sprite the same one.
        if (full.size() == name_.size() + 1 + name.size() && full.substr(name_.size() + 1) == name) return &s;
    }
    return nullptr;
}

// After load this counts broken sources; adopt adds drawings that failed to rasterise, and a later
// successful adopt clears those again.
int SpriteAtlas::placeholderCount() const {
    return static_cast<int>(std::count_if(sprites_.begin(), sprites_.end(), [](const Sprite& s) { return s.placeholder; }));
}

}  // namespace hl
