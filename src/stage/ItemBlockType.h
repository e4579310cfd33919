#pragma once
// The two item blocks: a brick that breaks, and a question block that turns
// into a used block. What comes out of one plays its appearance by the kind.
namespace hl {

enum class ItemBlockType { BRICK = 0, BLOCK = 1 };

}  // namespace hl
