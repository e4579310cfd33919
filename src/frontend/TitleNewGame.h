#pragma once
// The title's "start over" control: a corner button that opens a small
// question, and on yes wipes the saved progress (NewbieOn of the title) and
// opens the title again, now in its first-time night look. Shown only once the
// player has been through the intro, since before that there is nothing to lose.
#include "platform/core/ComponentDecl.h"

namespace hl {

class TitleIntro;

class TitleNewGame : public Component {
public:
    // Editor-set.
    Ref<TitleIntro> title;
    Ref<GameObject> openButton;  // the corner button
    Ref<GameObject> panel;       // the question, hidden until asked

    static void describe(TypeBuilder<TitleNewGame>& t);

    void awake() override;

    void Open();
    void Close();
    void Confirm();
};

}  // namespace hl
