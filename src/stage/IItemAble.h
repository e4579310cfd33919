#pragma once
// Something an item block can release: an extra life, extra time, an enemy.
// The block copies the object into the scene, then calls CreateReset so that
// the object plays its way out of the block (a hop out of a brick, a rise
// out of a question block) before it acts on its own.
#include "stage/ItemBlockType.h"

namespace hl {

class IItemAble {
public:
    virtual ~IItemAble() = default;
    virtual void CreateReset(ItemBlockType type) = 0;
};

}  // namespace hl
