/*
 * Ends a piece's fall according to trapType when it touches ground or something deadly. Solid
 * contacts settle the farm tool and the repeating piece, and trigger contacts the stalactite. For
 * a repeating piece returnCool then waits and calls the parent trap's Reset, which makes it deadly
 * again through SetDeadly.
 */
#include "stage/traps/TrapObj.h"

#include "flow/Effect_StoneFrag.h"
#include "flow/Game.h"
#include "flow/GameTags.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "stage/traps/MoveRepeatTrap.h"
#include "stage/traps/TrapTypeField.h"

namespace hl {

namespace {

void setTagAndLayer(GameObject& piece, std::string_view name) {
    piece.setTag(std::string(name));
    const int layer = hl::engine().layers().index(name);
    // With a negative index only the tag changes and the piece keeps its layer.
    if (layer >= 0) piece.setLayer(layer);
}

}  // namespace

void TrapObj::describe(TypeBuilder<TrapObj>& t) {
    t.field("trapType", &TrapObj::trapType)
        .runtimeField("moveTrap", &TrapObj::moveTrap)
        .runtimeField("isAlreadyReset", &TrapObj::isAlreadyReset)
        .runtimeField("isLanded", &TrapObj::isLanded);
}

void TrapObj::SetDeadly(GameObject& piece) {
    setTagAndLayer(piece, tag::Deadable);
    if (auto* obj = piece.getComponent<TrapObj>()) obj->isLanded = false;
}

void TrapObj::SetHarmless(GameObject& piece) { setTagAndLayer(piece, tag::Object); }

bool TrapObj::IsDeadly(const GameObject& piece) { return piece.compareTag(tag::Deadable); }

bool TrapObj::isLandingTag(const std::string& tag) { return tag == tag::Ground || tag == tag::Deadable; }

void TrapObj::awake() {
    if (trapType != TrapType::RepeatTrap) return;
    GameObject* parent = gameObject().parent();
    // If the parent has no MoveRepeatTrap this stays empty, and returnCool waits but sends nothing
    // back.
    moveTrap.reset(parent ? parent->getComponent<MoveRepeatTrap>() : nullptr);
}

void TrapObj::onContactEnter(const ContactReport& report) {
    if (!isLandingTag(report.otherTag())) return;
    switch (trapType) {
        case TrapType::RepeatTrap:
            // A piece can touch ground several times as it settles; while a return is pending,
            // further contacts start no second wait.
            if (isAlreadyReset) return;
            SetHarmless(gameObject());
            isLanded = true;
            startSequence(returnCool(kReturnSeconds));
            break;
        case TrapType::NongGiGu:
            SetHarmless(gameObject());
            isLanded = true;
            break;
        case TrapType::Stalactite:
            break;  // it shatters on its trigger, below
    }
}

void TrapObj::onTriggerEnter(const ContactReport& report) {
    const std::string& other = report.otherTag();
    if (trapType == TrapType::Stalactite && isLandingTag(other)) {
        Game::effect<Effect_StoneFrag>(gameObject().position());
        isLanded = true;
        // Switched off rather than destroyed, so that StalactiteTrap::Reset can hang the same
        // piece up again.
        gameObject().setActive(false);
    } else if (trapType == TrapType::RepeatTrap && other == tag::Fallingable) {
        // Fell into a pit: back up all the same, without ever having landed.
        startSequence(returnCool(kReturnSeconds));
    }
}

Task TrapObj::returnCool(float time) {
    // Raised before the wait and lowered only after Reset, so landing contacts are ignored for the
    // whole return, also when it began in a pit.
    isAlreadyReset = true;
    co_await WaitSeconds{time};
    if (MoveRepeatTrap* trap = moveTrap.get()) trap->Reset();
    isAlreadyReset = false;
}

}  // namespace hl
