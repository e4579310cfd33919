/*
 * Reads the atlas files under art/ into a list of sprites with two indexes, one by "atlas/sprite"
 * name and one by drawing path. Bad entries become problems rather than exceptions: a fault in an
 * atlas's own name or list drops that atlas, a missing drawing drops that sprite, and lesser
 * faults keep the sprite with defaults. Drawing paths go through normalise() both when stored and
 * when looked up, which is what makes them comparable. The SVG helpers read just enough of a
 * drawing to learn its size.
 */
#include "platform/level/SpriteCatalog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/SceneLoader.h"

namespace hl {

namespace fs = std::filesystem;
using nlohmann::json;

// weakly_canonical accepts a path whose last parts do not exist; if resolving fails, the path is
// only tidied as text.
std::string SpriteCatalog::normalise(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) p = fs::path(path).lexically_normal();
    return p.string();
}

namespace {

// The root tag's size is read by hand: this runs for every drawing at start-up, and a regular
// expression compiled per attribute cost more than the rest of the first frame together.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// Exponents and '+' are not number characters, so "1e3" stops at the 'e' and the caller's check
// for the closing quote rejects it.
bool isNumberChar(char c, bool signAllowed) { return (c >= '0' && c <= '9') || c == '.' || (signAllowed && c == '-'); }

void skipSpace(std::string_view s, std::size_t& i) {
    while (i < s.size() && isSpace(s[i])) ++i;
}

// A run of number characters at i, read as a float; false when there is none or it is no number (".").
bool readNumber(std::string_view s, std::size_t& i, bool signAllowed, float& out) {
    const std::size_t from = i;
    while (i < s.size() && isNumberChar(s[i], signAllowed)) ++i;
    if (i == from) return false;
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(s.substr(from, i - from));
    char* stop = nullptr;
    out = std::strtof(text.c_str(), &stop);
    // strtof leaves `stop` at the start when it converts nothing, as for a lone ".".
    return stop != text.c_str();
}

// The value of `attr="<number>[px]"` where the attribute name follows white space ("stroke-width" is
// not "width"); a later occurrence is tried when one does not hold a plain number.
bool plainAttribute(std::string_view tag, std::string_view attr, float& out) {
    // Each failed check moves on to the next occurrence, and `out` is written only once a whole
    // attribute has matched.
    for (std::size_t at = tag.find(attr); at != std::string_view::npos; at = tag.find(attr, at + 1)) {
        if (at == 0 || !isSpace(tag[at - 1])) continue;
        std::size_t i = at + attr.size();
        skipSpace(tag, i);
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skipSpace(tag, i);
        if (i >= tag.size() || tag[i] != '"') continue;
        ++i;
        skipSpace(tag, i);
        float value = 0;
        if (!readNumber(tag, i, false, value)) continue;
        skipSpace(tag, i);
        // substr throws when i is past the end, but skipSpace stops at the end at the latest, so i
        // can equal the size and then gives an empty view.
        if (tag.substr(i, 2) == "px") i += 2;
        skipSpace(tag, i);
        // Anything else before the quote means the value is not plain pixels: "100%" stops here at
        // the '%'.
        if (i >= tag.size() || tag[i] != '"') continue;
        out = value;
        return true;
    }
    return false;
}

// Needs at least one space or comma, so two numbers cannot run together.
bool skipSeparator(std::string_view s, std::size_t& i) {
    const std::size_t from = i;
    while (i < s.size() && (isSpace(s[i]) || s[i] == ',')) ++i;
    return i > from;
}

// The width and height of `viewBox="x y w h"` (spaces or commas between the four numbers).
bool viewBoxSize(std::string_view tag, float& w, float& h) {
    // For viewBox="0 0 64 32" this yields w = 64 and h = 32. The origin may be negative, the size
    // may not. w and h can be overwritten even when the result is false.
    for (std::size_t at = tag.find("viewBox"); at != std::string_view::npos; at = tag.find("viewBox", at + 1)) {
        std::size_t i = at + 7;
        skipSpace(tag, i);
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skipSpace(tag, i);
        if (i >= tag.size() || tag[i] != '"') continue;
        ++i;
        skipSpace(tag, i);
        float x = 0, y = 0;
        if (!readNumber(tag, i, true, x) || !skipSeparator(tag, i) || !readNumber(tag, i, true, y) ||
            !skipSeparator(tag, i) || !readNumber(tag, i, false, w) || !skipSeparator(tag, i) ||
            !readNumber(tag, i, false, h))
            continue;
        skipSpace(tag, i);
        if (i >= tag.size() || tag[i] != '"') continue;
        return true;
    }
    return false;
}

} // namespace

