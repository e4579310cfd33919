#pragma once
// What the house advert's card shows, from assets/engine/house_adverts.json:
//
//   {"backdrop": [0.09, 0.12, 0.22, 0.97],
//    "pictures": [{"name": "Advert Logo", "sprite": "ui/title_logo",
//                  "position": [960, 700], "size": [1000, 420], "anchor": [0.5, 0.5]}, ...],
//    "line":      {"position": [960, 190], "size": [1700, 120], "fontSize": 60,
//                  "color": [1, 1, 1, 1], "outlineColor": [0, 0, 0, 1], "outlineWidth": 3},
//    "countdown": {... the same fields as "line"},
//    "close":     {"position": [1840, 1000], "size": [110, 110], "anchor": [1, 1],
//                  "sprite": "ui/btn_close", "color": [1, 1, 1, 1], "mark": "", "markSize": 64, "markColor": [0, 0, 0, 1]},
//    "interstitial": {"line": "...", "countdown": "{seconds}초 후 닫을 수 있어요", "finished": ""},
//    "rewarded":     {"line": "...", "countdown": "보상까지 {seconds}초", "finished": "..."}}
//
// Positions are box centres on the 1920x1080 canvas (origin bottom-left, y up).
// A box's anchor is the point of the screen it keeps its distance to when the
// screen is wider or taller than 16:9: [0.5, 0.5] the centre, [1, 1] the
// top-right corner; on a 16:9 screen it changes nothing.
//
// Every field may be left out. Without the file, or where a field is broken,
// the card falls back to a plain one: a dark backdrop, no pictures, no line,
// the bare seconds as its countdown and the close button at the top right.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdvertFormat.h"
#include "platform/core/Math.h"

namespace hl {

struct HouseAdvertBox {
    Vec2 position;  // centre
    Vec2 size;
    Vec2 anchor{0.5f, 0.5f};
};

struct HouseAdvertPicture {
    std::string name = "Advert Picture";  // the object's name on the card
    std::string sprite;                   // "atlas/sprite"
    HouseAdvertBox box;
};

struct HouseAdvertTextStyle {
    HouseAdvertBox box;
    float fontSize = 48.0f;
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;
};

struct HouseAdvertClose {
    HouseAdvertBox box{{1840.0f, 1000.0f}, {110.0f, 110.0f}, {1.0f, 1.0f}};
    std::string sprite;  // the button's picture; none: a plain square of `color`
    Color color{0.9f, 0.9f, 0.9f, 1.0f};
    std::string mark = "X";
    float markSize = 64.0f;
    Color markColor = Color::black();
};

// What one format says: its line, the countdown while the time runs
// ("{seconds}" stands for the whole seconds left, rounded up) and the text
// once it has run out (an interstitial closable, a reward earned).
struct HouseAdvertTexts {
    std::string line;
    std::string countdown = "{seconds}";
    std::string finished;

    std::string countdownText(float secondsLeft, bool done) const;
};

struct HouseAdvertLook {
    Color backdrop{0.05f, 0.05f, 0.08f, 0.97f};
    std::vector<HouseAdvertPicture> pictures;
    HouseAdvertTextStyle line{{{960.0f, 190.0f}, {1800.0f, 120.0f}}, 56.0f};
    HouseAdvertTextStyle countdown{{{1440.0f, 1000.0f}, {640.0f, 80.0f}, {1.0f, 1.0f}}, 44.0f};
    HouseAdvertClose close;
    HouseAdvertTexts interstitial;
    HouseAdvertTexts rewarded;

    const HouseAdvertTexts& texts(AdvertFormat f) const {
        return f == AdvertFormat::Rewarded ? rewarded : interstitial;
    }

    // Says whether an atlas has a sprite; the content check passes one, so a
    // picture naming no sprite is reported.
    using SpriteCheck = std::function<bool(const std::string& sprite)>;

    // Reads the file; each problem is one line "shownName: path: message" in
    // `problems`, and the broken field keeps its fallback (a broken picture is
    // left out).
    static HouseAdvertLook read(const std::string& path, const std::string& shownName,
                                std::vector<std::string>& problems, const SpriteCheck& spriteExists = {});
    // read(), each problem logged as a warning naming the file by its path.
    static HouseAdvertLook load(const std::string& path);
};

}  // namespace hl
