/*
 * Plays a boss's entrance as a timed sequence and hands over to the fight. The chicken's first
 * contact starts BossStart, which carries the weasel and the eagle all the way through; for the
 * bat it fades the screen, moves the chicken and the camera into the arena, and goes on in
 * BatBossStart. Both paths finish in encounterStart, which starts the boss, its music and its bar
 * and gives the controls back. The stun lengths are separate constants that match the sums of the
 * waits, so a changed wait needs its stun changed too.
 */
#include "bosses/BossAppear.h"

#include "bosses/BatBoss.h"
#include "bosses/Boss.h"
#include "bosses/BossTypeField.h"
#include "flow/Game.h"
#include "flow/GameManager.h"
#include "flow/GameTags.h"
#include "flow/SoundDatas.h"
#include "platform/anim/Animator.h"
#include "platform/body/BoxCollider2D.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/motion/ComponentTweens.h"
#include "platform/motion/Tweens.h"
#include "platform/sound/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/SpriteRenderer.h"
#include "player/PlayerController.h"

namespace hl {

namespace {
// Has to equal the object's name in the scene; if nothing is found, the group stays unset and the
// steps that hide and show the controls are skipped.
constexpr const char* kControlsObject = "MobileControls";
}

void BossAppear::describe(TypeBuilder<BossAppear>& t) {
    t.field("bossType", &BossAppear::bossType)
        .field("mobileControllerGroup", &BossAppear::mobileControllerGroup)
        .field("currentBoss", &BossAppear::currentBoss)
        .runtimeField("isTrigger", &BossAppear::isTrigger)
        .runtimeField("appearances", &BossAppear::appearances);
}

const char* toString(BossType type) {
    switch (type) {
        case BossType::JOKJEBI: return "JOKJEBI";
        case BossType::DOKSURI: return "DOKSURI";
        case BossType::BAT: return "BAT";
    }
    // Reached by a value outside the enum, such as a number cast to it. The names above repeat
    // those in kBossTypeNames, so keep the two in step.
    return "?";
}

void BossAppear::start() {
    if (!mobileControllerGroup)
        if (GameObject* controls = engine().scene().find(kControlsObject))
            mobileControllerGroup.reset(controls->getComponent<CanvasGroup>());
    startSequence(setUp());
}

Task BossAppear::setUp() {
    // The manager and the player are looked up a frame after start rather than during it.
    co_await NextFrame{};
    GameManager* gm = Game::manager();
    if (!gm) co_return;
    gm->isBossStage = true;
    if (gm->cameraLimitWall) gm->cameraLimitWall->setActive(true);
    // The brown chicken carries the barrier on boss runs instead of its foresight.
    if (PlayerController* p = Game::player(); p && p->abilityNumber == 1) p->PlayerBarrierSet();
}

void BossAppear::onTriggerEnter(const ContactReport& report) {
    if (report.otherTag() != tag::Player || isTrigger) return;
    // Set before the sequence starts: the appearance lasts many seconds, and another contact
    // during it would begin a second one.
    isTrigger = true;
    ++appearances;
    startSequence(BossStart());
}

void BossAppear::hideControls() {
    CanvasGroup* controls = mobileControllerGroup.get();
    if (!controls) return;
    tweens::fieldTo(controls, &CanvasGroup::alpha, 0.0f, kControlsFadeSeconds);
    // Input is cut at once, while the picture takes a second to fade. encounterStart undoes all
    // three changes.
    controls->setInteractable(false);
    controls->setBlocksRaycasts(false);
}

void BossAppear::lookBack(bool back) {
    GameManager* gm = Game::manager();
    if (SpriteRenderer* look = gm ? gm->playerSpr.get() : nullptr) look->flipX = back;
}

void BossAppear::cameraShake() {
    if (GameManager* gm = Game::manager()) gm->CameraImpulse(0.25f, 1.0f, 0.25f, 2.0f);
    // The boss's event adds its own jolt and shakes the run's background layers, which the impulse
    // above does not do.
    if (Boss* boss = currentBoss.get()) boss->Event_CameraForce();
}

Task BossAppear::BossStart() {
    GameManager* gm = Game::manager();
    PlayerController* player = Game::player();
    Boss* boss = currentBoss.get();
    if (!gm || !player || !boss) co_return;
    if (AudioSource* music = gm->bgAudioSource.get()) tweens::volumeTo(music, 0.0f, kMusicFadeSeconds);
    if (bossType == BossType::BAT) {
        auto* bat = dynamic_cast<BatBoss*>(boss);
        if (!bat) co_return;
        // The 5.5 s equal the fade's three parts: 2.5 in, 1 waiting and 2 out.
        player->SetStun(kBatFirstStunSeconds);
        // The callback runs seconds later, when the trigger or the bat may be gone, so it holds
        // Refs and tests them instead of keeping bare pointers.
        Ref<BossAppear> self(this);
        Ref<BatBoss> batRef(bat);
        gm->FadeInOut(kBatFadeIn, kBatFadeOut, kBatFadeWait, [self, batRef] {
            if (!self || !batRef) return;
            BatBoss* b = batRef.get();
            GameManager* m = Game::manager();
            if (FollowCamera* cam = m ? m->currentCamera() : nullptr) {
                // The camera must stop following before it is moved, or the follow would pull it
                // away from the arena again.
                cam->setFollow(nullptr);
                if (b->cameraTeleportPoint) cam->gameObject().setPosition(b->cameraTeleportPoint->position());
            }
            if (GameObject* p = Game::playerObject(); p && b->playerTeleportPoint)
                p->setPosition(b->playerTeleportPoint->position());
            // The arena closes.
            if (b->WallLeft) b->WallLeft->offset = {0.0f, 0.0f};
            if (b->WallRight) b->WallRight->offset = {0.0f, 0.0f};
            if (b->beforeBG) b->beforeBG->setActive(false);
            if (b->afterBG) b->afterBG->setActive(true);
            self->startSequence(self->BatBossStart());
        });
        co_return;
    }
    const bool weasel = bossType == BossType::JOKJEBI;
    // The waits below add up to these stuns. Weasel: 3 + 1.5 + 4 + 1.5 = 10 s; eagle: 3 + 1.5 + 3
    // + 3.5 = 11 s.
    player->SetStun(weasel ? kWeaselStunSeconds : kEagleStunSeconds);
    hideControls();
    FollowCamera* cam = gm->currentCamera();
    if (cam) tweens::propertyTo(cam, [](const FollowCamera& c) { return c.followOffset.y; },
                                [](FollowCamera& c, float y) { c.followOffset.y = y; }, kCameraRaise,
                                kCameraRaiseSeconds);
    co_await WaitSeconds{3.0};
    // Let go after the raise has ended (0.5 s of the 3 s wait), so the view stays at its new
    // height and chaseCamera can move it without the follow working against it.
    if (cam) cam->setFollow(nullptr);
    cameraShake();
    GameObject& bossObject = boss->gameObject();
    const float spawnY = boss->spawnPoint ? boss->spawnPoint->position().y : bossObject.position().y;
    // Only the height comes from the spawn point. It has to be set before the boss is activated,
    // because the eagle takes its home height from its position on its first update.
    bossObject.setPosition({bossObject.position().x, spawnY});
    Game::playSound(Game::sounds().Audio_BossAppear, 1.0f);
    co_await WaitSeconds{0.5};
    lookBack(true);
    co_await WaitSeconds{0.5};
    lookBack(false);
    co_await WaitSeconds{0.5};
    lookBack(true);
    bossObject.setActive(true);
    if (weasel) {
        // The eagle plays its own appearance clip from its start, so just the weasel's is played
        // here.
        if (auto* anim = bossObject.getComponent<Animator>()) anim->play("JokJeBi_Appear");
        co_await WaitSeconds{4.0};
        lookBack(false);
        co_await WaitSeconds{1.5};
    } else {
        Game::playSound(Game::sounds().Audio_BossEagleShout, 1.0f);
        co_await WaitSeconds{3.0};
        lookBack(false);
        co_await WaitSeconds{3.5};
    }
    encounterStart();
}

Task BossAppear::BatBossStart() {
    co_await WaitSeconds{5.0};
    // Looked up afresh, since objects may have gone during the wait.
    PlayerController* player = Game::player();
    Boss* boss = currentBoss.get();
    if (!player || !boss) co_return;
    // Covers the rest of this sequence: 3 + 1.5 + 4 + 1.5 = 10 s.
    player->SetStun(kBatStunSeconds);
    hideControls();
    co_await WaitSeconds{3.0};
    cameraShake();
    GameObject& bossObject = boss->gameObject();
    if (boss->spawnPoint) bossObject.setPosition(boss->spawnPoint->position());
    Game::playSound(Game::sounds().Audio_BossAppear, 1.0f);
    co_await WaitSeconds{0.5};
    lookBack(true);
    co_await WaitSeconds{0.5};
    lookBack(false);
    co_await WaitSeconds{0.5};
    lookBack(true);
    bossObject.setActive(true);
    // A relative move: a spawn point at y -8 leaves the bat at y 5. The 2 s rise ends well inside
    // the 4 s wait before the scream.
    tweens::moveBy(&bossObject, {0.0f, kBatRise}, kBatRiseSeconds);
    co_await WaitSeconds{4.0};
    Game::playSound(Game::sounds().Audio_BossBatScream, 1.0f);
    lookBack(false);
    co_await WaitSeconds{1.5};
    encounterStart();
}

void BossAppear::encounterStart() {
    GameManager* gm = Game::manager();
    Boss* boss = currentBoss.get();
    if (!gm || !boss) return;
    boss->BossStart();
    if (AudioSource* music = gm->bgAudioSource.get()) {
        music->setClip(Game::sounds().BGM_Boss);
        // The fade to silence begun in BossStart took 2 s and is long over, so it cannot pull this
        // volume down.
        music->setVolume(kBossMusicVolume);
        music->setLoop(true);
        music->play();
    }
    if (CanvasGroup* controls = mobileControllerGroup.get()) {
        tweens::fieldTo(controls, &CanvasGroup::alpha, 1.0f, kControlsFadeSeconds);
        controls->setInteractable(true);
        controls->setBlocksRaycasts(true);
    }
    if (CanvasGroup* bar = gm->bossBar.get()) tweens::fieldTo(bar, &CanvasGroup::alpha, 1.0f, kControlsFadeSeconds);
    // Set after the boss has started. The eagle's attack cycle reads it after its first waits and
    // ends if it is still false; chaseCamera shows the front wall once it is true.
    gm->isBossStart = true;
}

}  // namespace hl
