/*
 * Turns plaintext into one sealed buffer and back. seal() and open() work out the same offsets
 * separately, so a change to the layout has to be made in both. init() has to succeed before
 * either is used, and wipe() is for the plaintext and key copies that callers hold around these
 * calls.
 */
#include "platform/prefs/SecureCipher.h"

#include <algorithm>
#include <array>

#include <sodium.h>

namespace hl {
namespace {

// These bytes are also the additional data of the cipher, so changing one makes files sealed
// earlier fail to open.
constexpr std::array<std::uint8_t, 5> kHeader{'H', 'L', 'S', 'S', 1};
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;

static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == std::tuple_size_v<SecureKey>);

}  // namespace

// sodium_init() returns 1 when the library is already running, so repeated calls count as success.
bool SecureCipher::init() { return sodium_init() >= 0; }

AtomicFile::Bytes SecureCipher::seal(const SecureKey& key, const AtomicFile::Bytes& plain) {
    // With a 24-byte nonce and a 16-byte tag, 100 bytes of plaintext need 5 + 24 + 100 + 16 = 145.
    AtomicFile::Bytes out(kHeader.size() + kNonceSize + plain.size() + kTagSize);
    std::copy(kHeader.begin(), kHeader.end(), out.begin());
    std::uint8_t* nonce = out.data() + kHeader.size();
    randombytes_buf(nonce, kNonceSize);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &written, plain.data(), plain.size(),
                                               kHeader.data(), kHeader.size(), nullptr, nonce, key.data());
    out.resize(kHeader.size() + kNonceSize + written);
    return out;
}

std::optional<AtomicFile::Bytes> SecureCipher::open(const SecureKey& key, const AtomicFile::Bytes& sealed) {
    // Without this check the unsigned subtractions below would wrap on a short file. The smallest
    // accepted size is 45 bytes, which holds an empty plaintext.
    if (sealed.size() < kHeader.size() + kNonceSize + kTagSize) return std::nullopt;
    if (!std::equal(kHeader.begin(), kHeader.end(), sealed.begin())) return std::nullopt;
    const std::uint8_t* nonce = sealed.data() + kHeader.size();
    const std::uint8_t* cipher = nonce + kNonceSize;
    const std::size_t cipherSize = sealed.size() - kHeader.size() - kNonceSize;
    AtomicFile::Bytes plain(cipherSize - kTagSize);
    unsigned long long read = 0;
    // A wrong key and a changed byte both fail the tag check here and cannot be told apart.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &read, nullptr, cipher, cipherSize,
                                                   kHeader.data(), kHeader.size(), nonce, key.data()) != 0)
        return std::nullopt;
    plain.resize(read);
    return plain;
}

void SecureCipher::wipe(AtomicFile::Bytes& bytes) {
    // The zeroing has to come before clear(), which sets the size to 0 but leaves the old bytes in
    // memory.
    if (!bytes.empty()) sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
}

void SecureCipher::wipe(void* data, std::size_t size) { sodium_memzero(data, size); }

}  // namespace hl
