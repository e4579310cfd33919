/*
 * Copies the panel's fields into the secure store, and reads part of the same keys back as text.
 * The two directions are independent: the dump looks at the store and not at the fields, so an
 * edited field shows up there only after SetSavedKeys has run.
 */
#include "debug/SavedKeysSetDebug.h"

#include <fmt/format.h>

#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SecureStore.h"

namespace hl {

void SavedKeysSetDebug::describe(TypeBuilder<SavedKeysSetDebug>& t) {
    t.field("targetMapIdChange", &SavedKeysSetDebug::targetMapIdChange)
        .field("inGame_tempLife", &SavedKeysSetDebug::inGame_tempLife)
        .field("inGame_remainChicken", &SavedKeysSetDebug::inGame_remainChicken)
        .field("inGame_saveMapid", &SavedKeysSetDebug::inGame_saveMapid)
        .field("newbie", &SavedKeysSetDebug::newbie)
        .field("inGame_saveCurrentChickenIndex", &SavedKeysSetDebug::inGame_saveCurrentChickenIndex)
        .field("inGame_ending", &SavedKeysSetDebug::inGame_ending)
        .field("inGame_bakSukEndingCount", &SavedKeysSetDebug::inGame_bakSukEndingCount)
        .field("inGame_otherEndingCount", &SavedKeysSetDebug::inGame_otherEndingCount)
        .operation("SetSavedKeys", &SavedKeysSetDebug::SetSavedKeys)
        .operation("ShowSavedKeys", &SavedKeysSetDebug::ShowSavedKeys);
}

void SavedKeysSetDebug::awake() {
    // The id comes from the store and not from inGame_saveMapid, so a value set in that field
    // counts here only if it was stored before this awake. With nothing stored the target becomes
    // 0.
    if (targetMapIdChange) SceneController::targetMapId = Preferences::secure().getInt(SaveKeys::saveMapid, 0);
}

void SavedKeysSetDebug::SetSavedKeys() {
    SecureStore& store = Preferences::secure();
    // Each call overwrites all of these keys, so changing one value also sets the others to
    // whatever the panel holds at that moment.
    store.setInt(SaveKeys::tempLife, inGame_tempLife);
    store.setString(SaveKeys::remainChicken, inGame_remainChicken);
    store.setInt(SaveKeys::saveMapid, inGame_saveMapid);
    store.setBool(SaveKeys::newbie, newbie);
    store.setInt(SaveKeys::saveCurrentChickenIndex, inGame_saveCurrentChickenIndex);
    store.setBool(SaveKeys::ending, inGame_ending);
    store.setInt(SaveKeys::bakSukEndingCount, inGame_bakSukEndingCount);
    store.setInt(SaveKeys::otherEndingCount, inGame_otherEndingCount);
    Log::info("완료");
}

std::string SavedKeysSetDebug::savedKeysText() {
    SecureStore& store = Preferences::secure();
    // An absent key is shown as its fallback, such as 9 for tempLife, so the text cannot tell it
    // from a key stored with that value. The ending flag and the two ending counts are not part of
    // the dump.
    return fmt::format("inGame.tempLife : {} \ninGame.remainChicken : {} \ninGame.saveMapid : {} \nnewbie : {} \n"
                       "inGame.saveCurrentChickenIndex : {}",
                       store.getInt(SaveKeys::tempLife, 9),
                       store.getString(SaveKeys::remainChicken, SaveKeys::fullParty),
                       store.getInt(SaveKeys::saveMapid, 0), store.getBool(SaveKeys::newbie, true) ? "True" : "False",
                       store.getInt(SaveKeys::saveCurrentChickenIndex, -1));
}

void SavedKeysSetDebug::ShowSavedKeys() { Log::info("{}", savedKeysText()); }

}  // namespace hl
