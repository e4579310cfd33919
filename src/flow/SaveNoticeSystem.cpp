/*
 * Polls the progress store after each engine update until progress turns out not to be kept, then
 * puts up the notice and stops looking. It registers itself with the engine for its own lifetime,
 * so the engine must outlive it.
 */
#include "flow/SaveNoticeSystem.h"

#include "flow/SaveFailedNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

namespace hl {

SaveNoticeSystem::SaveNoticeSystem(Engine& engine) : engine_(engine) { engine_.addSystem(this); }

SaveNoticeSystem::~SaveNoticeSystem() { engine_.removeSystem(this); }

void SaveNoticeSystem::afterUpdate(Engine& engine) {
    if (shown_ || !Preferences::available()) return;
    const SecureStore& store = Preferences::secure();
    const bool cannotRead = !store.saving();
    if (!cannotRead && !store.unsavedProgress()) return;
    // Set before the prefab is tried, so a missing prefab logs one error and not one every frame.
    shown_ = true;  // once a run, whatever happens next
    GameObject* root = engine.instantiate(SaveFailedNotice::kPrefab, {0.0f, 0.0f});
    SaveFailedNotice* notice = root ? root->getComponent<SaveFailedNotice>() : nullptr;
    if (!notice) {
        Log::error("the notice that progress is not saved could not be shown: prefab '{}' is missing",
                   SaveFailedNotice::kPrefab);
        return;
    }
    // Keeps the banner alive if the scene changes while it is showing.
    engine.dontDestroyOnLoad(root);
    notice->show(cannotRead);
}

}  // namespace hl
