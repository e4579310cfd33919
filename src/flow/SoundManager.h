#pragma once
// Keeps one sound object alive across scene loads: the first one found
// stays, a copy that comes with a later scene removes itself.
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class SoundManager : public Component {
public:
    static SoundManager* Instance;  // never set: nothing reaches the sound object this way
    std::vector<SoundManager*> soundManagers;  // every SoundManager found at creation

    void awake() override;
};

}  // namespace hl
