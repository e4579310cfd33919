#pragma once
// The extra life: a heart that comes out of an item block. The living
// chicken that touches it (outside the brown chicken's future) gains one life
// of the current attempt, kept in the save at once.
#include "platform/core/ComponentDecl.h"
#include "stage/IItemAble.h"

namespace hl {

class SpriteRenderer;

class Item_1up : public Component, public IItemAble {
public:
    static constexpr float kSoundVolume = 1.0f;

    Ref<SpriteRenderer> spriteRenderer;

    static void describe(TypeBuilder<Item_1up>& t);

    void awake() override;
    void onTriggerEnter(const ContactReport& report) override;
    void CreateReset(ItemBlockType type) override;
};

}  // namespace hl
