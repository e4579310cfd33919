#pragma once
// The eagle boss of the mountain. It chases the chicken along a run: the
// camera scrolls right on its own, the eagle keeps to the left of the view
// (deadly to a chicken that falls behind) and the run is won at its end x.
// Every few seconds it attacks, in turns: a rock thrown in an arc at the
// chicken (which lies deadly on the ground for a while), and a swoop over
// the top of the view and along the ground ahead of the chicken, both
// announced by blinking warnings. At three fixed places of the run the chase
// halts and the eagle smashes the ground away ahead of the chicken, leaving
// a pit to be jumped when the chase goes on.
//
// The clips lead: "DokSuRi_Pattern1" calls Pattern1Rock, "DokSuRi_Pattern2"
// SmashFlight, BreakGround and Event_CameraResume, "DokSuRi_Pattern3"
// SwoopFlight and Event_CameraResume (the chase stays held until then).
#include <vector>

#include "bosses/Boss.h"

namespace hl {

class Animator;
class SpriteRenderer;

class DokSuRiBoss : public Boss {
public:
    static constexpr double kCheckSeconds = 0.1;
    static constexpr double kPatternPause = 4.9;
    static constexpr double kWindUpSeconds = 1.0;
    static constexpr float kBreakNear = 10.0f;   // the cycle holds this close to the next break
    static constexpr float kBreakHere = 0.1f;    // the break plays this close to it
    static constexpr int kBreaks = 3;
    static constexpr float kBreakFragOffset = 3.0f;  // the piece's middle, right of its marker
    static constexpr float kThrowUp = 10.0f;         // the rock's upward impulse
    static constexpr float kThrowReach = 0.8f;       // sideways impulse per unit between eagle and chicken
    static constexpr float kThrowLeast = 1.2f;
    static constexpr float kCanvasPerUnit = 108.0f;  // canvas units per world unit at the stage zoom

    Ref<Animator> animator;
    float cameraSpeed = 5.0f;                 // the chase, in world units per second
    Ref<GameObject> body;                     // the deadly body, its collider on from the encounter start
    Ref<GameObject> rock;                     // the thrown rock, inactive until thrown
    int currentPattern = 0;                   // the pattern count of the cycle
    std::vector<Ref<GameObject>> pattern2Poss;  // the ground breaks' markers, in run order
    int pattern2Idx = 0;                      // the next ground break
    bool isPattern2 = false;                  // a ground break is near: the cycle holds
    bool isPattern2Playing = false;           // a ground break is under way
    float screenX = -6.5f;                    // where the eagle keeps, from the camera's x
    Vec2 flightOffset{};                      // the attack flights' offset from that place
    int playing = 0;                          // the attack under way: 1 rock, 2 break, 3 swoop; 0 none
    int completedCycles = 0;

    static void describe(TypeBuilder<DokSuRiBoss>& t);

    void awake() override;
    void start() override;
    void update() override;
    void BossStart() override;

    void PatternReady();
    void Pattern1();
    void Pattern3();
    bool CheckPattern2();
    Task Pattern2();

    // Called by the clips.
    void Pattern1Rock();
    void BreakGround();
    void SwoopFlight();
    void SmashFlight();
    void Eagle_AmbeintSound();
    void Eagle_ShoutSound();

protected:
    int patternIndex() const override { return currentPattern; }
    int cycleIndex() const override { return completedCycles; }

private:
    struct Leg {
        Vec2 to;        // offset from the eagle's place
        float seconds;
    };
    Task cycle();
    Task fly(std::vector<Leg> legs);
    void keepPlace();
    void warn(Vec2 centre, Vec2 size, float shown);
    Vec2 cameraPosition() const;

    float homeY_ = 0.0f;
    bool placed_ = false;
    int flight_ = 0;  // bumps with every new flight; an older one stops
};

}  // namespace hl
