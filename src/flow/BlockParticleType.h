#pragma once
// Which debris a broken block throws: cardboard box, brick or dark (cave) brick.
namespace hl {

enum class BlockParticleType { BOX = 0, BRICK = 1, DARKBRICK = 2 };

}  // namespace hl
