/*
 * Registers the platform components by name and turns their live state into JSON for the driver.
 * One small function per component type builds an entry, a shared template collects the entries of
 * a type into a list, and the section joins the lists under one key per type. The section is built
 * anew from the running scene each time the driver asks for it.
 */
#include "stage/platforms/PlatformsInstall.h"

#include <nlohmann/json.hpp>

#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/body/Collider2D.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/view/SpriteRenderer.h"
#include "stage/ResetAbleTrap.h"
#include "stage/platforms/DisappearGround.h"
#include "stage/platforms/DisappearObjects.h"
#include "stage/platforms/InvisibleBlockTrap.h"
#include "stage/platforms/MoveTrap.h"
#include "stage/platforms/InvisibleBlockTypeField.h"
#include "stage/platforms/RotateMe.h"

namespace hl {

void registerPlatformComponents(ComponentRegistry& r) {
    // MoveTrap stands for the whole set: it is added first, so finding it means the others were
    // added in the same call.
    if (r.find("MoveTrap")) return;  // installed twice (tools that also build the program's set)
    r.add<MoveTrap, ResetAbleTrap>("MoveTrap");
    r.add<InvisibleBlockTrap, ResetAbleTrap>("InvisibleBlockTrap");
    r.add<DisappearGround, ResetAbleTrap>("DisappearGround");
    r.add<DisappearObjects>("DisappearObjects");
    r.add<RotateMe>("RotateMe");
}

namespace {

using nlohmann::json;

json xy(Vec2 p) { return json::array({p.x, p.y}); }

// The position is the moving piece's, falling back to the trap's own when it has no child.
// "triggered" joins two tests because a drop under physics leaves isTrigger false.
json moveTrapState(const MoveTrap& t) {
    const GameObject* piece = t.child.get();
    return {{"name", t.gameObject().name()},
            {"position", xy(piece ? piece->position() : t.gameObject().position())},
            {"origin", xy(t.originPos)},
            {"state", t.state},
            {"triggered", t.isTrigger || t.isFalling()},
            {"isRealTrigger", t.isRealTrigger}};
}

// The kind is written as its word, so 2 becomes "TRIGGERIFUP". "revealed" and "solid" can differ:
// an INVISIBLE block reports false and true.
json invisibleBlockState(const InvisibleBlockTrap& b) {
    return {{"name", b.gameObject().name()},
            {"position", xy(b.gameObject().position())},
            {"type", std::string(choiceName(kInvisibleBlockTypeNames, static_cast<int>(b.type)))},
            {"revealed", b.isTrigger},
            {"solid", b.isSolid()},
            {"isRealTrigger", b.isRealTrigger}};
}

// Without a renderer the alpha reads as 1; without a collider "solid" is false. "solid" comes from
// the collider itself rather than from isGone.
json disappearGroundState(const DisappearGround& g) {
    const SpriteRenderer* s = g.spriteRenderer.get();
    const Collider2D* c = g.collider2D.get();
    return {{"name", g.gameObject().name()},
            {"position", xy(g.gameObject().position())},
            {"alpha", s ? s->color.a : 1.0f},
            {"fading", g.isFading},
            {"vanished", g.isGone},
            {"solid", c && c->isActiveAndEnabled()},
            {"isFutureDead", g.isFutureDead}};
}

// "near" changes at once while "alpha" follows through the fade, so the two can disagree for a
// while.
json disappearObjectsState(const DisappearObjects& d) {
    return {{"name", d.gameObject().name()}, {"near", d.isTrigger}, {"alpha", d.shownAlpha()}};
}

// "rotateCurrent" holds the rates now in force, in degrees per second about x, y and z, not the
// angle turned so far.
json rotateMeState(const RotateMe& r) {
    return {{"name", r.gameObject().name()},
            {"rotation", r.gameObject().rotation()},
            {"rotateCurrent", json::array({r.rotateCurrent.x, r.rotateCurrent.y, r.rotateCurrent.z})}};
}

// Adds the list under `key` only if it has an entry, so a type absent from the scene leaves no
// key. The check for an empty result in platformsDriverState relies on this.
template <class T, class F>
void listAll(const Scene& scene, json& out, const char* key, F state) {
    json list = json::array();
    for (const T* c : scene.findObjectsOfType<T>()) list.push_back(state(*c));
    if (!list.empty()) out[key] = std::move(list);
}

}  // namespace

json platformsDriverState(Engine& engine) {
    const Scene& scene = engine.scene();
    json out = json::object();
    listAll<MoveTrap>(scene, out, "moveTraps", moveTrapState);
    listAll<InvisibleBlockTrap>(scene, out, "invisibleBlocks", invisibleBlockState);
    listAll<DisappearGround>(scene, out, "disappearGrounds", disappearGroundState);
    listAll<DisappearObjects>(scene, out, "disappearObjects", disappearObjectsState);
    listAll<RotateMe>(scene, out, "rotateMes", rotateMeState);
    // A scene with no platforms gives JSON null rather than an empty object.
    if (out.empty()) return nullptr;
    return out;
}

void installPlatformsDriver(GameApp& app) {
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        // The driver is looked up when the late installer runs, not when it is added; without one,
        // nothing is installed. The section keeps a reference to the engine, so the engine must
        // outlive it.
        if (Driver* driver = a.driver())
            driver->addStateSection("platforms", [&engine] { return platformsDriverState(engine); });
    });
}

}  // namespace hl
