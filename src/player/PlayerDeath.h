#pragma once
// The end of a death, shared by the chicken and the sleeping chicken figures:
// a spare life is spent (not on an infinite-life stage) and stored, then the
// stage reloads, or the life-over screen shows once the lives are below 0.
namespace hl {

class GameManager;

class PlayerDeath {
public:
    static void spendLife(GameManager& manager);
};

}  // namespace hl
