/*
 * Runs the chase: update scrolls the camera and holds the boss at a fixed distance from it, while
 * the cycle coroutine that BossStart starts waits, asks cycle_ for the next attack and plays it.
 * The smash's warnings and the weasel drop are awaited, so the next pause begins after them; the
 * strike runs as a sequence of its own beside that pause. The playing field names the attack under
 * way and is cleared by whatever ends it, which for the smash is the clip event at the impact.
 */
#include "bosses/JokJeBiBoss.h"

#include "enemies/WeaselEnemy.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/ParticleManager.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace hl {

namespace {

// The strike's warning blinks between the platform's yellow and red, as every boss warning does, but
// see-through: it lies right over the chicken, which must stay in sight to run out of it.
constexpr Color kWarnFrom{1.0f, 0.92156863f, 0.015686275f, 0.5f};
constexpr Color kWarnTo{1.0f, 0.0f, 0.0f, 0.5f};

}  // namespace

void JokJeBiBoss::describe(TypeBuilder<JokJeBiBoss>& t) {
    t.field("cameraSpeed", &JokJeBiBoss::cameraSpeed)
        .field("warningGround", &JokJeBiBoss::warningGround)
        .field("warningJumpTxt", &JokJeBiBoss::warningJumpTxt)
        .field("energyGroundObj", &JokJeBiBoss::energyGroundObj)
        .field("weaselTemplate", &JokJeBiBoss::weaselTemplate)
        .field("weaselSpawnCount", &JokJeBiBoss::weaselSpawnCount)
        .field("energyStrikeSeconds", &JokJeBiBoss::energyStrikeSeconds)
        .runtimeField("animator", &JokJeBiBoss::animator)
        .runtimeField("currentPattern", &JokJeBiBoss::currentPattern)
        .runtimeField("playing", &JokJeBiBoss::playing)
        .runtimeField("isStriking", &JokJeBiBoss::isStriking)
        .runtimeField("weaselsReleased", &JokJeBiBoss::weaselsReleased)
        .operation("Pattern1", &JokJeBiBoss::Pattern1)
        .operation("Pattern2", &JokJeBiBoss::Pattern2)
        .operation("Pattern3", &JokJeBiBoss::Pattern3)
        .operation("JokJeBI_HitGroundedPlayer", &JokJeBiBoss::JokJeBI_HitGroundedPlayer)
        .operation("JokJeBI_ShoutingSound", &JokJeBiBoss::JokJeBI_ShoutingSound)
        .operation("JokJeBI_SmallSmashSound", &JokJeBiBoss::JokJeBI_SmallSmashSound);
}

void JokJeBiBoss::awake() {
    animator.reset(gameObject().getComponent<Animator>());
    cameraStop = true;
}

void JokJeBiBoss::start() {
    Boss::start();
    // From its appearance on it runs with the view, as far behind its centre as it showed up.
    behindCamera_ = gameObject().position().x - followCameraPosition().x;
    // Until this is set behindCamera_ is still 0, and keepBehindCamera would put the boss on the
    // camera's centre.
    placed_ = true;
}

void JokJeBiBoss::update() {
    Boss::update();
    if (isCleared) return;
    chaseCamera(cameraSpeed);
    // Comes after chaseCamera, so the boss takes its place from where the camera stands after that
    // call.
    keepBehindCamera();
}

// Sets x to the camera's x plus the kept offset and leaves y alone: with an offset of -6 and the
// camera at 40 the boss stands at 34.
void JokJeBiBoss::keepBehindCamera() {
    if (!placed_) return;
    const Vec2 at = gameObject().position();
    gameObject().setPosition({followCameraPosition().x + behindCamera_, at.y});
}

void JokJeBiBoss::BossStart() {
    cameraStop = false;
    if (animator) animator->play("JokJeBi_Walk");
    // Also sets the finished cycles back to 0, so cycleIndex starts afresh; this must come before
    // cycle() draws its first pattern.
    cycle_.restart();
    currentPattern = 0;
    startSequence(cycle());
    // The backgrounds now drift on their own, as fast as the run goes.
    driveBackgrounds(false);
}

Task JokJeBiBoss::cycle() {
    for (;;) {
        co_await WaitSeconds{kPatternPause};
        GameManager* gm = Game::manager();
        // Checked after the pause because the fight can end during it. The co_return ends the
        // coroutine for good; it takes another BossStart to run the attacks again.
        if (!gm || !gm->isBossStart || isCleared) co_return;
        const int p = cycle_.next(nextPatternCancel);
        if (p == PatternCycle::kSkipped) {
            // The skipped pattern counts as played: after the third the count starts again.
            currentPattern = cycle_.current();
            // Goes back to the full pause, so a skip puts two waits of 5 s in a row between the
            // attacks around it.
            continue;
        }
        currentPattern = p + 1;
        playing = p + 1;
        if (p == 0) {
            co_await smash();
        } else if (p == 1) {
            // Not awaited: the strike needs 1 s of warning and by default 0.5 s above ground,
            // which fits inside the next 5 s pause.
            Pattern2();
        } else {
            co_await WaitSeconds{kDropLead};
            Pattern3();
            co_await weaselDrop();
        }
    }
}

