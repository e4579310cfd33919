/*
 * Resolves the path of one font file that can draw Korean text. A configured path is returned as
 * soon as it proves to be a regular file; otherwise a fontconfig configuration is loaded, a fixed
 * list of patterns is tried from most to least wanted, and the first accepted match ends the
 * search. The configuration lives for one call, so each fallback search loads it again.
 */
#include "platform/render/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/Log.h"

namespace hl {
namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // of a non-ASCII family name can be when char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// fontconfig always answers with something; keep the answer only when the
// family really is the one asked for (or, with no family, it covers Hangul).
std::optional<std::string> match(FcConfig* config, const char* patternText, const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    std::optional<std::string> path;
    bool familyOk = family == nullptr;
    FcChar8* value = nullptr;
    // A font may carry several family names, for instance one per language, so the index runs
    // until fontconfig has no more.
    for (int i = 0; family && FcPatternGetString(found, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (lower(reinterpret_cast<const char*>(value)) == lower(family)) familyOk = true;
    FcCharSet* chars = nullptr;
    const bool hangul = FcPatternGetCharSet(found, FC_CHARSET, 0, &chars) == FcResultMatch &&
                        FcCharSetHasChar(chars, 0xAC00) && FcCharSetHasChar(chars, 0xD7A3);
    if (familyOk && hangul && FcPatternGetString(found, FC_FILE, 0, &value) == FcResultMatch) {
        // The string is copied here because value points into found, which is destroyed before the
        // path is returned.
        std::string file = reinterpret_cast<const char*>(value);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) path = file;
    }
    FcPatternDestroy(found);
    return path;
}

}  // namespace

std::optional<std::string> FontLocator::find(const std::string& overridePath) {
    if (!overridePath.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(overridePath, ec)) return overridePath;
        Log::warning("font {} does not exist; looking for a Korean font through fontconfig", overridePath);
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Log::error("no Korean font: fontconfig could not be initialised (install fonts-nanum or set a font path)");
        return std::nullopt;
    }
    struct Wish { const char* pattern; const char* family; };
    static const Wish wishes[] = {
        {"NanumSquareRound:weight=bold", "NanumSquareRound"},
        {"NanumSquareRound", "NanumSquareRound"},
        {"NanumGothic:weight=bold", "NanumGothic"},
        {"NanumGothic", "NanumGothic"},
        {"NanumBarunGothic", "NanumBarunGothic"},
        {":lang=ko", nullptr},
    };
    std::optional<std::string> path;
    for (const Wish& w : wishes)
        if ((path = match(config, w.pattern, w.family))) break;
    FcConfigDestroy(config);
    if (!path) Log::error("no Korean font found through fontconfig (install fonts-nanum or set a font path)");
    return path;
}

}  // namespace hl
