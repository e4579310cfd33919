#pragma once
// The stage's shared sound source, the sound table and a few shared sprites,
// one per "InGame" scene and reached through Instance.
#include <string>
#include <vector>

#include "flow/SoundDatas.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/Ref.h"

namespace hl {

class AudioSource;

class ObjectManager : public Component {
public:
    static ObjectManager* Instance;

    Ref<AudioSource> audioSource;  // taken from the own object at creation
    // Objects released by item blocks while a future vision runs; the blocks destroy them when it ends.
    std::vector<Ref<GameObject>> createdObjectWhileFutureList;
    std::string Spr_bearTrapDefault;
    std::string Spr_bearTrapTriggered;
    std::string Spr_questionBlockDefault;
    std::string Spr_questionBlockTriggered;
    SoundDatas soundData;

    static void describe(TypeBuilder<ObjectManager>& t);

    // Plays on the shared source at `volume`: immediate plays once over what
    // plays; otherwise the clip becomes the source's clip and starts only if
    // the source is not playing already. Without a manager nothing plays.
    static void PlaySound(const std::string& audio, float volume, bool immediate);

    void awake() override;
    void onDestroy() override;
    // An engine shut down without its hooks (a second game in one process, tests)
    // destroys its objects without onDestroy: never leave Instance on a freed one.
    ~ObjectManager() override { if (Instance == this) Instance = nullptr; }
};

}  // namespace hl
