#pragma once
// The keys of the secure progress store and the text form of the party list.
// Readers that index tables with a stored value go through the checked reads
// below, so a hand-edited or debug-written store can never send the game
// outside its tables.
#include <string>
#include <string_view>
#include <vector>

namespace hl {

struct SaveKeys {
    static constexpr std::string_view saveMapid = "inGame.saveMapid";
    static constexpr std::string_view tempLife = "inGame.tempLife";
    static constexpr std::string_view remainChicken = "inGame.remainChicken";
    static constexpr std::string_view saveCurrentChickenIndex = "inGame.saveCurrentChickenIndex";
    static constexpr std::string_view ending = "inGame.ending";
    static constexpr std::string_view selecting = "select.selecting";
    static constexpr std::string_view newbie = "newbie";
    static constexpr std::string_view bakSukEndingCount = "inGame.bakSukEndingCount";
    static constexpr std::string_view otherEndingCount = "inGame.otherEndingCount";
    static constexpr std::string_view bgm = "inGame.BGM";
    static constexpr std::string_view sfx = "inGame.SFX";
    static constexpr std::string_view debugStartChicken = "debug.startChicken";
    static constexpr std::string_view mute = "Mute";  // plain store

    static constexpr std::string_view fullParty = "0 1 2 3 4";
    static constexpr int chickenCount = 5;

    // "0 1 3 4": decimal values joined by single spaces; an empty list gives "".
    static std::string formatPartyList(const std::vector<int>& party);
    // Splits at single spaces; false (and `out` untouched) when the text is empty
    // or a piece is not a decimal number.
    static bool parsePartyList(std::string_view text, std::vector<int>& out);

    // Checked reads: a stored value the game cannot use falls back to the
    // reader's default with one warning naming the key.
    static std::vector<int> readPartyList();                // default "0 1 2 3 4"
    static int readMapId(int mapCount);                     // default 0; outside 0..mapCount-1 gives 0
    static int readChosenChicken(int mapId);                // default -1; -1 off map 0 (or out of range) gives 0
};

}  // namespace hl
