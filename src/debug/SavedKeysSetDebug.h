#pragma once
// A developer's panel row that writes a chosen set of progress values into
// the secure store (SetSavedKeys) and prints the stored progress to the log
// (ShowSavedKeys). With targetMapIdChange it also copies the stored map id
// into the scene statics as it is created, so the next stage entered is that
// map. The values are its fields; it holds no game logic of its own.
#include <string>

#include "platform/core/ComponentDecl.h"

namespace hl {

class SavedKeysSetDebug : public Component {
public:
    bool targetMapIdChange = false;
    int inGame_tempLife = 9;
    std::string inGame_remainChicken = "0 1 2 3 4";
    int inGame_saveMapid = 0;
    bool newbie = true;
    int inGame_saveCurrentChickenIndex = -1;
    bool inGame_ending = false;
    int inGame_bakSukEndingCount = 0;
    int inGame_otherEndingCount = 0;

    static void describe(TypeBuilder<SavedKeysSetDebug>& t);

    void awake() override;
    void SetSavedKeys();
    void ShowSavedKeys();

    // The dump ShowSavedKeys logs, built from the store.
    static std::string savedKeysText();
};

}  // namespace hl
