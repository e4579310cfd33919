#pragma once
// The farm cat: walks to and fro between its markers, hops over walls, turns
// where the ground ends, and dies to a stomp. It pays no mind to a chicken
// that is already dead.
#include "enemies/GroundEnemy.h"

namespace hl {

class CatEnemy : public GroundEnemy {
public:
    static constexpr float kProbeRadius = 0.3f;
    static constexpr float kWallReach = 1.25f;

    static void describe(TypeBuilder<CatEnemy>& t);

    void fixedUpdate() override;

protected:
    float wallReach() const override { return kWallReach; }
    bool ignoresDeadPlayer() const override { return true; }
    // Stomped in the air it falls on and lies down where it lands.
    bool bodyOffAtStomp() const override { return isGround; }
    const std::string& deathSound() const override;
};

}  // namespace hl
