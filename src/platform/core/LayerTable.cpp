/*
 * Gives each layer name a bit position and keeps one 32-bit row per layer, where bit b of row a
 * says whether a and b collide. Setting names resets every row, so load names the layers first and
 * only then clears the ignored pairs.
 */
#include "platform/core/LayerTable.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {

LayerTable::LayerTable() {
    setNames({"Default"});
}

void LayerTable::setNames(std::vector<std::string> names) {
    // A layer must fit one bit of a 32-bit mask, so names past the 32nd are dropped.
    if (names.size() > kMaxLayers) names.resize(kMaxLayers);
    names_ = std::move(names);
    matrix_.fill(0xFFFFFFFFu);  // everything touches everything unless told otherwise
}

int LayerTable::index(std::string_view name) const {
    // With duplicate names the first one wins.
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& LayerTable::name(int index) const {
    // Static, so the reference returned for a bad index stays valid.
    static const std::string none;
    return index >= 0 && index < count() ? names_[static_cast<std::size_t>(index)] : none;
}

std::uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (auto n : names) {
        int i = index(n);
        // Unknown names add no bit. With layers Default, Ground, Water, asking for Ground and
        // Water gives 2 | 4 = 6.
        if (i >= 0) m |= 1u << i;
    }
    return m;
}

bool LayerTable::collides(int a, int b) const {
    // Checked against kMaxLayers, not count(), so layers without a name have working rows too.
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t LayerTable::collisionMask(int layer) const {
    return layer >= 0 && layer < kMaxLayers ? matrix_[static_cast<std::size_t>(layer)] : 0u;
}

void LayerTable::setCollides(int a, int b, bool on) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    if (on) {
        // Both rows are written to keep the matrix symmetric, so collides(a, b) equals collides(b,
        // a).
        matrix_[ua] |= 1u << b;
        matrix_[ub] |= 1u << a;
    } else {
        matrix_[ua] &= ~(1u << b);
        matrix_[ub] &= ~(1u << a);
    }
}

bool LayerTable::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::error("{}: cannot open the layer table", path);
        return false;
    }
    nlohmann::json j = parseJsonBounded(std::string(std::istreambuf_iterator<char>(in), {}));
    // Tested before setNames, so a failed load leaves the table as it was.
    if (j.is_discarded() || !j.is_object() || !j.contains("layers") || !j["layers"].is_array()) {
        Log::error("{}: layers: expected a list of layer names", path);
        return false;
    }
    std::vector<std::string> names;
    // Items that are not strings take no index; later names move down.
    for (const auto& n : j["layers"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    setNames(std::move(names));
    if (j.contains("ignore") && j["ignore"].is_array()) {
        for (std::size_t i = 0; i < j["ignore"].size(); ++i) {
            const auto& pair = j["ignore"][i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                // A bad pair is skipped with a warning, and the load still succeeds.
                Log::warning("{}: ignore[{}]: expected [\"LayerA\", \"LayerB\"]", path, i);
                continue;
            }
            int a = index(pair[0].get<std::string>()), b = index(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                Log::warning("{}: ignore[{}]: unknown layer", path, i);
                continue;
            }
            setCollides(a, b, false);
        }
    }
    return true;
}

}  // namespace hl
