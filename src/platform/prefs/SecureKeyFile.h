#pragma once
// The per-install secret that enciphers the secure store. It is drawn at
// random on first use and lives in its own owner-only file beside the
// store, so copying the store alone to another machine reveals nothing.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hl {

using SecureKey = std::array<std::uint8_t, 32>;

class SecureKeyFile {
public:
    enum class Status { Ok, Missing, Corrupt };
    struct Loaded {
        Status status = Status::Missing;
        SecureKey key{};
        std::string problem;  // why a Corrupt key file was refused
    };

    static Loaded load(const std::filesystem::path& path);

    // Draws a fresh key and saves it (atomically, mode 0600). Nothing on failure.
    static std::optional<SecureKey> create(const std::filesystem::path& path);
};

}  // namespace hl
