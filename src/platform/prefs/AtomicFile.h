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
    // path and syncs the folder. The file gets owner-only permissions. The
    // temporary file is always created afresh and never through a link, so
    // a file or link planted under its name is removed, not written through.
    // Returns false (logging an error naming the file, and putting the reason
    // in *error when given) on any failure.
    static bool write(const std::filesystem::path& path, const Bytes& bytes, std::string* error = nullptr);

    // Removes a "<path>.tmp" left by a write that was cut short (a file or a
    // link, never a folder). True when none is left.
    static bool removeStaleTemporary(const std::filesystem::path& path);

    // How many damaged copies of one file are kept: "<path>.corrupt" is the
    // newest, then "<path>.corrupt.1" up to "<path>.corrupt.<kKeptCorrupt - 1>".
    static constexpr int kKeptCorrupt = 4;

    // Renames path to "<path>.corrupt", first moving the copies kept from
    // earlier damage one generation down (the oldest beyond kKeptCorrupt is
    // dropped); returns the new path, or nothing if the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);
};

}  // namespace hl
