#pragma once
// Base of the things the chicken can interact with (the sleeping stage
// chickens). An object is offered by the InteractionManager only while
// isAlreadyChange is clear; it clears the flag itself when it becomes ready.
#include "platform/core/ComponentDecl.h"

namespace hl {

class InteractionObject : public Component {
public:
    float interactionDistance = 1.0f;  // horizontal reach, world units
    bool isAlreadyChange = true;

    // Derived types call this from their own describe so scenes can set the base fields.
    template <class T>
    static void describeBase(TypeBuilder<T>& t) {
        t.field("interactionDistance", &InteractionObject::interactionDistance)
            .field("isAlreadyChange", &InteractionObject::isAlreadyChange);
    }
    static void describe(TypeBuilder<InteractionObject>& t);

    void awake() override { isAlreadyChange = true; }

    // True when the interaction took place; false refuses it (the manager
    // plays the denied sound and flashes the button).
    virtual bool OnInteraction() { return true; }
};

}  // namespace hl
