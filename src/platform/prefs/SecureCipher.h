#pragma once
// Seals the serialized secure store: XChaCha20-Poly1305 with a fresh random
// nonce per save. The file is a short versioned header, the nonce and the
// ciphertext; the header is authenticated too, so no byte can change unseen.
#include <cstddef>
#include <optional>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/SecureKeyFile.h"

namespace hl {

class SecureCipher {
public:
    // Prepares libsodium; false only if the library cannot start.
    static bool init();

    static AtomicFile::Bytes seal(const SecureKey& key, const AtomicFile::Bytes& plain);

    // Nothing if the bytes were not sealed by seal() with this key.
    static std::optional<AtomicFile::Bytes> open(const SecureKey& key, const AtomicFile::Bytes& sealed);

    // Overwrites plaintext before its buffer is released.
    static void wipe(AtomicFile::Bytes& bytes);
    static void wipe(void* data, std::size_t size);
};

}  // namespace hl
