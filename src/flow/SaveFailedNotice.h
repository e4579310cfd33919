#pragma once
// The banner that tells the player, once in a run, that progress is not
// being kept: either the saved progress could not be read at start (the game
// goes on from the beginning and saves nothing, so the old save is not lost)
// or a save failed (a full disk, a folder that cannot be written). It drops
// in at the top of the screen over any scene and leaves by itself.
#include <string>

#include "platform/core/ComponentDecl.h"

namespace hl {

class UiText;

class SaveFailedNotice : public Component {
public:
    static constexpr const char* kPrefab = "SaveFailedNotice";

    Ref<GameObject> banner;  // shown by show(); hides itself (TimedHide)
    Ref<UiText> caption;
    std::string cannotReadText;
    std::string cannotSaveText;

    static void describe(TypeBuilder<SaveFailedNotice>& t);

    // cannotRead: the store could not be read at start, rather than a save failing.
    void show(bool cannotRead);
};

}  // namespace hl
