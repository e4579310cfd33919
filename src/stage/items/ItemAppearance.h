#pragma once
// The way an item comes out of the block that released it: from nothing and
// unseen, it grows to full size, fades in and rises out of the block (a
// whole block's height out of a question block, half of it out of a broken
// brick), all in half a second. Shared by the extra life and the extra time.
#include "stage/ItemBlockType.h"

namespace hl {

class GameObject;
class SpriteRenderer;

namespace item_appearance {

constexpr float kSeconds = 0.5f;
constexpr float kRiseOutOfBlock = 1.0f;
constexpr float kRiseOutOfBrick = 0.5f;

// How far an item rises out of a block of that kind.
float riseFor(ItemBlockType type);

// Starts the appearance of `item` (its sprite may be null: it still grows and rises).
void play(GameObject& item, SpriteRenderer* sprite, ItemBlockType type);

}  // namespace item_appearance
}  // namespace hl
