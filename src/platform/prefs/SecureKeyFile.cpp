/*
 * Moves the raw key between its file and a fixed-size array, zeroing the temporary buffers on the
 * way. load() only reports what it found and leaves the file alone; the caller decides whether to
 * move a bad one aside or call create().
 */
#include "platform/prefs/SecureKeyFile.h"

#include <algorithm>

#include <sodium.h>

#include "platform/prefs/AtomicFile.h"

namespace hl {

SecureKeyFile::Loaded SecureKeyFile::load(const std::filesystem::path& path) {
    Loaded loaded;
    AtomicFile::ReadResult file = AtomicFile::read(path);
    if (file.status == AtomicFile::ReadStatus::Missing) return loaded;
    if (file.status == AtomicFile::ReadStatus::Failed) {
        loaded.status = Status::Unreadable;
        loaded.problem = "cannot be read (" + file.error + ")";
        return loaded;
    }
    // The size must match before the copy below, which would otherwise overrun the array or leave
    // it partly filled. A 31-byte file is reported as "has 31 bytes instead of 32".
    if (file.bytes.size() != loaded.key.size()) {
        loaded.status = Status::Corrupt;
        loaded.problem = "has " + std::to_string(file.bytes.size()) + " bytes instead of " +
                         std::to_string(loaded.key.size());
        sodium_memzero(file.bytes.data(), file.bytes.size());
        return loaded;
    }
    std::copy(file.bytes.begin(), file.bytes.end(), loaded.key.begin());
    sodium_memzero(file.bytes.data(), file.bytes.size());
    loaded.status = Status::Ok;
    return loaded;
}

std::optional<SecureKey> SecureKeyFile::create(const std::filesystem::path& path, std::string* error) {
    if (sodium_init() < 0) return std::nullopt;
    AtomicFile::Bytes bytes(SecureKey{}.size());
    randombytes_buf(bytes.data(), bytes.size());
    SecureKey key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    bool saved = AtomicFile::write(path, bytes, error);
    // Zeroed before the result is looked at, so both outcomes leave no copy in this buffer.
    sodium_memzero(bytes.data(), bytes.size());
    if (!saved) {
        sodium_memzero(key.data(), key.size());
        return std::nullopt;
    }
    return key;
}

}  // namespace hl
