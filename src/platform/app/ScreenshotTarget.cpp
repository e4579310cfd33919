/*
 * Decides whether a requested screenshot path may be written. The request passes in turn a check
 * on its extension, a check on its folder and a check on what already lies at the path; the first
 * that fails fills the error and leaves the path empty. Folders are compared in resolved form,
 * while the last check looks at the path as it was asked for, because resolving would hide a link.
 */
#include "platform/app/ScreenshotTarget.h"

#include <array>
#include <fstream>

namespace hl {
namespace {

namespace fs = std::filesystem;

// Resolves links and ".." in the part of the path that exists and tidies the rest by text, so a
// picture not yet written can be compared too. If that fails, only the text is tidied.
fs::path canonicalOf(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p).lexically_normal() : c;
}

// Works on text alone, so both paths must come from canonicalOf. With dir "/data",
// "/data/shots/a.png" gives "shots/a.png" and passes, "/other/a.png" gives "../other/a.png" and
// fails, and "/data" itself gives "." and fails.
bool inside(const fs::path& p, const fs::path& dir) {
    fs::path rel = p.lexically_relative(dir);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// Compares just the eight signature bytes; a shorter or unreadable file counts as no PNG.
bool startsAsPng(const fs::path& p) {
    constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    std::ifstream in(p, std::ios::binary);
    std::array<char, 8> head{};
    return in.read(head.data(), head.size()) && head == kSignature;
}

}  // namespace

bool mayReplaceWithScreenshot(const fs::path& path, std::string& error) {
    std::error_code ec;
    // symlink_status looks at the link itself, where status would report the file it points to.
    fs::file_status st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return true;
    if (st.type() == fs::file_type::symlink) {
        error = "screenshot " + path.string() + ": is a link; screenshots replace only their own pictures";
        return false;
    }
    if (st.type() != fs::file_type::regular || !startsAsPng(path)) {
        error = "screenshot " + path.string() + ": exists and is not a PNG picture; it is left alone";
        return false;
    }
    return true;
}

ScreenshotTarget screenshotTarget(const std::string& requested, const fs::path& dataDir,
                                  const std::vector<fs::path>& extraDirs) {
    ScreenshotTarget t;
    fs::path p(requested);
    // The comparison is case-sensitive, so "a.PNG" is refused, and so is a bare ".png", which has
    // no extension to the filesystem library.
    if (requested.empty() || p.extension() != ".png") {
        t.error = "path: expected a file name ending in .png";
        return t;
    }
    if (p.is_relative()) p = dataDir / p;
    const fs::path resolved = canonicalOf(p);
    bool allowed = inside(resolved, canonicalOf(dataDir));
    // An empty entry means no folder was given and is skipped before it is made absolute.
    for (const auto& dir : extraDirs)
        if (!dir.empty() && inside(resolved, canonicalOf(dir))) allowed = true;
    if (!allowed) {
        t.error = "path: screenshots are written only below the data folder or the --screenshot-dir folder";
        return t;
    }
    // Takes p, not resolved: in resolved a link would already have been followed and could not be
    // refused.
    if (!mayReplaceWithScreenshot(p, t.error)) return t;
    t.path = p.lexically_normal().string();
    return t;
}

}  // namespace hl
