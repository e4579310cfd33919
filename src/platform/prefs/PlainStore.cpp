/*
 * Holds the int settings in a map that is filled once from the JSON file and written back whole
 * after each set. The constructor runs load(), which also decides through saving_ whether save()
 * may touch the disk in this run. Reads are answered from the map alone, so getInt() works the
 * same whether or not the file could be loaded or saved.
 */
#include "platform/prefs/PlainStore.h"

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/AtomicFile.h"

namespace hl {
namespace {

using nlohmann::json;

// The unsigned test has to come first, because the library also reports unsigned numbers as
// integers. 3000000000 is stored unsigned, exceeds 2147483647 and gives nothing; -5 takes the
// signed branch and fits. A value written as 2.0 is a float and is refused too.
std::optional<int> asInt(const json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

PlainStore::PlainStore(std::filesystem::path folder) : folder_(std::move(folder)) { load(); }

void PlainStore::load() {
    const std::filesystem::path file = path();
    AtomicFile::removeStaleTemporary(file);
    AtomicFile::ReadResult read = AtomicFile::read(file);
    // No file is the normal first run: the map stays empty, saving stays on and the first set
    // creates the file.
    if (read.status == AtomicFile::ReadStatus::Missing) return;
    if (read.status == AtomicFile::ReadStatus::Failed) {
        // Perhaps sound: keep it rather than replace it with defaults.
        saving_ = false;
        lastError_ = "settings are not saved this run: " + file.string() + " cannot be read (" + read.error + ")";
        Log::error("{} cannot be read ({}); it is left as it is and settings are not saved this run", file.string(),
                   read.error);
        return;
    }

    std::string problem;
    // The last argument turns exceptions off, so a syntax error or an empty file comes back as a
    // discarded value.
    json root = json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (root.is_discarded()) problem = "is not valid JSON";
    else if (!root.is_object()) problem = "is not a JSON object";
    if (!problem.empty()) {
        // saving_ stays true here, unlike after a failed read, so the next set writes a new file.
        std::optional<std::filesystem::path> aside = AtomicFile::moveAside(file);
        Log::warning("{} {}; {}; using defaults", file.string(), problem,
                     aside ? "moved it to " + aside->string() : std::string("could not move it aside"));
        return;
    }
    for (const auto& [key, value] : root.items()) {
        if (std::optional<int> v = asInt(value))
            values_.emplace(key, *v);
        else
            Log::warning("{}: field \"{}\" is not a whole number that fits an int; ignored", file.string(), key);
    }
}

int PlainStore::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool PlainStore::setInt(std::string_view key, int value) {
    // The map changes before the save is tried, so getInt() sees the new value even when this
    // returns false.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    return save();
}

bool PlainStore::save() {
    if (!saving_) return false;  // lastError_ says why
    json root = json::object();
    // The file is rebuilt from the map alone, so fields that load() skipped are not written back.
    for (const auto& [key, value] : values_) root[key] = value;
    // Replacing bad UTF-8 in a key keeps the file valid JSON instead of throwing.
    std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // On failure write() puts the reason in lastError_; a success has to clear what an earlier
    // failure left there.
    if (!AtomicFile::write(path(), AtomicFile::Bytes(text.begin(), text.end()), &lastError_)) return false;
    lastError_.clear();
    return true;
}

}  // namespace hl
