/*
 * Lets another program play the game over text: it presses inputs, steps frames, looks up objects
 * and reads state through JSON commands. run reads a line, handle parses it and picks the command,
 * and work outside the engine goes through the host's callbacks. Input commands reach the input at
 * once but are recorded under the coming frame, so a step must follow before a frame runs with
 * them. The state hash lets two runs be compared. Both the step loop and the reading loop stop on
 * quit_ or on the engine's own quit request.
 */
#include "platform/app/Driver.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/app/InputRecording.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8Text.h"
#include "platform/input/Input.h"

namespace hl {

using nlohmann::json;

namespace {

// Refusals share this shape, so a client can test "ok" first whatever command it sent.
json fail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// One step command runs to its end before the next line is read: a larger
// count is refused rather than leaving the game deaf for hours.
constexpr std::int64_t kMaxStepFrames = 100000;

// FNV-1a over the bytes of what the state hash covers.
struct Hasher {
    std::uint64_t h = 1469598103934665603ULL;
    // Each byte is mixed into the running value before the next, so the order in which callers
    // feed their values is part of the result.
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    // The closing zero byte keeps neighbouring texts apart: "ab" then "c" feeds other bytes than
    // "a" then "bc".
    void text(const std::string& s) { bytes(s.data(), s.size()); bytes("\0", 1); }
    // Takes the raw memory of v, so T must be a plain value without padding; the callers turn
    // floats into integers of the same size first.
    template <class T>
    void value(T v) { bytes(&v, sizeof v); }
};

void hashTree(Hasher& h, const GameObject& o) {
    h.text(o.name());
    h.value(o.activeSelf());
    Vec2 p = o.localPosition();
    h.value(std::bit_cast<std::uint32_t>(p.x));
    h.value(std::bit_cast<std::uint32_t>(p.y));
    h.value(std::bit_cast<std::uint32_t>(o.localRotation()));
    for (const auto& c : o.children())
        if (!c->isDestroyed()) hashTree(h, *c);
}

}  // namespace

// The engine, input and tape are kept as references and must outlive the driver. The host's click
// and loadVia may still be empty here, since their setters can fill them later.
Driver::Driver(Engine& engine, Input& input, InputTape& tape, DriverHost host)
    : engine_(engine), input_(input), tape_(tape), host_(std::move(host)) {}

json Driver::state() const {
    const auto& clock = engine_.clock();
    json s{{"ok", true},
           {"frame", clock.frame()},
           {"scene", engine_.scenes().activeName()},
           {"time", clock.time()},
           {"realTime", clock.realTime()},
           {"timeScale", clock.timeScale()},
           {"fixedSteps", clock.fixedStepCount()}};
    // Sections are written over the built-in fields, so one named "frame" would replace the
    // clock's frame in the answer.
    for (const auto& [name, section] : sections_) s[name] = section();
    for (const auto& [name, section] : watchSections_) s[name] = section();
    // Sent as text because many JSON readers hold numbers as doubles, which are exact only up to
    // 2^53, and a rounded hash could not be compared. It is set after the sections, so none of
    // them can replace it.
    s["hash"] = std::to_string(stateHash());
    return s;
}

// Covers the clock, the active scene's name and live objects, and the sections added with
// addStateSection. Adding a value here or changing the order gives new hashes for the same play,
// so hashes kept from earlier runs no longer match.
std::uint64_t Driver::stateHash() const {
    Hasher h;
    const auto& clock = engine_.clock();
    h.value(clock.frame());
    h.value(std::bit_cast<std::uint64_t>(clock.time()));
    h.value(std::bit_cast<std::uint32_t>(clock.timeScale()));
    h.text(engine_.scenes().activeName());
    for (const auto& r : engine_.scenes().active().roots())
        if (!r->isDestroyed()) hashTree(h, *r);
    // The map hands out sections in name order, so the order in which they were added does not
    // matter. The section runs again here, apart from its call in state(), and should give the
    // same answer both times.
    for (const auto& [name, section] : sections_) h.text(name + section().dump());
    return h.h;
}

json Driver::find(const std::string& name) const {
    GameObject* o = engine_.scene().find(name, true);
    if (!o) return fail("no object named '" + name + "'");
    json comps = json::object();
    SaveContext ctx;
    // Fields are grouped under the component's type name, so with two live components of one type
    // the later one's fields are shown. A component without type info still gets its "enabled"
    // entry.
    for (const auto& c : o->components()) {
        if (c->isDestroyed()) continue;
        json fields = json::object();
        fields["enabled"] = c->enabled();
        if (const TypeInfo* t = c->type())
            for (const FieldInfo* f : t->allFields()) fields[f->name] = f->write(*c, ctx);
        comps[c->typeName()] = std::move(fields);
    }
    Vec2 p = o->position();
    return {{"ok", true}, {"name", o->name()}, {"active", o->activeInHierarchy()}, {"activeSelf", o->activeSelf()},
            {"tag", o->tag()}, {"x", p.x}, {"y", p.y}, {"components", std::move(comps)}};
}

json Driver::handle(const std::string& line) {
    // Nesting is measured on the raw text, before the parser builds a tree from it.
    if (auto deep = checkJsonNesting(line)) return fail(deep->message);
    // With exceptions turned off, bad text comes back as a discarded value, which the next line
    // turns into an ordinary refusal.
    json cmd = json::parse(line, nullptr, false);
    if (cmd.is_discarded()) return fail("not valid JSON");
    if (!cmd.is_object() || !cmd.contains("cmd") || !cmd["cmd"].is_string()) return fail("expected {\"cmd\": \"...\"}");
    const std::string c = cmd["cmd"].get<std::string>();
    // Input sent now is meant for the frame the next step will run: with the clock at 10, events
    // are stamped 11. GameApp::stepFrame asks the tape for that same number, so a replay applies
    // them before the same tick.
    const std::int64_t nextFrame = engine_.clock().frame() + 1;

    // Applied and recorded from the same event, after its fields were checked, so a refused
    // command leaves no trace in the input or the recording.
    auto feed = [&](const InputEvent& e) {
        InputRecording::apply(e, input_);
        tape_.note(e);
    };
    auto point = [&](Vec2& out) {
        if (!cmd.contains("x") || !cmd["x"].is_number() || !cmd.contains("y") || !cmd["y"].is_number()) return false;
        out = {cmd["x"].get<float>(), cmd["y"].get<float>()};
        return true;
    };

    if (c == "step") {
        std::int64_t frames = 1;
        if (cmd.contains("frames")) {
            if (!cmd["frames"].is_number_integer() || cmd["frames"].get<std::int64_t>() < 0)
                return fail("frames: expected a whole number of frames, 0 or more");
            frames = cmd["frames"].get<std::int64_t>();
            if (frames > kMaxStepFrames)
                return fail("frames: at most " + std::to_string(kMaxStepFrames) + " frames in one step");
        }
        // A quit request ends the loop early, so the answer gives the frame really reached rather
        // than the one asked for. With 0 frames nothing runs and the current frame is reported.
        // stepFrame is called without a check, so the host must supply it.
        for (std::int64_t i = 0; i < frames && !quit_ && !engine_.quitRequested(); ++i) host_.stepFrame();
        return {{"ok", true}, {"frame", engine_.clock().frame()}};
    }
    if (c == "key") {
        if (!cmd.contains("key") || !cmd["key"].is_string()) return fail("key: expected a key name");
        auto k = keyFromName(cmd["key"].get<std::string>());
        if (!k) return fail("key: unknown key '" + cmd["key"].get<std::string>() +
                            "' (Left, Right, Up, Down, Jump, K, L, Escape)");
        if (!cmd.contains("down") || !cmd["down"].is_boolean()) return fail("down: expected true or false");
        InputEvent e{nextFrame, InputEvent::Kind::Key, *k, cmd["down"].get<bool>(), 0.0f, {}, 0};
        feed(e);
        return {{"ok", true}};
    }
    if (c == "axis") {
        if (!cmd.contains("value") || !cmd["value"].is_number()) return fail("value: expected a number from -1 to 1");
        InputEvent e;
        e.frame = nextFrame;
        e.kind = InputEvent::Kind::Axis;
        // Clamped before it is applied and recorded, so the tape holds what the game saw: a value
        // of 3 is stored as 1.
        e.axis = std::clamp(cmd["value"].get<float>(), -1.0f, 1.0f);
        feed(e);
        return {{"ok", true}};
    }
    if (c == "pointer" || c == "touch") {
        InputEvent e;
        e.frame = nextFrame;
        if (!point(e.position)) return fail("x, y: expected canvas pixel numbers");
        if (!cmd.contains("down") || !cmd["down"].is_boolean()) return fail("down: expected true or false");
        e.down = cmd["down"].get<bool>();
        if (c == "touch") {
            if (!cmd.contains("finger") || !cmd["finger"].is_number_integer()) return fail("finger: expected a number");
            e.kind = InputEvent::Kind::Touch;
            e.finger = cmd["finger"].get<int>();
        } else {
            e.kind = InputEvent::Kind::Pointer;
        }
        feed(e);
        return {{"ok", true}};
    }
    if (c == "click") {
        if (!cmd.contains("object") || !cmd["object"].is_string()) return fail("object: expected an object name");
        // This text stands when no click handler is set or when the handler fails without giving
        // its own reason. The screenshot command and "load" with "via" work the same way.
        std::string error = "no button on that object";
        if (host_.click && host_.click(cmd["object"].get<std::string>(), error)) return {{"ok", true}};
        return fail(error);
    }
    if (c == "state") return state();
    if (c == "find") {
        if (!cmd.contains("name") || !cmd["name"].is_string()) return fail("name: expected an object name");
        return find(cmd["name"].get<std::string>());
    }
    if (c == "prefs") {
        if (!host_.prefs) return fail("no preference store");
        json p = host_.prefs();
        p["ok"] = true;
        return p;
    }
    if (c == "set_pref") {
        if (!cmd.contains("key") || !cmd["key"].is_string()) return fail("key: expected a text");
        // Ends up as an object with one entry that names the type, such as {"int": 5}. If a
        // command carries several, the last in the list wins, so "string" beats "bool" and "bool"
        // beats "int".
        json value;
        for (const char* t : {"int", "bool", "string"})
            if (cmd.contains(t)) value = json{{t, cmd[t]}};
        if (value.is_null()) return fail("expected one of \"int\", \"bool\" or \"string\"");
        // The store keeps 32-bit whole numbers: a larger one is refused, not cut to another number.
        if (const json& i = value.begin().value(); value.contains("int") && i.is_number_integer() &&
            (i.get<std::int64_t>() < INT32_MIN || i.get<std::int64_t>() > INT32_MAX || (i.is_number_unsigned() && i.get<std::uint64_t>() > INT32_MAX)))
            return fail("int: " + i.dump() + " is out of range (" + std::to_string(INT32_MIN) + " to " +
                        std::to_string(INT32_MAX) + ")");
        std::string error;
        if (!host_.setPref || !host_.setPref(cmd["key"].get<std::string>(), value, error)) return fail(error);
        return {{"ok", true}};
    }
    if (c == "load") {
        if (!cmd.contains("scene") || !cmd["scene"].is_string()) return fail("scene: expected a scene name");
        std::string scene = cmd["scene"].get<std::string>();
        if (!engine_.scenes().exists(scene)) return fail("no scene named '" + scene + "'");
        if (cmd.contains("via")) {
            if (!cmd["via"].is_string()) return fail("via: expected a scene name");
            std::string error = "loading through another scene is not available";
            if (!host_.loadVia || !host_.loadVia(scene, cmd["via"].get<std::string>(), error)) return fail(error);
        } else {
            // The plain load goes straight to the scene. With "via", the host's handler does the
            // loading instead.
            engine_.scenes().loadNow(scene);
        }
        // Names the scene active at this moment, which need not be the one asked for.
        return {{"ok", true}, {"scene", engine_.scenes().activeName()}};
    }
    if (c == "log") {
        std::uint64_t since = 0;
        if (cmd.contains("since")) {
            // A negative number is refused here, as the parser marks only whole numbers from 0 up
            // as unsigned.
            if (!cmd["since"].is_number_unsigned()) return fail("since: expected a line number");
            since = cmd["since"].get<std::uint64_t>();
        }
        json lines = json::array();
        for (const auto& l : Log::since(since))
            lines.push_back({{"index", l.index}, {"frame", l.frame}, {"level", toString(l.level)}, {"text", l.text}});
        // A client passes "next" back as "since" in its following call to carry on from there.
        return {{"ok", true}, {"lines", std::move(lines)}, {"next", Log::nextIndex()}};
    }
    if (c == "screenshot") {
        if (!cmd.contains("path") || !cmd["path"].is_string()) return fail("path: expected a file path");
        std::string error = "screenshots need the offscreen renderer (--offscreen)";
        if (host_.screenshot && host_.screenshot(cmd["path"].get<std::string>(), error)) return {{"ok", true}};
        return fail(error);
    }
    if (c == "quit") {
        // Only sets the flag: run still writes this answer and then stops before reading another
        // line.
        quit_ = true;
        return {{"ok", true}};
    }
    // Looked up after the built-in commands, so a handler added under a name such as "step" is not
    // reached.
    if (auto it = commands_.find(c); it != commands_.end()) return it->second(cmd);
    return fail("unknown command '" + c + "'");
}

void Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    // The quit checks come before getline, so no further line is waited for once the game has
    // asked to end.
    while (!quit_ && !engine_.quitRequested() && std::getline(in, line)) {
        // An empty line gets no answer, so a client counting answers must not count it.
        if (line.empty()) continue;
        std::string text;
        try {
            // Any text that is not UTF-8 is replaced, not thrown on, while the answer is written.
            text = handle(line).dump(-1, ' ', false, json::error_handler_t::replace);
        } catch (const std::exception& e) {
            // A command that throws still gets its one answer, and the loop goes on with the next
            // line. The message is made valid UTF-8 first because this dump uses the strict
            // default and would throw outside the try.
            text = fail(validUtf8(std::string("command failed: ") + e.what())).dump();
        }
        out << text << "\n";
        // The client may be waiting on a pipe for this answer before it sends more, so it cannot
        // stay in the buffer.
        out.flush();
    }
}

}  // namespace hl
