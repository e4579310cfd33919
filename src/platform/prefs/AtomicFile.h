#pragma once
// Whole-file reads and crash-safe whole-file replacement for the small
// preference files. A write never leaves a half-written file behind: after a
// crash at any instant the path holds either the old bytes or the new ones.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class AtomicFile {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class ReadStatus { Ok, Missing, Failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        Bytes bytes;
        std::string error;  // set when status is Failed
    };

    static ReadResult read(const std::filesystem::path& path);

    // Writes to "<path>.tmp" in the same folder, syncs it, renames it over
    // path and syncs the folder. The file gets owner-only permissions.
    // Returns false (and logs an error naming the file) on any failure.
    static bool write(const std::filesystem::path& path, const Bytes& bytes);

    // Renames path to "<path>.corrupt", replacing an older one; returns the
    // new path, or nothing if the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);
};

}  // namespace hl
