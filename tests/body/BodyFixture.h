/*
 * Gives physics tests a headless engine on its own temporary asset folder, helpers that place
 * objects, and a component that logs contacts. A test builds a BodyFixture, adds objects, advances
 * time with steps and collects the reports with take. The log lines are shared by all ContactLog
 * components, so they show the order of reports across objects, and each new fixture clears them.
 */
#pragma once
// A small engine with physics and a temporary asset folder.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/body/BoxCollider2D.h"
#include "platform/body/CircleCollider2D.h"
#include "platform/body/PhysicsSystem.h"
#include "platform/body/RegisterBodyComponents.h"
#include "platform/body/Rigidbody2D.h"
#include "platform/core/ContactReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace hl::test {

// Writes down every report it hears as "<object>.<hook>:<other object>".
class ContactLog : public Component {
public:
    // One list for the whole process, created on first use; it outlives any single fixture.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    // Overwritten by each report, whichever hook it came through, so read it before further steps
    // run.
    ContactReport last;
    void note(const char* hook, const ContactReport& r) {
        last = r;
        // A crate landing on a floor gives "crate.contactEnter:floor"; a report without another
        // object ends in "?".
        lines().push_back(gameObject().name() + "." + hook + ":" + (r.otherObject ? r.otherObject->name() : "?"));
    }
    void onTriggerEnter(const ContactReport& r) override { note("triggerEnter", r); }
    void onTriggerStay(const ContactReport& r) override { note("triggerStay", r); }
    void onTriggerExit(const ContactReport& r) override { note("triggerExit", r); }
    void onContactEnter(const ContactReport& r) override { note("contactEnter", r); }
    void onContactStay(const ContactReport& r) override { note("contactStay", r); }
    void onContactExit(const ContactReport& r) override { note("contactExit", r); }
};

class BodyFixture {
public:
    // The layer table, when given, is in place before the engine starts.
    explicit BodyFixture(const std::string& layersJson = "") {
        static int counter = 0;
        // The process id separates test programs running side by side, and the counter separates
        // fixtures within one process.
        root = std::filesystem::temp_directory_path() /
               ("henloop-body-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "engine");
        if (!layersJson.empty()) write("engine/layers.json", layersJson);
        EngineConfig cfg;
        cfg.assetsDir = root.string();
        cfg.headless = true;
        engine = std::make_unique<Engine>(cfg);
        // Component types have to be registered before a scene file that names them is loaded.
        registerBodyComponents(engine->registry());
        engine->registry().add<ContactLog>("ContactLog");
        physics = std::make_unique<PhysicsSystem>(*engine);
        ContactLog::lines().clear();
    }
    ~BodyFixture() {
        // The physics system was built on a reference to the engine, so it goes first; the folder
        // is deleted once neither is left to use it.
        physics.reset();
        engine.reset();
        std::filesystem::remove_all(root);
    }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on. The parent folder must exist, and an existing file is replaced.
    void write(const std::string& relative, const std::string& text) { std::ofstream(root / relative) << text; }
    // One tick of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->tick(0.02);
    }
    // Returns the lines since the last call and empties the log, so each check sees just the new
    // reports.
    std::vector<std::string> take() {
        auto l = ContactLog::lines();
        ContactLog::lines().clear();
        return l;
    }

    GameObject* object(const std::string& name, Vec2 position, int layer = 0) {
        GameObject* o = engine->scene().createObject(name);
        o->setPosition(position);
        o->setLayer(layer);
        return o;
    }
    // A static box (no body of its own) that logs what touches it.
    GameObject* ground(const std::string& name, Vec2 position, Vec2 size, int layer = 0) {
        GameObject* o = object(name, position, layer);
        o->addComponent<BoxCollider2D>()->size = size;
        o->addComponent<ContactLog>();
        return o;
    }
    // A dynamic box body that logs what it touches.
    GameObject* crate(const std::string& name, Vec2 position, float gravityScale = 1.0f, int layer = 0) {
        // The box keeps the collider's default size, unlike ground, where the caller gives one. A
        // gravityScale of 0 leaves the crate without gravity.
        GameObject* o = object(name, position, layer);
        o->addComponent<Rigidbody2D>()->gravityScale = gravityScale;
        o->addComponent<BoxCollider2D>();
        o->addComponent<ContactLog>();
        return o;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace hl::test
