#pragma once
// A spinning decoration (windmill sails, a weather vane): `rotate` degrees
// per second about x, y and z. While the brown chicken's foresight runs it
// spins backwards thirty times as fast; while the blue chicken speeds up its
// time, a hundred times as fast.
//
// The game is flat, so a turn about z turns the picture and a turn about x or
// y shows as a card turning in depth: the picture narrows to an edge and
// widens again mirrored (its height follows x, its width follows y).
#include "platform/core/ComponentDecl.h"
#include "stage/platforms/EulerDegrees.h"

namespace hl {

class RotateMe : public Component {
public:
    static constexpr float kFutureFactor = -30.0f;
    static constexpr float kTimeFasterFactor = 100.0f;

    EulerDegrees rotate{};         // degrees per second
    EulerDegrees rotateCurrent{};  // the rate in use
    EulerDegrees turned{};         // how far it has turned, each axis kept to one turn

    static void describe(TypeBuilder<RotateMe>& t);

    void start() override;
    void update() override;

private:
    void pickRate();
    float baseRotation_ = 0.0f;
    Vec2 baseScale_{1.0f, 1.0f};
};

}  // namespace hl
