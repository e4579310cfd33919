#pragma once
// The extra time: a clock that comes out of an item block. The living
// chicken that touches it (outside the brown chicken's future) gains
// plusTime seconds on the stage's countdown.
#include "platform/core/ComponentDecl.h"
#include "stage/IItemAble.h"

namespace hl {

class SpriteRenderer;

class Item_timeUp : public Component, public IItemAble {
public:
    static constexpr float kSoundVolume = 1.0f;

    Ref<SpriteRenderer> spriteRenderer;
    int plusTime = 10;  // seconds added to the countdown

    static void describe(TypeBuilder<Item_timeUp>& t);

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
    void CreateReset(ItemBlockType type) override;
};

}  // namespace hl
