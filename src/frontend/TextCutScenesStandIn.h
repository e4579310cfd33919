#pragma once
// Holds the place of the story scene until its cutscenes exist: one line of
// text and a button that leaves the way the story does (the intro into the
// tutorial or chicken select, the ending back to the title with the run reset).
#include "platform/core/ComponentDecl.h"

namespace hl {

class UiText;

class TextCutScenesStandIn : public Component {
public:
    Ref<UiText> caption;  // editor-set

    static void describe(TypeBuilder<TextCutScenesStandIn>& t);

    void awake() override;
    void Next();

    bool endingMode() const { return ending_; }

private:
    bool ending_ = false;
    bool leaving_ = false;
};

}  // namespace hl
