#pragma once
// How an Image fills its rectangle: the sprite stretched, 9-sliced, or
// radially filled (clockwise from the top, as cooldown and power dials read).
#include <array>

#include "platform/core/FieldCodec.h"
#include "platform/ui/UiChoice.h"

namespace hl {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

inline constexpr std::array<UiChoiceName, 3> kImageTypeNames{{{"simple", 0}, {"sliced", 1}, {"filled", 2}}};

template <>
struct FieldCodec<ImageType> {
    static bool read(const nlohmann::json& j, ImageType& f, LoadContext&, std::string& err) {
        int v = 0;
        if (!readUiChoice(j, kImageTypeNames, 3, v, err)) return false;
        f = static_cast<ImageType>(v);
        return true;
    }
    static nlohmann::json write(const ImageType& f, const SaveContext&) {
        return std::string(uiChoiceName(kImageTypeNames, static_cast<int>(f)));
    }
};

}  // namespace hl
