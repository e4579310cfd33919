/*
 * Keeps the sound object across scene loads when awake() finds fewer than two SoundManager
 * components, and destroys this component's object otherwise.
 */
#include "flow/SoundManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hl {

SoundManager* SoundManager::Instance = nullptr;

void SoundManager::awake() {
    soundManagers = engine().scene().findObjectsOfType<SoundManager>(true);
    if (soundManagers.size() < 2) {
        engine().dontDestroyOnLoad(&gameObject());
    } else {
        engine().destroy(&gameObject());
    }
}

}  // namespace hl
