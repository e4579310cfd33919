#pragma once
// The rock the eagle boss throws. It flies in an arc, deadly ("DEADABLE" in
// its prefab), and lies where it lands for a while, still deadly, before it
// crumbles to stone chips; down a pit it is simply gone. The eagle does not
// throw another while this one is out.
#include "platform/core/ComponentDecl.h"

namespace hl {

class BossEagleRock : public Component {
public:
    static constexpr double kLieSeconds = 3.0;

    bool landed = false;  // it has touched the ground and crumbles soon

    static void describe(TypeBuilder<BossEagleRock>& t);

    void onEnable() override;
    void onContactEnter(const ContactReport& report) override;
    void onTriggerEnter(const ContactReport& report) override;

private:
    Task crumble();
};

}  // namespace hl
