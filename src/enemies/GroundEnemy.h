#pragma once
// An enemy that walks the ground to and fro between two markers: the cat and
// the weasel. It walks to a chosen x inside its wander range, jumps at a wall
// ahead, picks a new x where the ground ends ahead of it or when something
// holds it in place, and stands when it gets there.
//
// The markers (startPosObj, endPosObj) are child objects in the prefab, so
// they would ride along with the walker; their world places are stored
// before the first frame and they are put back there every frame, so the
// range stays where the level put it. A map may point them at its own
// marker objects instead.
#include "enemies/Enemy.h"

namespace hl {

class GroundEnemy : public Enemy {
public:
    // Arrived when this near the chosen x.
    static constexpr float kArriveWithin = 0.1f;
    // The ledge check looks down this far from a point this far ahead.
    static constexpr float kLedgeAhead = 1.0f;
    static constexpr float kLedgeDepth = 5.0f;
    // A walker out of an item block wanders this far either side of where it came out.
    static constexpr float kReleasedRange = 7.5f;

    float enemySpeed = 0.0f;  // units per second
    float jumpSpeed = 0.0f;   // upward speed of a jump
    Ref<GameObject> startPosObj;
    Ref<GameObject> endPosObj;
    Vec2 startPosVec{};
    Vec2 endPosVec{};
    float targetX = 0.0f;
    bool isGround = false;

    static void describe(TypeBuilder<GroundEnemy>& t);

    // Sets the wander range and moves the markers there at once.
    void SetPointVector(Vec2 start, Vec2 end);
    // One walking step toward targetX (with the wall and ledge checks).
    void Move();
    void Jump();

    void start() override;
    void update() override;

protected:
    // How far ahead a wall makes the walker jump.
    virtual float wallReach() const = 0;

    void startSequences() override;
    void pickWanderTarget() override;
    void onAppeared() override;
    // The stuck check (CantGoCheck): held in place for a whole physics step
    // while walking, the walker picks somewhere else to go.
    Task CantGoCheck();

private:
    void keepMarkers();
};

}  // namespace hl
