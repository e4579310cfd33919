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
    // Unreadable: the file is there but could not be read (permissions, a
    // disk error); it may be sound, so it is neither replaced nor moved.
    enum class Status { Ok, Missing, Corrupt, Unreadable };
    struct Loaded {
        Status status = Status::Missing;
        SecureKey key{};
        std::string problem;  // why a Corrupt or Unreadable key file was refused
    };

    static Loaded load(const std::filesystem::path& path);

    // Draws a fresh key and saves it (atomically, mode 0600). Nothing on
    // failure, with the reason in *error when given.
    static std::optional<SecureKey> create(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace hl
