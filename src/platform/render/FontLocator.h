#pragma once
// Finds the Korean UI font. A path setting wins when the file exists;
// otherwise fontconfig is asked for a rounded Nanum face first (it suits the
// chickens), then plainer Nanum faces, then anything that covers Hangul.
#include <optional>
#include <string>

namespace hl {

class FontLocator {
public:
    // Empty (with one error line) when no usable font exists.
    static std::optional<std::string> find(const std::string& overridePath = {});
};

}  // namespace hl
