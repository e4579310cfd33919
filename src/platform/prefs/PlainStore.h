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
    // skipped; each gets one warning naming the file (and the field).
    explicit PlainStore(std::filesystem::path folder);

    int getInt(std::string_view key, int fallback) const;
    // False if saving failed; the value is still kept for this run.
    bool setInt(std::string_view key, int value);

    std::filesystem::path path() const { return folder_ / kFileName; }

private:
    void load();
    bool save() const;

    std::filesystem::path folder_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace hl
