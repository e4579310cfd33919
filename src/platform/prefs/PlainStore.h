#pragma once
// Small int settings kept in plain JSON in the data folder, for values that
// need no protection (the mute switch). Saved at once on every set, with the
// same crash-safe replacement as the secure store.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace hl {

class PlainStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads folder/prefs.json (folder must exist). A file that is not a JSON
    // object is moved to "prefs.json.corrupt"; a field that is not an int is
    // skipped; each gets one warning naming the file (and the field). A file
    // that cannot be read is left as it is and nothing is saved this run.
    explicit PlainStore(std::filesystem::path folder);

    int getInt(std::string_view key, int fallback) const;
    // False if saving failed; the value is still kept for this run.
    bool setInt(std::string_view key, int value);
    // Why the last set was not saved; empty after a saved one.
    const std::string& lastError() const { return lastError_; }

    std::filesystem::path path() const { return folder_ / kFileName; }

private:
    void load();
    bool save();

    std::filesystem::path folder_;
    std::map<std::string, int, std::less<>> values_;
    bool saving_ = true;
    std::string lastError_;
};

}  // namespace hl
