#pragma once
// An area in which the stage camera shows more: while the player is inside,
// the game manager zooms to the largest zoomValue of the areas it is in.
#include "platform/core/ComponentDecl.h"

namespace hl {

class CameraZoomOut : public Component {
public:
    float zoomValue = 5.0f;  // the orthographic size wanted inside this area

    static void describe(TypeBuilder<CameraZoomOut>& t);

    void onTriggerEnter(const ContactReport& other) override;
    void onTriggerExit(const ContactReport& other) override;
};

}  // namespace hl