void JokJeBiBoss::showWarning(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// --- pattern 1: the ground smash
Task JokJeBiBoss::smash() {
    co_await WaitSeconds{kSmashLead};
    for (int i = 0; i < kSmashBlinks; ++i) {
        // The gap comes before each blink but the first, so Pattern1 follows as soon as the last
        // warning goes out: 0.1 + 7 x 0.1 + 6 x 0.1 = 1.4 s after the smash began.
        if (i > 0) co_await WaitSeconds{kBlinkSeconds};
        showWarning(warningGround.get(), true);
        showWarning(warningJumpTxt.get(), true);
        co_await WaitSeconds{kBlinkSeconds};
        showWarning(warningGround.get(), false);
        showWarning(warningJumpTxt.get(), false);
    }
    Pattern1();
}

void JokJeBiBoss::Pattern1() {
    if (animator) animator->play("JokJeBi_Pattern1");
}

void JokJeBiBoss::JokJeBI_HitGroundedPlayer() {
    // Clears only the smash's own mark, so an impact that comes late leaves a later attack's mark
    // alone.
    if (playing == 1) playing = 0;
    PlayerController* player = Game::player();
    // The ground is checked at this one moment, so a chicken in the air at the impact escapes.
    if (player && player->isGround) player->GameOver();
}

// --- pattern 2: the energy strike
void JokJeBiBoss::Pattern2() {
    GameObject* strikeObject = energyGroundObj.get();
    GameObject* player = Game::playerObject();
    if (strikeObject && player) {
        // The chicken's x is taken once, here, and y stays the strike's own. The box and the
        // strike share this point, so a chicken that runs on leaves both behind.
        const Vec2 at{player->position().x, strikeObject->position().y};
        strikeObject->setPosition(at);
        ParticleManager::CreateWarningPosBox(at, kStrikeWarningSize, kStrikeWarningSeconds, kWarnFrom, kWarnTo,
                                             kStrikeBlinkSeconds, kStrikeSignSize);
        startSequence(strike());
    }
    if (animator) animator->play("JokJeBi_Pattern2");
}

Task JokJeBiBoss::strike() {
    co_await WaitSeconds{kStrikeWarningSeconds};
    GameObject* strikeObject = energyGroundObj.get();
    if (!strikeObject || isCleared) co_return;
    // A time bomb may have cleared the last strike (faded out, collider off): each one comes up whole.
    if (auto* sprite = strikeObject->getComponent<SpriteRenderer>()) sprite->color = Color::white();
    if (auto* box = strikeObject->getComponent<BoxCollider2D>()) box->setEnabled(true);
    strikeObject->setActive(true);
    isStriking = true;
    co_await WaitSeconds{energyStrikeSeconds};
    strikeObject->setActive(false);
    isStriking = false;
    // With energyStrikeSeconds above 4 the strike would outlast the cycle's pause; the check then
    // keeps the next attack's mark.
    if (playing == 2) playing = 0;
}

// --- pattern 3: the shout and the weasel drop
void JokJeBiBoss::Pattern3() {
    if (animator) animator->play("JokJeBi_Pattern3");
    // Only the count drops to 0 here; playing stays 3 until weaselDrop ends.
    currentPattern = 0;
}

Task JokJeBiBoss::weaselDrop() {
    co_await WaitSeconds{kDropAfterShout};
    for (int i = 0; i < weaselSpawnCount; ++i) {
        GameObject* tpl = weaselTemplate.get();
        // Checked before each weasel, so a fight cleared halfway drops no more; break rather than
        // co_return still reaches the clearing of playing below.
        if (!tpl || isCleared) break;
        const GameObject* view = engine().scene().find("Main Camera");
        const float cx = view ? view->position().x : followCameraPosition().x;
        // With the view at x 20 the weasel appears somewhere from 13 to 15.
        const float x = engine().random().range(cx - kDropBehindFar, cx - kDropBehindNear);
        if (GameObject* copy = engine().instantiate(*tpl, {x, kDropHeight}, nullptr)) {
            if (auto* weasel = copy->getComponent<WeaselEnemy>()) {
                weasel->EnemySpeedChange(kDroppedWeaselSpeed);
                weasel->EnemyJumpSpeedChange(kDroppedWeaselJump);
                weasel->jumpNodeHeightRequirement = kDroppedWeaselJumpNode;
            }
            copy->setActive(true);
            ++weaselsReleased;
        }
        Game::playSound(Game::sounds().Audio_Falling, 1.0f);
        // Follows the last weasel too, so three of them make the drop last 1 + 3 x 0.6 = 2.8 s
        // after the shout, and then the cycle's pause begins.
        co_await WaitSeconds{kDropGap};
    }
    if (playing == 3) playing = 0;
}

// --- clip sounds
void JokJeBiBoss::JokJeBI_ShoutingSound() { Game::playSound(Game::sounds().Audio_BossJokJeBiShout, 1.0f); }

void JokJeBiBoss::JokJeBI_SmallSmashSound() { Game::playSound(Game::sounds().Audio_BossJokJeBiSmallSmash, 1.0f); }

}  // namespace hl
