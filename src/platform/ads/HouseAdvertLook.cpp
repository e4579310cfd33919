/*
 * Builds the house advert's look from JSON, starting from a complete plain card and replacing only
 * what the file states correctly. read() drives a LookReader over the root object; its helpers go
 * down into boxes, text styles, texts and pictures, and funnel single values through field(),
 * which decodes, applies a rule and reports. Problems collect in the caller's list in reading
 * order instead of stopping the read, and load() turns that list into log warnings.
 * countdownText() serves later, while the card shows, filling the seconds into the text that was
 * read.
 */
#include "platform/ads/HouseAdvertLook.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

using nlohmann::json;

// The placeholder that countdownText() replaces; it is matched exactly, braces included.
constexpr const char* kSecondsMark = "{seconds}";
constexpr float kMaxFontSize = 400.0f;
constexpr const char* kPlainCard = "the plain card's is used";
constexpr const char* kLeftOut = "the picture is left out";

// A rule a value that did parse must also keep; empty when it does.
template <class F>
using Rule = std::function<std::string(const F&)>;

// An empty string means the value is accepted, as for the other rules here. 400 passes, while 0
// and 400.5 return the message that field() reports.
std::string aboveZero(const float& v) {
    return v > 0.0f && v <= kMaxFontSize ? std::string() : fmt::format("expected a size above 0, up to {}", kMaxFontSize);
}
std::string notNegative(const float& v) { return v >= 0.0f ? std::string() : "expected 0 or more"; }
std::string notNegativeSize(const Vec2& v) {
    return v.x >= 0.0f && v.y >= 0.0f ? std::string() : "expected a width and height of 0 or more";
}
// Anchors are fractions of the screen, so [1, 1] is the far corner and [960, 540] is refused.
std::string withinScreen(const Vec2& v) {
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f ? std::string()
                                                                      : "expected [x, y] from 0 to 1 each";
}

// Keeps references to the shown name and the problem list, so both must outlive the reader. Fields
// are looked up by name, so their order in the file does not matter.
class LookReader {
public:
    LookReader(const std::string& shownName, std::vector<std::string>& problems)
        : shownName_(shownName), problems_(problems) {
        context_.file = shownName;
    }

    void problem(const std::string& where, const std::string& message) {
        problems_.push_back(fmt::format("{}: {}: {}", shownName_, where, message));
    }

