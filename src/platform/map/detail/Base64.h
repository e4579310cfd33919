#pragma once
// Private to the map module: the Base64 form of uncompressed tile data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl::detail {

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);
std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

}  // namespace hl::detail