// Prefers width and height, and falls back to the viewBox unless both are plain numbers above 0;
// width="100%" therefore takes its size from the viewBox.
bool SpriteCatalog::svgSize(const std::string& path, Vec2& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Only the first 4096 bytes are searched, so a root tag that starts later counts as missing. A
    // shorter file ends the read early, and gcount() trims the buffer to what arrived.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto start = head.find("<svg");
    if (start == std::string::npos) return false;
    const auto end = head.find('>', start);
    const std::string_view tag =
        std::string_view(head).substr(start, end == std::string::npos ? std::string::npos : end - start);
    float w = 0, h = 0;
    if (plainAttribute(tag, "width", w) && w > 0.0f && plainAttribute(tag, "height", h) && h > 0.0f) {
        size = {w, h};
        return true;
    }
    if (viewBoxSize(tag, w, h)) {
        size = {w, h};
        return size.x > 0 && size.y > 0;
    }
    return false;
}

SpriteCatalog SpriteCatalog::read(const std::string& assetsDir) {
    SpriteCatalog c;
    std::vector<std::string> files;
    std::error_code ec;
    // A missing art folder sets ec, which ends the loop at once and leaves an empty catalogue.
    for (fs::directory_iterator it(fs::path(assetsDir) / "art", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The suffix is 11 characters long, so a file named just ".atlas.json" is passed over.
        if (name.size() > 11 && name.ends_with(".atlas.json")) files.push_back("art/" + name);
    }
    // Directory order is unspecified; sorting fixes the order of problems and which of two equal
    // names comes first.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) c.readAtlas(assetsDir, f);
    return c;
}

// Reads each assets folder once and keeps it for the rest of the run, so later changes on disk are
// not seen. The lock is held during the read, so a second thread waits instead of reading again.
// The key is the text as given: two spellings of one folder get two catalogues.
const SpriteCatalog& SpriteCatalog::shared(const std::string& assetsDir) {
    static std::mutex lock;
    // Held by pointer, so the returned reference stays good as more folders are added.
    static std::map<std::string, std::unique_ptr<SpriteCatalog>> cache;
    std::lock_guard guard(lock);
    auto& slot = cache[assetsDir];
    if (!slot) slot = std::make_unique<SpriteCatalog>(read(assetsDir));
    return *slot;
}

void SpriteCatalog::readAtlas(const std::string& assetsDir, const std::string& file) {
    auto bad = [&](const std::string& path, const std::string& message) { problems_.push_back({file, path, message}); };
    std::vector<LoadProblem> readProblems;
    const json doc = SceneLoader::readJsonFile((fs::path(assetsDir) / file).string(), &readProblems);
    if (doc.is_null()) {
        for (const auto& p : readProblems) bad(p.path, p.message);
        return;
    }
    if (!doc.is_object() || !doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
        bad("name", "expected the atlas name (a text)");
        return;
    }
    const std::string atlas = doc["name"].get<std::string>();
    // Used when the atlas gives no value, and kept when the value it gives is reported as bad.
    float ppu = 100.0f;
    if (doc.contains("pixelsPerUnit")) {
        if (doc["pixelsPerUnit"].is_number() && doc["pixelsPerUnit"].get<float>() > 0.0f)
            ppu = doc["pixelsPerUnit"].get<float>();
        else bad("pixelsPerUnit", "expected a number above 0");
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) {
        bad("sprites", "expected a list of sprites");
        return;
    }
    const fs::path folder = (fs::path(assetsDir) / file).parent_path();
    // Normalised like the drawings below, since the two are compared as text.
    const std::string root = normalise(assetsDir);
    const json& list = doc["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& s = list[i];
        const std::string at = "sprites[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
            bad(at + ".name", "expected the sprite's name");
            continue;
        }
        CatalogSprite sp;
        sp.fullName = atlas + "/" + s["name"].get<std::string>();
        sp.atlasFile = file;
        sp.pixelsPerUnit = ppu;
        const std::string spriteName = s["name"].get<std::string>();
        auto badSprite = [&](const std::string& field, const std::string& message) {
            bad(at + "." + field, "sprite '" + spriteName + "': " + message);
        };
        // A duplicate is reported but still goes on the list; emplace keeps the existing key, so
        // find() returns the first.
        if (byName_.contains(sp.fullName)) badSprite("name", "a second sprite of this name");
        if (!s.contains("svg") || !s["svg"].is_string()) {
            badSprite("svg", "expected the drawing's file name");
            continue;
        }
        // The drawing is named relative to the atlas file's folder, not to the assets root.
        sp.drawing = normalise((folder / s["svg"].get<std::string>()).string());
        // Checked after normalising, so ".." steps are already resolved and cannot hide a path
        // that leaves the folder.
        if (!sp.drawing.starts_with(root + "/")) {
            badSprite("svg", "the drawing '" + s["svg"].get<std::string>() + "' is outside the assets folder");
            continue;
        }
        std::error_code ec;
        if (!fs::is_regular_file(sp.drawing, ec)) {
            badSprite("svg", "no drawing '" + s["svg"].get<std::string>() + "'");
            continue;
        }
        // Only SVG drawings are measured. One without a readable size is reported, yet the sprite
        // stays in the catalogue.
        if (sp.drawing.ends_with(".svg") && !svgSize(sp.drawing, sp.pixelSize))
            badSprite("svg", "the drawing has no readable width and height");
        if (s.contains("pivot")) {
            const json& p = s["pivot"];
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                sp.pivot = {p[0].get<float>(), p[1].get<float>()};
            else badSprite("pivot", "expected [x, y]");
        }
        if (s.contains("border")) {
            const json& b = s["border"];
            bool ok = b.is_array() && b.size() == 4;
            // `ok` in the loop condition stops at the first bad entry and keeps b[k] from being
            // read when the list has the wrong shape.
            for (std::size_t k = 0; ok && k < 4; ++k) ok = b[k].is_number() && b[k].get<float>() >= 0.0f;
            if (!ok) {
                badSprite("border", "expected [left, bottom, right, top] in pixels, none negative");
            } else if (sp.pixelSize.x > 0 && (b[0].get<float>() + b[2].get<float>() > sp.pixelSize.x ||
                                              b[1].get<float>() + b[3].get<float>() > sp.pixelSize.y)) {
                badSprite("border", "the borders are larger than the drawing (" + std::to_string(int(sp.pixelSize.x)) +
                                           "x" + std::to_string(int(sp.pixelSize.y)) + " px)");
            }
        }
        // size() before the push_back is the slot this sprite is about to take, so both indexes
        // must be filled first. They hold positions, not pointers, because the vector moves its
        // sprites as it grows.
        byName_.emplace(sp.fullName, sprites_.size());
        byDrawing_.emplace(sp.drawing, sprites_.size());
        sprites_.push_back(std::move(sp));
    }
}

// The pointer leads into sprites_, so it lasts only as long as the catalogue does.
const CatalogSprite* SpriteCatalog::find(const std::string& fullName) const {
    auto it = byName_.find(fullName);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

// When several sprites share a drawing, the first one read is returned.
const CatalogSprite* SpriteCatalog::findByDrawing(const std::string& path) const {
    auto it = byDrawing_.find(normalise(path));
    return it == byDrawing_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace hl
