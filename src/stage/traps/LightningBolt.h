#pragma once
// The bolt of a storm cloud: a child drawn as the strike, with a deadly
// trigger ("DEADABLE") that kills the chicken under it through the chicken's
// own rule. The cloud's animation switches it on and off by events.
#include "platform/core/ComponentDecl.h"

namespace hl {

class LightningBolt : public Component {
public:
    Ref<GameObject> bolt;  // the strike child, off between strikes
    int strikes = 0;       // for the driver

    static void describe(TypeBuilder<LightningBolt>& t);

    void BoltStrike();
    void BoltEnd();

    void awake() override;
};

}  // namespace hl
