/*
 * Puts the item into its unseen starting state, then starts separate tweens for position, scale
 * and colour, which share one length and so end together.
 */
#include "stage/items/ItemAppearance.h"

#include "platform/core/GameObject.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/view/SpriteRenderer.h"

namespace hl::item_appearance {

float riseFor(ItemBlockType type) { return type == ItemBlockType::BLOCK ? kRiseOutOfBlock : kRiseOutOfBrick; }

void play(GameObject& item, SpriteRenderer* sprite, ItemBlockType type) {
    item.setLocalScale({0.0f, 0.0f});
    // The move is relative, so the item must already stand at its block.
    tweens::moveBy(&item, {0.0f, riseFor(type)}, kSeconds);
    tweens::scaleTo(&item, 1.0f, kSeconds);
    if (sprite) {
        sprite->color = {1.0f, 1.0f, 1.0f, 0.0f};
        tweens::fieldTo(sprite, &SpriteRenderer::color, Color::white(), kSeconds);
    }
}

}  // namespace hl::item_appearance
