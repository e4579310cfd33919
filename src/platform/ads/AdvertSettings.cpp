/*
 * Turns the adverts JSON file into an AdvertSettings whose fields start at their declared
 * defaults. load() checks that the file exists, parses it whole and hands the root object to a
 * Reader, which writes over a default only when the value has the right type and range. A bad
 * value costs a warning and leaves the other fields to be read as usual.
 */
#include "platform/ads/AdvertSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

// Holds references to load()'s own path and document, so a Reader must not outlive that call.
struct Reader {
    const std::string& path;
    const nlohmann::json& root;

    // An explicit null counts as absent: both give a null pointer here, and the callers then keep
    // the default without a warning.
    const nlohmann::json* field(const nlohmann::json& parent, const char* name) const {
        auto it = parent.find(name);
        return it == parent.end() || it->is_null() ? nullptr : &*it;
    }
    void text(const nlohmann::json& parent, const std::string& where, const char* name, std::string& out) const {
        const nlohmann::json* v = field(parent, name);
        if (!v) return;
        if (v->is_string()) out = v->get<std::string>();
        else Log::warning("{}: field '{}{}': expected a text; left empty", path, where, name);
    }
    void units(const char* name, AdvertUnitIds& out) const {
        const nlohmann::json* v = field(root, name);
        if (!v) return;
        if (!v->is_object()) {
            Log::warning("{}: field '{}': expected {{\"release\": ..., \"test\": ...}}; no unit identifiers", path, name);
            return;
        }
        // The dot joins the parts of the name in a warning, as in "rewarded.test".
        const std::string where = std::string(name) + ".";
        text(*v, where, "release", out.release);
        text(*v, where, "test", out.test);
    }
    void count(const char* name, int& out) const {
        const nlohmann::json* v = field(root, name);
        if (!v) return;
        // The range is tested as long long before narrowing to int, so a huge number cannot wrap
        // into a plausible one. 100000 is accepted and 100001 keeps the default, as does 30.0,
        // which JSON parses as a float.
        if (v->is_number_integer() && v->get<long long>() >= 0 && v->get<long long>() <= 100000) out = v->get<int>();
        else Log::warning("{}: field '{}': expected a whole number of frames, 0 or more; using {}", path, name, out);
    }
    void seconds(const char* name, float& out) const {
        const nlohmann::json* v = field(root, name);
        if (!v) return;
        // Whole numbers pass as well, so 3 is read as 3.0f.
        if (v->is_number() && v->get<double>() >= 0.0 && v->get<double>() <= 3600.0) out = v->get<float>();
        else Log::warning("{}: field '{}': expected seconds, 0 or more; using {}", path, name, out);
    }
    void flag(const char* name, bool& out) const {
        const nlohmann::json* v = field(root, name);
        if (!v) return;
        if (v->is_boolean()) out = v->get<bool>();
        else Log::warning("{}: field '{}': expected true or false; using {}", path, name, out);
    }
};

}  // namespace

AdvertSettings AdvertSettings::load(const std::string& path) {
    AdvertSettings s;
    std::error_code ec;
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined is handled like a missing file.
    if (!std::filesystem::exists(path, ec)) {
        Log::warning("{}: missing; adverts have no unit identifiers (house adverts only)", path);
        return s;
    }
    std::ifstream in(path);
    nlohmann::json root = parseJsonBounded(std::string(std::istreambuf_iterator<char>(in), {}));
    if (root.is_discarded() || !root.is_object()) {
        Log::warning("{}: not a JSON object; advert defaults used", path);
        return s;
    }
    Reader r{path, root};
    r.units("interstitial", s.interstitial);
    r.units("rewarded", s.rewarded);
    r.count("loadFrames", s.loadFrames);
    r.seconds("interstitialCloseSeconds", s.interstitialCloseSeconds);
    r.seconds("rewardSeconds", s.rewardSeconds);
    r.flag("failLoads", s.failLoads);
    r.flag("failShows", s.failShows);
    return s;
}

}  // namespace hl
