#pragma once
// The named physics layers (up to 32) and which pairs of layers touch.
//
// Layer data is JSON:
//   {
//     "layers": [ {"index": 0, "name": "Default"}, {"index": 8, "name": "Ground"} ],
//     "ignore": [ ["Enemy", "Enemy"], ["Object", "DEADABLE"] ]
//   }
// "layers" may also be a plain array of names, where the position is the
// index ("" leaves a slot unnamed). Every pair of layers collides unless it is
// listed under "ignore"; the matrix is symmetric. Layers that do not collide
// also never make trigger reports and are not solid to each other.
//
// Broken data never stops the game: a bad file or field is logged once with
// the file and the field, and everything readable is kept.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/LayerMask.h"

namespace hl {

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 32;

    // Layer 0 is "Default"; every layer collides with every layer.
    PhysicsLayers();

    static PhysicsLayers fromJsonText(std::string_view text, std::string_view sourceName);
    static PhysicsLayers fromFile(const std::string& path);

    // False (and nothing changes) for an index outside 0..31.
    bool setName(int layer, std::string name);
    const std::string& name(int layer) const;  // "" for unnamed or out of range
    int indexOf(std::string_view name) const;  // -1 when no layer has this name

    void setCollides(int a, int b, bool collides);
    bool collides(int a, int b) const;
    LayerMask collisionMask(int layer) const;  // the layers `layer` collides with

    // Mask of the named layers; unknown names are logged and left out.
    LayerMask mask(std::initializer_list<std::string_view> names) const;
    LayerMask mask(const std::vector<std::string>& names) const;

    bool operator==(const PhysicsLayers&) const = default;

private:
    LayerMask maskOf(const std::string_view* names, std::size_t count) const;

    std::array<std::string, kMaxLayers> names_{};
    std::array<std::uint32_t, kMaxLayers> matrix_{};
};

}  // namespace hl
