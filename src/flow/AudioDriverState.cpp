/*
 * Turns the state of the sound system into JSON for the driver. One function gives a snapshot of
 * the sources, group volumes and listener volume, the other lists logged events from a given
 * number on. Both report the log's next sequence number, so a caller can take it from the snapshot
 * and later ask only for what came after. Nothing here changes the sound.
 */
#include "flow/AudioDriverState.h"

#include <map>
#include <string>

#include "platform/audio/AudioEventLog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/AudioSystem.h"

namespace hl {
namespace {

using nlohmann::json;

// The object that owns each voice, so events name their source as the scene does.
std::map<std::uint32_t, std::string> sourceNames(Engine& engine) {
    std::map<std::uint32_t, std::string> names;
    // Sources with id 0 are left out, so an event carrying that id finds no name here.
    for (AudioSource* s : engine.scene().findObjectsOfType<AudioSource>(true))
        if (s->sourceId() != 0) names[s->sourceId()] = s->gameObject().name();
    return names;
}

}  // namespace

json audioDriverSection(Engine& engine) {
    AudioSystem* audio = AudioSystem::instance();
    // Becomes a JSON null, which tells a program without sound from one whose source list is
    // empty.
    if (!audio) return nullptr;
    json sources = json::array();
    for (AudioSource* s : engine.scene().findObjectsOfType<AudioSource>(true)) {
        const AudioVoice* voice = s->voice();
        json oneShots = json::array();
        // A source without a voice reports an empty list. A shot without a clip still adds an
        // empty text, so the list is as long as the number of shots.
        if (voice)
            for (const AudioVoice::OneShot& shot : voice->oneShots())
                oneShots.push_back(shot.clip ? shot.clip->name() : std::string());
        sources.push_back({{"object", s->gameObject().name()},
                           {"id", s->sourceId()},
                           {"active", s->isActiveAndEnabled()},
                           {"group", s->outputGroup},
                           {"clip", s->clip},
                           {"volume", s->volume},
                           {"pitch", s->pitch},
                           {"loop", s->loop},
                           {"mute", s->mute},
                           {"playing", s->isPlaying()},
                           {"clipPlaying", voice && voice->isClipPlaying()},
                           {"oneShots", std::move(oneShots)}});
    }
    json groups = json::object();
    for (const char* group : {"BGM", "SFX"}) groups[group] = audio->groupVolume(group);
    return {{"sources", std::move(sources)},
            {"groups", std::move(groups)},
            {"listenerVolume", audio->listenerVolume()},
            {"nextEvent", audio->events().nextSequence()}};
}

json soundsDriverCommand(Engine& engine, const json& command) {
    std::uint64_t since = 0;
    if (command.contains("since")) {
        // A parsed 3 passes, while -1, 2.5 and a quoted "3" are refused before the conversion
        // below. Without the field the list starts from 0.
        if (!command["since"].is_number_unsigned())
            return {{"ok", false}, {"error", "since: expected a sound event number, 0 or more"}};
        since = command["since"].get<std::uint64_t>();
    }
    AudioSystem* audio = AudioSystem::instance();
    if (!audio) return {{"ok", false}, {"error", "this program has no sound"}};
    const std::map<std::uint32_t, std::string> names = sourceNames(engine);
    json events = json::array();
    for (const AudioEvent& e : audio->events().since(since)) {
        // The names are those of the scene at the time of the command, not of the event: a source
        // that has since gone gives a null name but keeps its id.
        auto name = names.find(e.sourceId);
        events.push_back({{"index", e.sequence},
                          // the device counts the updates done before the event; the
                          // frame it happened in is one more
                          {"frame", e.frame + 1},
                          {"sourceId", e.sourceId},
                          {"source", name != names.end() ? json(name->second) : json(nullptr)},
                          {"clip", e.clipName},
                          {"kind", toString(e.kind)}});
    }
    // Passing `next` as the following command's `since` continues without gaps or repeats: after a
    // reply with next 12, the next list begins at event 12.
    return {{"ok", true}, {"events", std::move(events)}, {"next", audio->events().nextSequence()}};
}

}  // namespace hl
