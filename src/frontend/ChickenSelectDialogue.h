#pragma once
// What the chickens say and show on the chicken select screen, a data file
// assets/data/chicken_select_dialogue.json with one entry per chicken, by
// chicken index:
//   {"chickens": [{"name": "백숙이", "abilityTitle": "윙크~!", "abilityExplain": "...",
//                  "lostFriendLines": ["...", "{name} 어딨는지 알아?", "...", "..."],
//                  "lostWhiteLine": "...", "firstChapterLine": "..."}, ...]}
// "lostFriendLines" are said after a chapter about the friend who left (its
// name stands for "{name}"), "lostWhiteLine" when that friend was the white
// chicken, "firstChapterLine" before the first chapter.
#include <array>
#include <string>
#include <vector>

namespace hl {

class ChickenSelectDialogue {
public:
    static constexpr int kChickens = 5;
    static constexpr int kLostFriendLines = 4;
    // Columns of line(): the lost-friend lines, then these two.
    static constexpr int kLostWhiteColumn = 4;
    static constexpr int kFirstChapterColumn = 5;
    static constexpr int kColumns = 6;
    static constexpr const char* kFile = "data/chicken_select_dialogue.json";

    struct Chicken {
        std::string name;
        std::string abilityTitle;
        std::string abilityExplain;
        std::array<std::string, kColumns> lines;  // with "{name}" where the lost friend's name goes
    };
    std::array<Chicken, kChickens> chickens;

    // Reads the file. Each problem is one "file: path: message" line added to
    // `problems`; a text that cannot be read stays empty, so the screen still
    // shows everything else.
    static ChickenSelectDialogue fromFile(const std::string& path, std::vector<std::string>& problems);
    // The running game's file; problems go to the log as errors.
    static ChickenSelectDialogue load();

    // What `speaker` says in `column`, with the lost friend's name filled in; empty out of range.
    std::string line(int speaker, int column, const std::string& lostName) const;
};

}  // namespace hl
