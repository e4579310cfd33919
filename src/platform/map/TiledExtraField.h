#pragma once
// A JSON member the model does not know (editor settings, wang sets, text
// objects, fields of later editor versions). Kept as JSON text so saving a
// map hands it back unchanged.
#include <string>
#include <vector>

namespace hl {

struct TiledExtraField {
    std::string key;
    std::string json;  // compact JSON text of the value
    bool operator==(const TiledExtraField&) const = default;
};

using TiledExtraFields = std::vector<TiledExtraField>;

}  // namespace hl
