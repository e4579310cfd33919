#pragma once
// Text that came from outside (a file name, a folder, a quoted line of a
// broken file) may hold bytes that are not UTF-8; the log and the driver's
// JSON answers need valid UTF-8.
#include <string>
#include <string_view>

namespace hl {

// `text` with every byte that does not start or continue a well-formed UTF-8
// sequence replaced by U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace hl