    // Names fields the card does not know (a misspelt one would silently do nothing).
    void onlyKnown(const json& object, const std::string& where, std::initializer_list<const char*> names) {
        // Only reports; the known fields of the same object are still read. With "line." as the
        // prefix, a key "colour" is named "line.colour".
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::none_of(names.begin(), names.end(), [&](const char* n) { return it.key() == n; }))
                problem(where + it.key(), "not a field of the house advert; ignored");
    }

    // The object under `name`, or null when it is absent or not an object (said once).
    const json* object(const json& parent, const std::string& where, const char* name) {
        auto it = parent.find(name);
        if (it == parent.end() || it->is_null()) return nullptr;
        if (it->is_object()) return &*it;
        problem(where + name, "expected an object {...}; the plain card's is used");
        return nullptr;
    }

    // Reads one field through its codec; false (and one line saying what
    // happens instead) when it is there but wrong.
    template <class F>
    bool field(const json& parent, const std::string& where, const char* name, F& out, const Rule<F>& rule = {},
               const char* instead = kPlainCard) {
        // Absent or null is a success that leaves `out` alone. A caller that needs the field
        // present must check the value itself, as pictures() does for the sprite.
        auto it = parent.find(name);
        if (it == parent.end() || it->is_null()) return true;
        // Decoding goes into a copy, so a codec that fails halfway, or a rule that refuses the
        // result, cannot leave `out` partly changed.
        F value = out;
        std::string err;
        const bool parsed = FieldCodec<F>::read(*it, value, context_, err);
        // The rule's answer reuses `err`, so text in it means refusal even after a good parse. A
        // size of [-5, 10] decodes, then notNegativeSize refuses it and the old size stays.
        if (parsed && rule) err = rule(value);
        if (!parsed || !err.empty()) {
            problem(where + name, err + "; " + instead);
            return false;
        }
        out = std::move(value);
        return true;
    }

    // The three fields are read before their results are combined. Joining the calls directly with
    // && would stop at the first bad one and leave the others unreported.
    bool box(const json& j, const std::string& where, HouseAdvertBox& out, const char* instead = kPlainCard) {
        const bool position = field<Vec2>(j, where, "position", out.position, {}, instead);
        const bool size = field<Vec2>(j, where, "size", out.size, notNegativeSize, instead);
        const bool anchor = field<Vec2>(j, where, "anchor", out.anchor, withinScreen, instead);
        return position && size && anchor;
    }

    void textStyle(const json& parent, const char* name, HouseAdvertTextStyle& out) {
        const json* j = object(parent, "", name);
        if (!j) return;
        const std::string where = std::string(name) + ".";
        onlyKnown(*j, where, {"position", "size", "anchor", "fontSize", "color", "outlineColor", "outlineWidth"});
        box(*j, where, out.box);
        field<float>(*j, where, "fontSize", out.fontSize, aboveZero);
        field<Color>(*j, where, "color", out.color);
        field<Color>(*j, where, "outlineColor", out.outlineColor);
        field<float>(*j, where, "outlineWidth", out.outlineWidth, notNegative);
    }

    void close(const json& parent, HouseAdvertClose& out, const HouseAdvertLook::SpriteCheck& exists) {
        const json* j = object(parent, "", "close");
        if (!j) return;
        onlyKnown(*j, "close.", {"position", "size", "anchor", "sprite", "color", "mark", "markSize", "markColor"});
        box(*j, "close.", out.box);
        // The order of the tests matters: a sprite that failed to decode is not looked up, an
        // empty one means a plain square, and an empty check function must not be called because
        // that would throw. An unknown name is reported but kept.
        if (field<std::string>(*j, "close.", "sprite", out.sprite) && !out.sprite.empty() && exists &&
            !exists(out.sprite))
            problem("close.sprite", "no atlas has the sprite '" + out.sprite + "'");
        field<Color>(*j, "close.", "color", out.color);
        field<std::string>(*j, "close.", "mark", out.mark);
        field<float>(*j, "close.", "markSize", out.markSize, aboveZero);
        field<Color>(*j, "close.", "markColor", out.markColor);
    }

    void texts(const json& parent, const char* name, HouseAdvertTexts& out) {
        const json* j = object(parent, "", name);
        if (!j) return;
        const std::string where = std::string(name) + ".";
        onlyKnown(*j, where, {"line", "countdown", "finished"});
        field<std::string>(*j, where, "line", out.line);
        field<std::string>(*j, where, "countdown", out.countdown);
        field<std::string>(*j, where, "finished", out.finished);
    }

    // Unlike the card's other parts, a picture has no fallback to return to: one bad field drops
    // that picture, and the rest of the list is still read.
    void pictures(const json& parent, std::vector<HouseAdvertPicture>& out, const HouseAdvertLook::SpriteCheck& exists) {
        auto it = parent.find("pictures");
        if (it == parent.end() || it->is_null()) return;
        if (!it->is_array()) {
            problem("pictures", "expected a list of pictures; none shown");
            return;
        }
        // The index counts every entry in the file, including those left out, so "pictures[2]" is
        // the third one written there.
        for (std::size_t i = 0; i < it->size(); ++i) {
            const std::string where = fmt::format("pictures[{}]", i);
            const json& j = (*it)[i];
            if (!j.is_object()) {
                problem(where, "expected a picture {\"name\", \"sprite\", \"position\", \"size\"}; left out");
                continue;
            }
            onlyKnown(j, where + ".", {"name", "sprite", "position", "size", "anchor"});
            HouseAdvertPicture p;
            // A missing name is fine and keeps the default; only one of the wrong type rejects the
            // picture.
            bool good = field<std::string>(j, where + ".", "name", p.name, {}, kLeftOut);
            if (!field<std::string>(j, where + ".", "sprite", p.sprite, {}, kLeftOut)) {
                good = false;
            } else if (p.sprite.empty()) {
                problem(where + ".sprite", "missing; the picture is left out");
                good = false;
            } else if (exists && !exists(p.sprite)) {
                // This does not clear `good`, so the picture stays on the card under the unknown
                // sprite name.
                problem(where + ".sprite", "no atlas has the sprite '" + p.sprite + "'");
            }
            // box() stands first so that it runs even when the picture is already rejected, and
            // its problems are listed in the same pass.
            good = box(j, where + ".", p.box, kLeftOut) && good;
            if (good) out.push_back(std::move(p));
        }
    }

private:
    const std::string& shownName_;
    std::vector<std::string>& problems_;
    LoadContext context_;
};

}  // namespace

std::string HouseAdvertTexts::countdownText(float secondsLeft, bool done) const {
    if (done) return finished;
    // Rounding up keeps a started second visible: 2.1 shows 3, and 0 appears only when no time is
    // left. Negative time is held at 0.
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    // Plain substitution: the text is data, never a format string.
    std::string out = countdown;
    const std::string number = std::to_string(whole);
    const std::string mark = kSecondsMark;
    // The search resumes after the inserted digits, so repeated marks are all replaced. With 3
    // seconds, "{seconds}/{seconds}" becomes "3/" plus the second mark, then "3/3".
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + number.size()))
        out.replace(at, mark.size(), number);
    return out;
}

HouseAdvertLook HouseAdvertLook::read(const std::string& path, const std::string& shownName,
                                      std::vector<std::string>& problems, const SpriteCheck& spriteExists) {
    HouseAdvertLook look;
    std::error_code ec;
    // A directory at this path counts as missing too, and the error code keeps a failed check from
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        problems.push_back(shownName + ": missing; the house advert shows a plain card");
        return look;
    }
    std::ifstream in(path);
    const json root = parseJsonBounded(std::string(std::istreambuf_iterator<char>(in), {}));
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(shownName + ": not a JSON object; the house advert shows a plain card");
        return look;
    }
    LookReader r(shownName, problems);
    r.onlyKnown(root, "", {"backdrop", "pictures", "line", "countdown", "close", "interstitial", "rewarded"});
    r.field<Color>(root, "", "backdrop", look.backdrop);
    r.pictures(root, look.pictures, spriteExists);
    r.textStyle(root, "line", look.line);
    r.textStyle(root, "countdown", look.countdown);
    r.close(root, look.close, spriteExists);
    r.texts(root, "interstitial", look.interstitial);
    r.texts(root, "rewarded", look.rewarded);
    return look;
}

// No sprite check is passed, so sprite names are not verified on this route.
HouseAdvertLook HouseAdvertLook::load(const std::string& path) {
    std::vector<std::string> problems;
    HouseAdvertLook look = read(path, path, problems);
    for (const auto& p : problems) Log::warning("{}", p);
    return look;
}

}  // namespace hl
