/*
 * Shows one line of text for the intro or the ending and, on Next, moves the save and the scene
 * on. awake reads the ending flag once into ending_, and Next follows that copy even after it
 * clears the flag in the store.
 */
#include "frontend/TextCutScenesStandIn.h"

#include "flow/PoolManager.h"
#include "flow/SaveKeys.h"
#include "flow/SceneController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiText.h"

namespace hl {

void TextCutScenesStandIn::describe(TypeBuilder<TextCutScenesStandIn>& t) {
    t.field("caption", &TextCutScenesStandIn::caption);
    t.operation("Next", &TextCutScenesStandIn::Next);
}

void TextCutScenesStandIn::awake() {
    ending_ = Preferences::secure().getBool(SaveKeys::ending, false);
    if (UiText* text = caption.get())
        text->setText(ending_ ? "여신의 문 너머, 긴 여행이 끝났습니다." : "날고 싶은 다섯 마리 닭의 이야기가 시작됩니다.");
}

void TextCutScenesStandIn::Next() {
    // leaving_ stays set until the scene goes, so a second press cannot write the save or load a
    // scene again.
    if (leaving_) return;
    leaving_ = true;
    SecureStore& store = Preferences::secure();
    if (ending_) {
        store.setBool(SaveKeys::ending, false);
        SceneController::targetMapId = 0;
        SceneController::isTitleToEnding = false;
        // With saveMapid at 0, the next start from the title comes back here for the intro.
        store.setInt(SaveKeys::saveMapid, 0);
        store.setString(SaveKeys::remainChicken, SaveKeys::fullParty);
        store.setInt(SaveKeys::saveCurrentChickenIndex, -1);
        PoolManager::ResetPool();
        engine().scenes().loadScene("Title");
        return;
    }
    store.setBool(SaveKeys::newbie, false);
    // Index -1 means no chicken is chosen: -1 with map 3 opens the select scene, while index 2
    // with map 3, or any index with map 0, goes to InGame.
    if (store.getInt(SaveKeys::saveCurrentChickenIndex, -1) != -1 || SceneController::targetMapId == 0) {
        SceneController::LoadScene("InGame");
    } else {
        PoolManager::ResetPool();
        engine().scenes().loadScene("ChickenSelectScene");
    }
}

}  // namespace hl
