/*
 * Keeps typed preferences in memory and mirrors them to an enciphered file that is rewritten whole
 * on each set. The constructor loads the key file and the store together, and the state of the
 * pair decides whether values are taken over, files are moved aside or the run stays in memory
 * only. Two flags carry that decision to save(): saving_ allows disk writes, and haveKey_ tells
 * whether key_ is usable or has to be created first. Getters read only the map, so they work in
 * each of these states.
 */
#include "platform/prefs/SecureStore.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/SecureCipher.h"
#include "platform/prefs/SecureKeyFile.h"

namespace hl {
namespace {

using nlohmann::json;

static_assert(std::tuple_size_v<SecureKey> == 32, "SecureStore keeps the key in a 32-byte array");

// MessagePack rather than JSON text inside the envelope: it carries any
// string bytes unchanged, where JSON text would reject invalid UTF-8.
AtomicFile::Bytes serialize(const std::map<std::string, PrefValue, std::less<>>& values) {
    // Starting from an object matters when there are no values: a default json is null, and
    // deserialize() would refuse that on the next load.
    json map = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // a lambda may not capture a structured binding (clang)
        std::visit([&map, &key](const auto& v) { map[key] = v; }, entry.second);
    }
    return json::to_msgpack(map);
}

// The unsigned test precedes the integer one because the library counts unsigned numbers as
// integers as well. 3000000000 is above 2147483647 and gives nothing, as do floats, nulls, arrays
// and nested maps.
std::optional<PrefValue> decodeValue(const json& value) {
    if (value.is_boolean()) return PrefValue(value.get<bool>());
    if (value.is_string()) return PrefValue(value.get<std::string>());
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return PrefValue(static_cast<int>(v));
    }
    return std::nullopt;
}

// Nothing unless the plaintext is a map whose every value has a known type.
std::optional<std::map<std::string, PrefValue, std::less<>>> deserialize(const AtomicFile::Bytes& plain) {
    // The flags ask for strict input, so bytes left over after the map are an error, and for a
    // discarded value instead of an exception.
    json map = json::from_msgpack(plain, true, false);
    if (map.is_discarded() || !map.is_object()) return std::nullopt;
    std::map<std::string, PrefValue, std::less<>> values;
    for (const auto& [key, value] : map.items()) {
        std::optional<PrefValue> decoded = decodeValue(value);
        // One unknown value refuses the whole map, so the caller gets all the entries or none.
        if (!decoded) return std::nullopt;
        values.emplace(key, std::move(*decoded));
    }
    return values;
}

std::string asideText(const std::optional<std::filesystem::path>& aside) {
    return aside ? "moved it to " + aside->string() : "could not move it aside";
}

}  // namespace

SecureStore::SecureStore(std::filesystem::path folder) : folder_(std::move(folder)) {
    // This comes before load() because opening the store needs the library. On failure both files
    // stay untouched and the sets change memory only.
    if (!SecureCipher::init()) {
        Log::error("the cipher library could not start; {} is not used this run", storePath().string());
        saving_ = false;
        lastError_ = "progress is not saved this run: the cipher library could not start";
        return;
    }
    load();
}

SecureStore::~SecureStore() {
    SecureCipher::wipe(key_.data(), key_.size());
}

