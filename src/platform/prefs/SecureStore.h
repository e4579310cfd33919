#pragma once
// The game's saved progress: string keys with int, bool or string values,
// enciphered and authenticated on disk so neither keys nor values can be read
// or edited outside the game. Every set is saved at once; a crash at any
// moment leaves the previous or the new state, never a broken file.
//
// A store file that fails to open (damaged, altered, or its key is lost) is
// renamed to "<name>.corrupt" with one warning, and play goes on from the
// defaults; the next set starts a fresh store.
//
// The game holds one store per folder and uses it from the main thread: two
// stores on one folder would each overwrite the other's saves.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/prefs/PrefValue.h"

namespace hl {

class SecureStore {
public:
    static constexpr const char* kStoreFile = "secure.store";
    static constexpr const char* kKeyFile = "secure.key";

    // Loads the store in folder (which must exist). A missing store is empty.
    explicit SecureStore(std::filesystem::path folder);
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    // A key that is absent or holds another type gives the default.
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, std::string_view fallback) const;

    // Stores the value (replacing one of any type) and saves the whole store.
    // False if saving failed; the value is still kept for this run.
    bool setInt(std::string_view key, int value);
    bool setBool(std::string_view key, bool value);
    bool setString(std::string_view key, std::string_view value);

    // Every key present, in key order, for the debug dump.
    std::map<std::string, PrefValue> entries() const;

    std::filesystem::path storePath() const { return folder_ / kStoreFile; }
    std::filesystem::path keyPath() const { return folder_ / kKeyFile; }

private:
    void load();
    bool set(std::string_view key, PrefValue value);
    bool save();
    const PrefValue* find(std::string_view key) const;

    std::filesystem::path folder_;
    std::map<std::string, PrefValue, std::less<>> values_;
    std::array<std::uint8_t, 32> key_{};
    bool haveKey_ = false;
};

}  // namespace hl
