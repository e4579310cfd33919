#pragma once
// The game's saved progress: string keys with int, bool or string values,
// enciphered and authenticated on disk so neither keys nor values can be read
// or edited outside the game. Every set is saved at once; a crash at any
// moment leaves the previous or the new state, never a broken file.
//
// A store file that was read and fails to open (damaged, altered, or its key
// is lost) is renamed to "<name>.corrupt" with one warning (earlier damaged
// copies move down to "<name>.corrupt.1" and on), and play goes on from the
// defaults; the next set starts a fresh store.
//
// A store or key that cannot be read at all (permissions, a disk error) may
// still be sound: it is left exactly as it is, play goes on from the defaults
// in memory and nothing is saved this run, so the good save is not replaced.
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

    // False when this run keeps progress in memory only, because the store or
    // its key could not be read.
    bool saving() const { return saving_; }
    // True from the first set in this run that was not saved (a failed
    // write, or saving is off); the game tells the player once.
    bool unsavedProgress() const { return unsaved_; }
    // Why the last set was not saved, or why saving is off; empty otherwise.
    const std::string& lastError() const { return lastError_; }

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
    bool saving_ = true;
    bool unsaved_ = false;
    std::string lastError_;
};

}  // namespace hl
