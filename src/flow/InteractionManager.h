#pragma once
// Offers the nearest-in-list interactive object: while the chicken stands in
// reach of one, the on-screen ability button gives way to the interaction
// button, and the interaction key runs the object's interaction.
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace hl {

class InteractionObject;
class AudioSource;

class InteractionManager : public Component {
public:
    std::vector<Ref<InteractionObject>> objects;  // priority order
    Ref<GameObject> player;
    Ref<GameObject> interactionBtn;
    Ref<GameObject> abilityBtn;
    Ref<AudioSource> audioSource;
    std::string Audio_deniedAbility;

    // The on-screen buttons live inside the MobileControls prefab, out of
    // reach of scene references; they are found by these names when unset.
    static constexpr const char* kAbilityBtnName = "AbilityBtn";
    static constexpr const char* kInteractionBtnName = "InteractionBtn";

    static void describe(TypeBuilder<InteractionManager>& t);

    void start() override;
    void update() override;

    void ButtonChange();
    // The object offered this frame (first in reach), or null.
    InteractionObject* offered() const;

private:
    void refuse();
};

}  // namespace hl
