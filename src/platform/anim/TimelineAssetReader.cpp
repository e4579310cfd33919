/*
 * Turns parsed timeline JSON into an immutable asset, or null when a field is wrong. read() goes
 * through the tracks in file order and hands each to readTrack(), which settles the kind first,
 * because the kind decides which fields are allowed and which reader fills the track. Helpers
 * report a bad value through DataFields::fail(), and the resulting AnimationDataError ends up in
 * the single catch in read(), so no half-filled asset gets out. Markers are sorted by time before
 * the natural duration is computed, since that computation looks only at the last one.
 */
#include "platform/anim/TimelineAssetReader.h"

#include <algorithm>
#include <array>

#include "platform/anim/DataFields.h"
#include "platform/core/ChoiceCodec.h"
#include "platform/core/Log.h"

namespace hl {

namespace {

using json = nlohmann::json;

// Spellings accepted in "type". The enumerators are stored as ints and cast back in trackKind(),
// so a new kind needs a row here as well as a case in readTrack().
constexpr std::array<ChoiceName, 7> kTrackKindNames{{{"activation", static_cast<int>(TimelineTrackKind::Activation)},
                                                     {"animation", static_cast<int>(TimelineTrackKind::Animation)},
                                                     {"float", static_cast<int>(TimelineTrackKind::Float)},
                                                     {"position", static_cast<int>(TimelineTrackKind::Position)},
                                                     {"scale", static_cast<int>(TimelineTrackKind::Scale)},
                                                     {"sound", static_cast<int>(TimelineTrackKind::Sound)},
                                                     {"signal", static_cast<int>(TimelineTrackKind::Signal)}}};

constexpr std::array<ChoiceName, 4> kAfterPlaybackNames{{{"leave", static_cast<int>(AfterPlayback::Leave)},
                                                         {"active", static_cast<int>(AfterPlayback::Active)},
                                                         {"inactive", static_cast<int>(AfterPlayback::Inactive)},
                                                         {"revert", static_cast<int>(AfterPlayback::Revert)}}};

TimelineTrackKind trackKind(const DataFields& f) {
    const std::string t = f.text("type");
    if (const auto v = findChoice(kTrackKindNames, t)) return static_cast<TimelineTrackKind>(*v);
    // Nothing is returned after this call, so the function depends on fail() throwing. The same
    // holds in afterPlayback().
    f.fail("type", choiceError(kTrackKindNames, t));
}

AfterPlayback afterPlayback(const DataFields& f) {
    // A missing "after" reads as "leave", which keeps the object in whatever state playback last
    // gave it.
    const std::string a = f.text("after", "leave");
    if (const auto v = findChoice(kAfterPlaybackNames, a)) return static_cast<AfterPlayback>(*v);
    f.fail("after", choiceError(kAfterPlaybackNames, a));
}

double momentOf(const DataFields& k) {
    double t = k.number("time");
    if (t < 0.0) k.fail("time", "must not be negative");
    return t;
}

TimelineRange range(const DataFields& f) {
    TimelineRange r{f.number("start"), f.number("end")};
    if (r.start < 0.0) f.fail("start", "must not be negative");
    // An end equal to the start passes. TimelinePlayer treats a range as start <= t < end, so such
    // a range switches nothing on, except when it sits at the very end of a timeline that does not
    // loop.
    if (r.end < r.start) f.fail("end", "before the start");
    return r;
}

void readActivation(TimelineTrack& t, const DataFields& f) {
    // Both spellings are allowed here and the choice between them is made below: "ranges" for
    // several stretches, or "start" and "end" on the track itself for one.
    f.allowOnly({"type", "object", "start", "end", "ranges", "after"});
    t.after = afterPlayback(f);
    if (const json* list = f.optionalList("ranges")) {
        if (f.has("start") || f.has("end")) f.fail("ranges", "give ranges or start and end, not both");
        for (std::size_t i = 0; i < list->size(); ++i) {
            DataFields r((*list)[i], f.itemPath("ranges", i));
            // "after" belongs to the whole track, so a range entry that carries it is rejected.
            r.allowOnly({"start", "end"});
            t.ranges.push_back(range(r));
        }
    } else {
        t.ranges.push_back(range(f));
    }
}

// Markers of animation, sound and signal tracks; nameKey is the field naming what happens.
void readMarkers(TimelineTrack& t, const DataFields& f, std::string_view nameKey) {
    // The allowed fields depend on the track kind, so t.kind must be set before this is called.
    // Time and name are then read the same way for all three kinds.
    const json& keys = f.list("keys");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        DataFields k(keys[i], f.itemPath("keys", i));
        TimelineMarker m;
        if (t.kind == TimelineTrackKind::Animation) {
            k.allowOnly({"time", "state", "normalizedTime"});
            // The start position within the state travels in the argument's float, where
            // TimelinePlayer::fire() picks it up; without the field the state starts at 0.
            m.argument.floatValue = static_cast<float>(k.number("normalizedTime", 0.0));
        } else if (t.kind == TimelineTrackKind::Signal) {
            k.allowOnly({"time", "signal", "int", "float", "string"});
            m.argument = k.argument();
        } else {
            k.allowOnly({"time", "clip"});
        }
        m.time = momentOf(k);
        m.name = k.text(nameKey);
        if (m.name.empty()) k.fail(nameKey, "must not be empty");
        t.markers.push_back(std::move(m));
    }
    // Keys may stand in any order in the file. The stable sort keeps file order among equal times,
    // so two signals at 2 fire in the order they were written, and naturalDuration() can trust the
    // last marker.
    std::stable_sort(t.markers.begin(), t.markers.end(),
                     [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
}

void readTrack(TimelineTrack& t, const DataFields& f) {
    t.kind = trackKind(f);
    // Sound tracks act on no object; their allowOnly() list below rejects an "object" field.
    if (t.kind != TimelineTrackKind::Sound) {
        t.object = f.text("object");
        if (t.object.empty()) f.fail("object", "must not be empty (\".\" is the player's own object)");
    }
    switch (t.kind) {
        case TimelineTrackKind::Activation:
            readActivation(t, f);
            return;
        case TimelineTrackKind::Animation:
            f.allowOnly({"type", "object", "keys"});
            readMarkers(t, f, "state");
            return;
        case TimelineTrackKind::Sound:
            f.allowOnly({"type", "keys"});
            readMarkers(t, f, "clip");
            return;
        case TimelineTrackKind::Signal:
            f.allowOnly({"type", "object", "keys"});
            readMarkers(t, f, "signal");
            return;
        case TimelineTrackKind::Float:
        case TimelineTrackKind::Position:
        case TimelineTrackKind::Scale:
            break;
    }
    // Only the three curve kinds get here; the other kinds returned from the switch.
    bool isFloat = t.kind == TimelineTrackKind::Float;
    if (isFloat) {
        f.allowOnly({"type", "object", "operation", "keys"});
        t.operation = f.text("operation");
        if (t.operation.empty()) f.fail("operation", "must not be empty");
    } else {
        f.allowOnly({"type", "object", "keys"});
    }
    const json& keys = f.list("keys");
    if (keys.empty()) f.fail("keys", "a curve needs at least one key");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        DataFields k(keys[i], f.itemPath("keys", i));
        k.allowOnly({"time", "value"});
        double time = momentOf(k);
        // Float tracks fill values and the other two fill points, matching the curve that
        // TimelinePlayer::evaluate() samples for each kind.
        if (isFloat) t.values.add(time, static_cast<float>(k.number("value")));
        else t.points.add(time, DataFields::readVec2(k.required("value"), k.pathOf("value")));
    }
}

}  // namespace

std::shared_ptr<const TimelineAsset> TimelineAssetReader::read(const nlohmann::json& doc, const std::string& file,
                                                               const std::string& name) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->file = file;
    asset->name = name;
    try {
        DataFields top(doc, "");
        top.allowOnly({"duration", "tracks"});
        const json& tracks = top.list("tracks");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            TimelineTrack t;
            readTrack(t, DataFields(tracks[i], top.itemPath("tracks", i)));
            asset->tracks.push_back(std::move(t));
        }
        // The natural duration is the default, and an explicit one replaces it even when shorter.
        // With the last key at 4, "duration": 6 leaves two quiet seconds at the end, while
        // "duration": 2 without looping stops the play head at 2, so a marker at 3 does not fire.
        asset->duration = asset->naturalDuration();
        if (top.has("duration")) {
            asset->duration = top.number("duration");
            if (asset->duration < 0.0) top.fail("duration", "must not be negative");
        }
    } catch (const AnimationDataError& e) {
        Log::error("{}: {}: {}", file, e.field(), e.what());
        return nullptr;
    }
    return asset;
}

}  // namespace hl
