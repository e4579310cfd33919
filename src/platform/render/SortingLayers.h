#pragma once
// Named sorting layers in draw order, as the scene data lists them, e.g.
// {"Background", "Default", "Foreground", "UI"}. Commands carry the layer's
// index so sorting never compares strings.
#include <string>
#include <string_view>
#include <vector>

namespace hl {

class SortingLayers {
public:
    SortingLayers();  // just "Default"
    explicit SortingLayers(std::vector<std::string> namesInOrder);

    // Index of a layer; an unknown name logs one warning (per name) and
    // falls back to "Default" (or 0 when there is no "Default").
    int index(std::string_view name) const;
    bool contains(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    mutable std::vector<std::string> warned_;
};

}  // namespace hl
