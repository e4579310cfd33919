#pragma once
// Keeps its object (a debug button, a debug panel) only in a development start
// of the program (--dev): in any other start the object switches itself off
// as it wakes, so a player never reaches the developers' panels. A whole
// debug scene names `otherwiseScene`: a start that is not a development one
// opening it goes there instead.
#include <string>

#include "platform/core/ComponentDecl.h"

namespace hl {

class DevelopmentOnly : public Component {
public:
    // Set once by the program from its command line.
    static bool developmentStart;

    std::string otherwiseScene;  // empty: the object just stays off

    static void describe(TypeBuilder<DevelopmentOnly>& t);

    void awake() override;
};

}  // namespace hl
