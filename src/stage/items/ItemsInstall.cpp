/*
 * Registers the item components and builds the JSON picture of blocks, items, portals and sleeping
 * chickens that the driver shows. installItems sets up both, the registration as an installer and
 * the state section as a late installer. The picture is gathered from the scene anew at each
 * request, and joined with what the scene's objects alone can't tell: the tally of destroyed
 * bricks, the list of things made in a future, and the player's countdown.
 */
#include "stage/items/ItemsInstall.h"

#include <string>

#include "flow/Game.h"
#include "flow/InteractionManager.h"
#include "flow/ObjectManager.h"
#include "platform/app/Driver.h"
#include "platform/app/GameApp.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"
#include "stage/ResetAbleTrap.h"
#include "stage/items/ChickenObject.h"
#include "stage/items/ItemBlock.h"
#include "stage/items/ItemCodecs.h"
#include "stage/items/Item_1up.h"
#include "stage/items/Item_timeUp.h"
#include "stage/items/PortalObj.h"

namespace hl {

void registerItemComponents(ComponentRegistry& r) {
    // Comes ahead of ItemBlock, which names it as its base, and is skipped when the registry
    // already has it, so another registration of the same base may run first.
    if (!r.find("ResetAbleTrap")) r.add<ResetAbleTrap>("ResetAbleTrap");
    r.add<ItemBlock, ResetAbleTrap>("ItemBlock");
    r.add<Item_1up>("Item_1up");
    r.add<Item_timeUp>("Item_timeUp");
    r.add<PortalObj>("PortalObj");
    r.add<ChickenObject>("ChickenObject");
}

namespace {

nlohmann::json where(const GameObject& o) { return {{"name", o.name()}, {"x", o.position().x}, {"y", o.position().y}}; }

// The live blocks, and the counts of used, broken and hit ones into `out`.
nlohmann::json blocksState(const Scene& scene, nlohmann::json& out) {
    nlohmann::json blocks = nlohmann::json::array();
    int used = 0, hidden = 0;
    for (ItemBlock* b : scene.findObjectsOfType<ItemBlock>()) {
        nlohmann::json j = where(b->gameObject());
        // Written as the name used in data, so a value of 1 appears as "BLOCK".
        j["blockType"] = std::string(choiceName(kItemBlockTypeNames, static_cast<int>(b->blockType)));
        j["item"] = b->item;
        j["isTrigger"] = b->isTrigger;
        j["isRealTrigger"] = b->isRealTrigger;
        j["hidden"] = b->isHidden();
        GameObject* released = b->releasedObject.get();
        // Null means either that nothing was released or that the released object no longer
        // exists.
        j["released"] = released ? nlohmann::json(released->name()) : nlohmann::json(nullptr);
        // Each true adds 1. This line counts question blocks and the next one only bricks, so no
        // block is counted twice.
        used += b->blockType == ItemBlockType::BLOCK && b->isTrigger;
        hidden += b->isHidden();
        blocks.push_back(std::move(j));
    }
    // Hidden bricks are still in the scene and destroyed ones are only in the tally, so the two
    // never overlap. With 3 used blocks, 1 hidden brick and 2 destroyed ones, broken is 3 and hit
    // is 6.
    const int broken = hidden + ItemBlock::destroyedBricks();
    out["used"] = used;
    out["broken"] = broken;
    out["hit"] = used + broken;
    return blocks;
}

// Taken items are switched off, so they are listed too, as inactive.
template <class T>
void itemsOf(const Scene& scene, const char* kind, nlohmann::json& list) {
    for (T* item : scene.findObjectsOfType<T>(true)) {
        nlohmann::json j = where(item->gameObject());
        j["kind"] = kind;
        j["active"] = item->gameObject().activeInHierarchy();
        list.push_back(std::move(j));
    }
}

}  // namespace

nlohmann::json itemsDriverState(Engine& engine) {
    const Scene& scene = engine.scene();
    nlohmann::json out = nlohmann::json::object();
    // Kept in a local first, because the call itself writes used, broken and hit into the same
    // object that receives the array on the next line.
    nlohmann::json blocks = blocksState(scene, out);
    out["blocks"] = std::move(blocks);

    nlohmann::json future = nlohmann::json::array();
    // Entries whose object is gone are left out, so this array can be shorter than the list.
    if (ObjectManager* om = ObjectManager::Instance)
        for (const Ref<GameObject>& o : om->createdObjectWhileFutureList)
            if (GameObject* made = o.get()) future.push_back(made->name());
    out["createdWhileFuture"] = std::move(future);

    nlohmann::json items = nlohmann::json::array();
    itemsOf<Item_1up>(scene, "1up", items);
    itemsOf<Item_timeUp>(scene, "timeUp", items);
    out["items"] = std::move(items);

    PlayerController* p = Game::player();
    nlohmann::json portals = nlohmann::json::array();
    bool counting = false;
    for (PortalObj* portal : scene.findObjectsOfType<PortalObj>()) {
        nlohmann::json j = where(portal->gameObject());
        PortalObj* partner = portal->targetPotal.get();
        j["partner"] = partner ? nlohmann::json(partner->gameObject().name()) : nlohmann::json(nullptr);
        j["isCounting"] = portal->isCounting;
        // The countdown's time is kept on the player, not on a portal, so it is reported below
        // only if some portal says it is counting.
        counting |= portal->isCounting;
        portals.push_back(std::move(j));
    }
    out["portals"] = std::move(portals);
    // How long the chicken has stood in the portal it is counting in.
    out["portalStanding"] = counting && p ? p->coolTime : 0.0f;
    // With no player in the scene the unblocked state, true, is reported.
    out["isTeleportAble"] = p ? p->isTeleportAble : true;

    nlohmann::json chickens = nlohmann::json::array();
    for (ChickenObject* c : scene.findObjectsOfType<ChickenObject>()) {
        nlohmann::json j = where(c->gameObject());
        j["chickenId"] = c->chickenId;
        j["offered"] = c->isOffered();
        chickens.push_back(std::move(j));
    }
    out["chickens"] = std::move(chickens);
    // The swap the prompt offers now (the chicken in reach), if any.
    InteractionObject* offered = nullptr;
    // Stays null when the scene has no interaction manager as well as when the manager offers
    // nothing.
    if (auto* manager = scene.findObjectOfType<InteractionManager>()) offered = manager->offered();
    out["offeredSwap"] = offered ? nlohmann::json(offered->gameObject().name()) : nlohmann::json(nullptr);

    // A scene without any of these (the title, a stage without blocks) has no section.
    if (out["blocks"].empty() && out["items"].empty() && out["portals"].empty() && out["chickens"].empty() &&
        out["broken"] == 0)
        return nullptr;
    // A stage whose bricks have all been destroyed still gets here: its lists may be empty, but
    // its broken count is not 0.
    return out;
}

void installItems(GameApp& app) {
    app.addInstaller([](GameApp& a) { registerItemComponents(a.engine().registry()); });
    app.addLateInstaller([](GameApp& a) {
        Engine& engine = a.engine();
        if (Driver* driver = a.driver())
            driver->addStateSection("items", [&engine] { return itemsDriverState(engine); });
    });
}

}  // namespace hl