void SecureStore::load() {
    const std::filesystem::path store = storePath();
    const std::filesystem::path keyFile = keyPath();
    // A write cut short leaves its temporary file; nothing reads it, and the
    // next write must make its own.
    AtomicFile::removeStaleTemporary(store);
    AtomicFile::removeStaleTemporary(keyFile);
    // Both files are read before anything is decided, since what happens to one depends on the
    // state of the other.
    AtomicFile::ReadResult sealed = AtomicFile::read(store);
    const bool storePresent = sealed.status != AtomicFile::ReadStatus::Missing;
    SecureKeyFile::Loaded key = SecureKeyFile::load(keyFile);

    // What cannot be read may be sound: keep it and keep this run in memory.
    auto keepUnread = [this](const std::filesystem::path& file, const std::string& problem) {
        saving_ = false;
        lastError_ = "progress is not saved this run: " + file.string() + " " + problem;
        Log::error("{} {}; it is left as it is, the game goes on from defaults and progress is not saved this run",
                   file.string(), problem);
    };
    // The two unreadable cases are settled before the branches below, because those move files. A
    // store that cannot be read next to a corrupt key therefore leaves both where they are.
    if (key.status == SecureKeyFile::Status::Unreadable) {
        keepUnread(keyFile, key.problem);
        return;
    }
    if (sealed.status == AtomicFile::ReadStatus::Failed) {
        keepUnread(store, "cannot be read (" + sealed.error + ")");
        return;
    }

    // haveKey_ stays false, so the first save draws a new key. Moving the old key file away first
    // keeps its bytes from being replaced by that write.
    if (key.status == SecureKeyFile::Status::Corrupt) {
        std::optional<std::filesystem::path> keyAside = AtomicFile::moveAside(keyFile);
        std::string storeNote;
        if (storePresent)
            storeNote = "; its store " + store.string() + " cannot be opened without it, " +
                        asideText(AtomicFile::moveAside(store));
        Log::warning("key file {} {}; {}{}; starting an empty store with a new key", keyFile.string(),
                     key.problem, asideText(keyAside), storeNote);
        return;
    }
    // Without a store this is a plain first run and needs no warning. With one, the store is moved
    // aside so that the first save, under a new key, does not replace it.
    if (key.status == SecureKeyFile::Status::Missing) {
        if (storePresent)
            Log::warning("{} cannot be opened: its key file {} is missing; {}; using defaults", store.string(),
                         keyFile.string(), asideText(AtomicFile::moveAside(store)));
        return;
    }
    key_ = key.key;
    SecureCipher::wipe(key.key.data(), key.key.size());
    // Set even when the store turns out to be absent or damaged, so the next save reuses this key
    // instead of drawing another.
    haveKey_ = true;
    if (!storePresent) return;

    std::string problem;
    if (std::optional<AtomicFile::Bytes> plain = SecureCipher::open(key_, sealed.bytes)) {
        auto values = deserialize(*plain);
        // The plaintext is wiped before the result is examined, so this covers both outcomes.
        SecureCipher::wipe(*plain);
        if (values) {
            values_ = std::move(*values);
            return;
        }
        problem = "holds data the game does not recognise";
    } else {
        problem = "is damaged or was altered";
    }
    // The move happens while the message is being built, so taking out this log call would also
    // take out the move. saving_ stays true, and the next set writes a new store.
    Log::warning("{} {}; {}; using defaults", store.string(), problem, asideText(AtomicFile::moveAside(store)));
}

// The pointer leads into the map itself, so a later set of the same key changes the value behind
// it.
const PrefValue* SecureStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// get_if gives null for another type, so asking for an int where a bool is stored returns the
// fallback; nothing is converted. The other getters work the same way.
int SecureStore::getInt(std::string_view key, int fallback) const {
    const PrefValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : fallback;
}

bool SecureStore::getBool(std::string_view key, bool fallback) const {
    const PrefValue* v = find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : fallback;
}

std::string SecureStore::getString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

bool SecureStore::setInt(std::string_view key, int value) { return set(key, PrefValue(value)); }
bool SecureStore::setBool(std::string_view key, bool value) { return set(key, PrefValue(value)); }
bool SecureStore::setString(std::string_view key, std::string_view value) {
    return set(key, PrefValue(std::string(value)));
}

// Takes the value into memory first and then saves everything, so a false result means not on
// disk, while getters already see the new value. Setting a key again may also change its type.
bool SecureStore::set(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    return save();
}

bool SecureStore::save() {
    auto notSaved = [this] {
        unsaved_ = true;
        return false;
    };
    if (!saving_) return notSaved();  // lastError_ already says why
    // The key is drawn only when something is first saved, and its file is written before the
    // store. If the run ends between the two writes, the next load finds a key without a store and
    // starts empty with that key.
    if (!haveKey_) {
        std::optional<SecureKey> fresh = SecureKeyFile::create(keyPath(), &lastError_);
        if (!fresh) {
            if (lastError_.empty()) lastError_ = "could not draw a key for " + storePath().string();
            return notSaved();  // create() already logged the reason
        }
        key_ = *fresh;
        SecureCipher::wipe(fresh->data(), fresh->size());
        haveKey_ = true;
    }
    AtomicFile::Bytes plain = serialize(values_);
    AtomicFile::Bytes sealed = SecureCipher::seal(key_, plain);
    // Wiped as soon as the sealed copy exists, ahead of the write, so a failed write leaves no
    // plaintext in this buffer either.
    SecureCipher::wipe(plain);
    // A failed write keeps saving_ and the key as they are, so the next set tries again with the
    // full map.
    if (!AtomicFile::write(storePath(), sealed, &lastError_)) return notSaved();
    lastError_.clear();
    return true;
}

// Copies into a map with the default ordering, giving the caller a snapshot that later sets do not
// change.
std::map<std::string, PrefValue> SecureStore::entries() const {
    return std::map<std::string, PrefValue>(values_.begin(), values_.end());
}

}  // namespace hl
