#pragma once
// A block the chicken can hit from below. The block registers itself on the
// chicken (PlayerController::collisionBlock) while the chicken is under it;
// the chicken reports each frame it rises into it.
namespace hl {

class HeadBumpable {
public:
    virtual ~HeadBumpable() = default;
    virtual void JumpDetect() = 0;
};

}  // namespace hl
