#pragma once
// What the story scene says and shows, the data file assets/data/story_script.json:
//   {"godnessColor": "#FFE27A", "chickenColors": ["#..", x5],
//    "names": ["백숙이", x5], "callNames": ["백숙아", x5],
//    "Tutorial": [{"text": "...", "typing": 2}],
//    "Ending": [{"speaker": "goddess", "text": "...", "typing": 1, "keep": true,
//                "for": "white", "then": "clockIn"}],
//    "EndingSec": [...],
//    "pictures": {"Ending": [{"picture": "story/end_meet", "chicken": "select/pose0_{chicken}",
//                             "chickenRect": [x, y, w, h], "flip": false}],
//                 "EndingSec.white": [...], "EndingSec.others": [...]}}
// A line's speaker is "goddess", "chicken" or "plain" (the friends, no colour);
// "for" keeps a line to the white chicken ("white") or the others ("others");
// "{name}" and "{callName}" stand for the story chicken's name and call name;
// "then" is what happens as the line is closed: "clockIn", "warp", "giftIn" or
// "giftOut". A script's pictures are looked up as "<script>.white" or
// "<script>.others" first, then "<script>"; "{chicken}" in a chicken sprite is
// the chicken's colour name (white, brown, blue, pink, skyblue).
#include <array>
#include <string>
#include <vector>

namespace hl {

class StoryScript {
public:
    static constexpr int kChickens = 5;
    static constexpr int kWhite = 0;
    static constexpr const char* kFile = "data/story_script.json";

    enum class Speaker { Plain, Goddess, Chicken };
    enum class After { None, ClockIn, Warp, GiftIn, GiftOut };

    struct Line {
        Speaker speaker = Speaker::Plain;
        std::string text;
        float typing = 1.0f;  // seconds
        bool keep = false;    // closing the line keeps its picture
        int only = -1;        // -1 every chicken, 0 the white chicken, 1 the others
        After then = After::None;
    };

    struct Picture {
        std::string picture;
        std::string chicken;            // with "{chicken}"; empty: no chicken in it
        std::array<float, 4> chickenRect{0, 0, 0, 0};  // x, y, w, h inside the picture, canvas pixels
        bool flip = false;
    };

    std::string godnessColor = "#FFE27A";
    std::array<std::string, kChickens> chickenColors{};
    std::array<std::string, kChickens> names{};
    std::array<std::string, kChickens> callNames{};
    std::vector<Line> tutorial;
    std::vector<Line> ending;
    std::vector<Line> endingSec;
    // Keyed "Ending", "EndingSec.white", ...
    std::vector<std::pair<std::string, std::vector<Picture>>> pictures;

    static StoryScript fromFile(const std::string& path, std::vector<std::string>& problems);
    static StoryScript load();  // the running game's file; problems go to the log

    // The lines `chicken` sees of a script, in order.
    static std::vector<Line> linesFor(const std::vector<Line>& script, int chicken);
    // A line's text with the names filled in and the speaker's colour around it.
    std::string shownText(const Line& line, int chicken) const;
    const std::vector<Picture>* picturesFor(const std::string& script, int chicken) const;
    static const char* colourName(int chicken);
};

}  // namespace hl
