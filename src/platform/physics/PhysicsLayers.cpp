/*
 * Holds layer names and a 32 x 32 collision table, one 32-bit row per layer, and fills both from
 * JSON. Loading starts from the default table, reads the names, then turns each ignored pair of
 * names into indices and clears its bits. Later lookups by name go through indexOf(), and the
 * masks handed out are either a table row or bits gathered from names. Bad entries are logged and
 * skipped one at a time, so the rest of the list still counts.
 */
#include "platform/physics/PhysicsLayers.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {

namespace {

bool inRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }

void readLayerNames(PhysicsLayers& layers, const nlohmann::json& list, std::string_view source) {
    if (!list.is_array()) {
        Log::warning("physics layers {}: field \"layers\" is not an array", source);
        return;
    }
    // An entry may be a plain string or an object, even within one list; a later entry for the
    // same index replaces the earlier name.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        if (entry.is_string()) {
            // Strings past the end are skipped one by one rather than ending the loop, since a
            // later object entry can still carry a valid index.
            if (i >= static_cast<std::size_t>(PhysicsLayers::kMaxLayers)) {
                Log::warning("physics layers {}: field \"layers[{}]\" is past the last layer 31", source, i);
                continue;
            }
            layers.setName(static_cast<int>(i), entry.get<std::string>());
            continue;
        }
        // The order of these tests matters: entry is const, and operator[] on a const JSON object
        // requires the key to exist.
        const bool wellFormed = entry.is_object() && entry.contains("index") &&
                                entry["index"].is_number_integer() && entry.contains("name") &&
                                entry["name"].is_string();
        if (!wellFormed) {
            Log::warning("physics layers {}: field \"layers[{}]\" needs an integer \"index\" and a string \"name\"",
                         source, i);
            continue;
        }
        // Read as long long so that a large number such as 4294967296 fails the range check
        // instead of wrapping to layer 0 in an int.
        const auto index = entry["index"].get<long long>();
        if (index < 0 || index >= PhysicsLayers::kMaxLayers) {
            Log::warning("physics layers {}: field \"layers[{}].index\" = {} is outside 0..31", source, i, index);
            continue;
        }
        layers.setName(static_cast<int>(index), entry["name"].get<std::string>());
    }
}

void readIgnoredPairs(PhysicsLayers& layers, const nlohmann::json& list, std::string_view source) {
    if (!list.is_array()) {
        Log::warning("physics layers {}: field \"ignore\" is not an array", source);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& pair = list[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::warning("physics layers {}: field \"ignore[{}]\" is not a pair of layer names", source, i);
            continue;
        }
        const int a = layers.indexOf(pair[0].get<std::string>());
        const int b = layers.indexOf(pair[1].get<std::string>());
        // An empty name also ends up here, because indexOf() never matches unnamed slots.
        if (a < 0 || b < 0) {
            Log::warning("physics layers {}: field \"ignore[{}]\" names an unknown layer", source, i);
            continue;
        }
        layers.setCollides(a, b, false);
    }
}

}  // namespace

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    matrix_.fill(0xFFFFFFFFu);
}

PhysicsLayers PhysicsLayers::fromJsonText(std::string_view text, std::string_view sourceName) {
    PhysicsLayers layers;
    const auto doc = parseJsonBounded(text);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("physics layers {}: not a JSON object, using the default layer only", sourceName);
        return layers;
    }
    if (doc.contains("layers")) {
        readLayerNames(layers, doc["layers"], sourceName);
    } else {
        Log::warning("physics layers {}: field \"layers\" is missing", sourceName);
    }
    // Names must be read first, because the pairs are resolved through them; in the other order
    // only "Default" would be known.
    if (doc.contains("ignore")) readIgnoredPairs(layers, doc["ignore"], sourceName);
    return layers;
}

PhysicsLayers PhysicsLayers::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("physics layers {}: cannot open the file, using the default layer only", path);
        return PhysicsLayers{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return fromJsonText(text.str(), path);
}

bool PhysicsLayers::setName(int layer, std::string name) {
    if (!inRange(layer)) return false;
    names_[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

const std::string& PhysicsLayers::name(int layer) const {
    // A static string, so the returned reference stays valid after the call.
    static const std::string kNone;
    return inRange(layer) ? names_[static_cast<std::size_t>(layer)] : kNone;
}

int PhysicsLayers::indexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this check an empty name would find the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kMaxLayers; ++i) {
        // When two layers share a name, the lowest index wins.
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

void PhysicsLayers::setCollides(int a, int b, bool collides) {
    // Besides guarding the arrays, this keeps the shifts below within 0..31; shifting a 32-bit
    // value further is undefined.
    if (!inRange(a) || !inRange(b)) return;
    auto& rowA = matrix_[static_cast<std::size_t>(a)];
    auto& rowB = matrix_[static_cast<std::size_t>(b)];
    if (collides) {
        rowA |= 1u << b;
        rowB |= 1u << a;
    } else {
        // Both rows change together to keep the table symmetric: for layers 3 and 5, row 3 loses
        // bit 5 and row 5 loses bit 3. collides() relies on this and reads one row only.
        rowA &= ~(1u << b);
        rowB &= ~(1u << a);
    }
}

bool PhysicsLayers::collides(int a, int b) const {
    if (!inRange(a) || !inRange(b)) return false;
    return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
    return inRange(layer) ? LayerMask{matrix_[static_cast<std::size_t>(layer)]} : LayerMask::none();
}

LayerMask PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
    return maskOf(names.begin(), names.size());
}

LayerMask PhysicsLayers::mask(const std::vector<std::string>& names) const {
    // The views point into the caller's strings, which outlive the call to maskOf().
    std::vector<std::string_view> views(names.begin(), names.end());
    return maskOf(views.data(), views.size());
}

LayerMask PhysicsLayers::maskOf(const std::string_view* names, std::size_t count) const {
    LayerMask result;
    for (std::size_t i = 0; i < count; ++i) {
        const int layer = indexOf(names[i]);
        if (layer < 0) {
            Log::warning("physics layer mask: no layer is named \"{}\"", names[i]);
            continue;
        }
        result = result.with(layer);
    }
    return result;
}

}  // namespace hl
