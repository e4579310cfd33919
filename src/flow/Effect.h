#pragma once
// Base of the pooled effects: shown by its pool (activated), it stays
// `lifeTime` game seconds and then hands itself back by deactivating.
#include "platform/core/ComponentDecl.h"
#include "platform/core/Task.h"

namespace hl {

class Effect : public Component {
public:
    float lifeTime = 1.0f;
    WaitSeconds lifeWait{1.0};  // built once at creation, reused each showing

    static void describe(TypeBuilder<Effect>& t);

    void awake() override;
    void onEnable() override;
    virtual Task LifeTime();
};

}  // namespace hl
