#pragma once
// Named physics layers (up to 32) and which pairs of them collide.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class LayerTable {
public:
    static constexpr int kMaxLayers = 32;
    LayerTable();

    int index(std::string_view name) const;  // -1 when unknown
    const std::string& name(int index) const;
    int count() const { return static_cast<int>(names_.size()); }
    const std::vector<std::string>& names() const { return names_; }
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;
    bool collides(int a, int b) const;
    std::uint32_t collisionMask(int layer) const;  // layers that `layer` touches

    // {"layers": ["Default", "Ground", ...], "ignore": [["Ground", "Ground"], ...]}
    bool load(const std::string& path);
    void setNames(std::vector<std::string> names);
    void setCollides(int a, int b, bool on);

private:
    std::vector<std::string> names_;
    std::array<std::uint32_t, kMaxLayers> matrix_{};
};

}  // namespace hl
