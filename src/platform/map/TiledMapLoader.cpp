/*
 * Turns a requested map path into a map model plus a list of problems, and remembers finished
 * loads for the whole process. A load first asks the cache, which answers only while each file
 * behind the earlier result still has the same bytes. Otherwise a one-shot loader reads the map's
 * JSON and hands it to the parser, which calls back for the external tilesets and templates it
 * meets. Paths named in those files pass one check that they lie inside the assets root. Failures
 * are mostly added to a shared problem list while loading goes on, so a caller can get a partly
 * filled map.
 */
#include "platform/map/TiledMapLoader.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/map/detail/TiledJsonParser.h"

namespace hl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using detail::TiledParseContext;

// Maps read before, with the size and time of every file they were read from.
class LoadedMaps {
public:
    // Gives back a copy of the kept result, or nothing when the key is unknown or a file has
    // changed. The files are read and hashed again on each call, with the lock held.
    std::optional<TiledMapLoadResult> find(const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = maps_.find(key);
        if (it == maps_.end()) return std::nullopt;
        for (const auto& [file, stamp] : it->second.files)
            if (stampOf(file) != stamp) {
                // The loop is walking the list inside the entry erased here, so the function has
                // to return at once.
                maps_.erase(it);
                return std::nullopt;
            }
        return it->second.result;
    }
    // Replaces an earlier entry with the same key. The files are hashed before the lock is taken,
    // so other threads do not wait for that reading.
    void keep(const std::string& key, const TiledMapLoadResult& result, const std::vector<fs::path>& files) {
        Entry e{result, {}};
        for (const fs::path& f : files) e.files.emplace_back(f, stampOf(f));
        std::lock_guard<std::mutex> lock(mutex_);
        maps_[key] = std::move(e);
    }

private:
    // A file's length and a hash of its bytes (reading is cheap; parsing is what a
    // reload saves); a missing file has length -1.
    using Stamp = std::pair<std::uintmax_t, std::uint64_t>;
    static Stamp stampOf(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return {static_cast<std::uintmax_t>(-1), 0};
        std::uint64_t h = 0xcbf29ce484222325ull;
        std::uintmax_t size = 0;
        char buffer[16384];
        // The last read usually comes up short and fails, yet gcount still tells how many bytes
        // arrived. Testing both keeps that tail in the hash: a 20000-byte file gives 16384 bytes,
        // then 3616, then none.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            const std::streamsize n = in.gcount();
            // The cast keeps bytes of 0x80 and above from being sign-extended, which would make
            // the hash depend on whether char is signed.
            for (std::streamsize i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(buffer[i])) * 0x100000001b3ull;
            size += static_cast<std::uintmax_t>(n);
        }
        return {size, h};
    }
    struct Entry {
        TiledMapLoadResult result;
        std::vector<std::pair<fs::path, Stamp>> files;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> maps_;
};

// One cache serves all loaders in the process, which is why its keys contain the assets root as
// well as the map path.
LoadedMaps& loadedMaps() {
    static LoadedMaps maps;
    return maps;
}

// The working state of a single load: the files touched, the templates met and the caller's
// problem list. The list is held by reference and must outlive this object.
class MapLoad {
public:
    MapLoad(const fs::path& root, std::vector<MapProblem>& problems) : root_(root), problems_(problems) {}

    // Every file this load read or tried to read.
    const std::vector<fs::path>& filesRead() const { return read_; }

    TiledMap run(const std::string& requested) {
        // Links and ".." are resolved before the check below, so the place the path really leads
        // to is what gets judged.
        fs::path mapPath = canonical(fs::path(requested).is_absolute() ? fs::path(requested) : root_ / requested);
        if (!inside(mapPath)) {
            problems_.push_back({requested, "", "the map is outside the assets folder"});
            return {};
        }
        TiledParseContext ctx = contextFor(mapPath);
        auto doc = readJson(mapPath, ctx, "");
        if (!doc) return {};

        detail::TiledJsonParser parser(ctx, true);
        // This callback and the one for tilesets capture locals of this function by reference, so
        // they may be called only while it runs.
        ctx.templateObject = [&](const std::string& source, const std::string& where,
                                 const std::vector<TiledTileset>& tilesets) {
            return templateFor(source, where, tilesets, mapPath, ctx);
        };
        TiledMap map = parser.map(*doc, [&](const std::string& source, const std::string& where) {
            return tileset(source, where, mapPath, ctx);
        });
        map.path = mapPath.string();
        // A template that failed keeps its entry without an object, and is left out of the map
        // here.
        for (const auto& t : templates_)
            if (t.object) map.templates.push_back(t.model);
        // References are checked once the map is complete, because an object may refer to one that
        // comes later in the file.
        for (const auto& ref : ctx.objectRefs)
            if (!map.findObject(static_cast<int>(ref.id)))
                ctx.problem(ref.path, fmt::format("object {} does not exist in this map", ref.id));
        return map;
    }

private:
    struct TemplateEntry {
        std::string source;
        std::optional<json> object;  // empty when it could not be read
        TiledTemplate model;
    };

    // Works for paths that do not exist yet: the existing part is resolved on disk, the rest by
    // its text. If the disk lookup fails, the whole path is tidied by text alone.
    fs::path canonical(const fs::path& p) const {
        std::error_code ec;
        fs::path c = fs::weakly_canonical(p, ec);
        return ec ? p.lexically_normal() : c;
    }

    bool inside(const fs::path& p) const {
        // With root /a, the path /a/b/c gives "b/c" and is inside, /x gives "../x" and is outside,
        // and the root itself gives "." and is refused. An empty result means no relative path
        // exists, as between two drives.
        fs::path rel = p.lexically_relative(root_);
        return !rel.empty() && *rel.begin() != ".." && rel != ".";
    }

    // The name used in problem messages: relative to the root with forward slashes, or the full
    // path when there is no relative one.
    std::string label(const fs::path& p) const {
        fs::path rel = p.lexically_relative(root_);
        return rel.empty() ? p.generic_string() : rel.generic_string();
    }

    // Each file gets its own context, so paths written in it resolve against its own folder and
    // problems carry its own label. The stored callback uses this object and must not outlive it.
    TiledParseContext contextFor(const fs::path& file) {
        TiledParseContext ctx;
        ctx.file = label(file);
        ctx.problems = &problems_;
        fs::path dir = file.parent_path();
        ctx.resolve = [this, dir, file = ctx.file](const std::string& source, const std::string& where,
                                                   bool mustExist) {
            return resolve(dir, source, where, mustExist, file);
        };
        return ctx;
    }

    std::string resolve(const fs::path& dir, const std::string& source, const std::string& where, bool mustExist,
                        const std::string& fileLabel) {
        // An absolute source replaces the folder when joined, so it too has to pass the check that
        // follows.
        fs::path p = canonical(dir / fs::path(source));
        if (!inside(p)) {
            problems_.push_back({fileLabel, where, fmt::format("path \"{}\" leaves the assets folder", source)});
            // An empty string means failure, and the problem has already been reported; callers
            // just stop.
            return {};
        }
        std::error_code ec;
        if (mustExist && !fs::is_regular_file(p, ec)) {
            problems_.push_back({fileLabel, where, fmt::format("file \"{}\" not found", source)});
            return {};
        }
        return p.string();
    }

    // A file the map refers to: a missing one is reported where it is named,
    // a broken one in itself.
    std::optional<json> readJson(const fs::path& file, const TiledParseContext& referrer, const std::string& where) {
        // Recorded before anything can fail, so a missing file is stamped too. When it appears
        // later, its stamp differs and the cached result is dropped.
        read_.push_back(file);
        // Parsed, every number of a tile layer costs the parser some sixteen bytes:
        // a file past the largest map is refused before it is read.
        std::error_code sizeError;
        // A file whose size cannot be found goes on to the open below, which reports it if it
        // cannot be read. A file of exactly the limit is accepted.
        if (auto bytes = fs::file_size(file, sizeError); !sizeError && bytes > TiledMapLoader::kMaxFileBytes) {
            problems_.push_back({label(file), "", fmt::format("the file is {} MB; a map file may be at most {} MB",
                                                              bytes >> 20, TiledMapLoader::kMaxFileBytes >> 20)});
            return std::nullopt;
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            // An empty place means the map itself, which no other file names, so the problem is
            // put on the file.
            if (where.empty())
                problems_.push_back({label(file), "", "cannot read the file"});
            else
                referrer.problem(where, fmt::format("cannot read \"{}\"", label(file)));
            return std::nullopt;
        }
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        // Nesting is checked on the raw text, before the JSON library builds a tree from it.
        if (auto deep = checkJsonNesting(body)) {
            problems_.push_back({label(file), deep->path, deep->message});
            return std::nullopt;
        }
        json doc;
        try {
            doc = json::parse(body);
        } catch (const json::parse_error& e) {
            std::string what = e.what();
            if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
                what = what.substr(cut + 2);
            problems_.push_back({label(file), "", "invalid JSON: " + what});
            return std::nullopt;
        }
        // Text such as "[]" or "5" is valid JSON, but the code that follows looks up members by
        // name and needs an object.
        if (!doc.is_object()) {
            problems_.push_back({label(file), "", fmt::format("expected a JSON object, found {}",
                                                              detail::jsonTypeName(doc))});
            return std::nullopt;
        }
        return doc;
    }

    std::optional<TiledTileset> tileset(const std::string& source, const std::string& where, const fs::path& mapPath,
                                        const TiledParseContext& mapCtx) {
        // Existence is not asked for here, since readJson reports a missing file itself and it
        // would otherwise be reported twice.
        std::string resolved = resolve(mapPath.parent_path(), source, where, false, mapCtx.file);
        if (resolved.empty()) return std::nullopt;
        TiledParseContext ctx = contextFor(resolved);
        // The map's context goes in as the referrer, so a missing tileset is reported where the
        // map names it; problems within the tileset use its own context.
        auto doc = readJson(resolved, mapCtx, where);
        if (!doc) return std::nullopt;
        TiledTileset ts = detail::TiledJsonParser(ctx, false).tileset(*doc, "");
        // renumberGid compares this path to find the map's tileset that a template means.
        ts.resolvedPath = resolved;
        return ts;
    }

    // Reads each template once per source text and answers later uses from the stored entry. The
    // returned pointers lead into that entry and last as long as this load; a null first pointer
    // means the template could not be used.
    TiledParseContext::TemplateRef templateFor(const std::string& source, const std::string& where,
                                               const std::vector<TiledTileset>& tilesets, const fs::path& mapPath,
                                               const TiledParseContext& mapCtx) {
        for (const auto& t : templates_)
            if (t.source == source) return {t.object ? &*t.object : nullptr, &t.model.object};
        // Added before the file is read, so a template that fails is remembered and its problem is
        // not reported again for each object using it.
        TemplateEntry& entry = templates_.emplace_back();
        entry.source = source;
        entry.model.source = source;

        std::string resolved = resolve(mapPath.parent_path(), source, where, false, mapCtx.file);
        if (resolved.empty()) return {};
        auto doc = readJson(resolved, mapCtx, where);
        if (!doc) return {};
        TiledParseContext ctx = contextFor(resolved);
        // A missing type is accepted, and a wrong one is reported without stopping the load.
        if (doc->contains("type") && (*doc)["type"] != "template") ctx.problem("type", "expected \"template\"");
        if (!doc->contains("object") || !(*doc)["object"].is_object()) {
            ctx.problem("object", "missing");
            return {};
        }
        json object = (*doc)["object"];
        // The id has to be in the map's numbering before parsing, because the object is parsed
        // against the map's tilesets.
        if (object.contains("gid") && !renumberGid(object, *doc, tilesets, resolved, ctx, where, mapCtx)) return {};
        entry.model.resolvedPath = resolved;
        entry.model.object = detail::TiledJsonParser(ctx, false).object(object, "object", &tilesets, false);
        entry.object = std::move(object);
        return {&*entry.object, &entry.model.object};
    }

    // A template names its own tileset and numbers its tile from that
    // tileset's firstgid there; the map may number the same tileset differently.
    bool renumberGid(json& object, const json& doc, const std::vector<TiledTileset>& tilesets,
                     const fs::path& templatePath, const TiledParseContext& ctx, const std::string& where,
                     const TiledParseContext& mapCtx) {
        const json& gid = object["gid"];
        const json* ts = doc.contains("tileset") ? &doc["tileset"] : nullptr;
        // Types are tested before the values are fetched, as the JSON library throws when asked
        // for the wrong type.
        if (!ts || !ts->is_object() || !(*ts).contains("source") || !(*ts)["source"].is_string() ||
            !(*ts).contains("firstgid") || !(*ts)["firstgid"].is_number_integer()) {
            ctx.problem("tileset", "a tile template needs {\"firstgid\", \"source\"} of its tileset");
            return false;
        }
        // Both numbers are range-checked: the renumbered id must be a tile id again, flags aside.
        const std::int64_t templateFirst = (*ts)["firstgid"].get<std::int64_t>();
        if (templateFirst < 1 || templateFirst > static_cast<std::int64_t>(~TileGid::kFlagMask)) {
            ctx.problem("tileset.firstgid", fmt::format("{} is not a first tile id (1 to {})", templateFirst,
                                                        ~TileGid::kFlagMask));
            return false;
        }
        // An unsigned value too large for 64 signed bits turns negative when fetched, so the test
        // below zero refuses it as well.
        if ((!gid.is_number_unsigned() && !gid.is_number_integer()) || gid.get<std::int64_t>() < 0 ||
            gid.get<std::int64_t>() > 0xFFFFFFFFll) {
            ctx.problem("object.gid", "expected a tile id (an unsigned 32-bit integer)");
            return false;
        }
        std::string tsSource = (*ts)["source"].get<std::string>();
        std::string resolved = resolve(templatePath.parent_path(), tsSource, "tileset.source", false, ctx.file);
        if (resolved.empty()) return false;
        for (const auto& mapTs : tilesets) {
            // Both paths went through the same resolving, so different spellings of one file
            // compare equal.
            if (mapTs.resolvedPath != resolved) continue;
            TileGid raw{static_cast<std::uint32_t>(gid.get<std::int64_t>())};
            // If the template starts its tileset at 1 and uses tile 5, the local id is 4; a map
            // that starts the same tileset at 101 gets 105. The 64-bit sums cannot overflow, and
            // an id below the template's first gives a negative local id.
            std::int64_t local = static_cast<std::int64_t>(raw.id()) - templateFirst;
            std::int64_t renumbered = local + mapTs.firstGid;
            if (local < 0 || renumbered > static_cast<std::int64_t>(~TileGid::kFlagMask)) {
                ctx.problem("object.gid", fmt::format("tile id {} is not in the template's tileset (it starts at {})",
                                                      raw.id(), templateFirst));
                return false;
            }
            // The flip flags are taken out before the write below, which overwrites the value they
            // come from.
            std::uint32_t flags = raw.raw & TileGid::kFlagMask;
            object["gid"] = flags | static_cast<std::uint32_t>(renumbered);
            return true;
        }
        mapCtx.problem(where, fmt::format("the template's tileset \"{}\" is not one of the map's tilesets", tsSource));
        return false;
    }

    fs::path root_;
    std::vector<MapProblem>& problems_;
    std::vector<fs::path> read_;
    std::deque<TemplateEntry> templates_;  // in first-use order; stable addresses
};

}  // namespace

TiledMapLoader::TiledMapLoader(std::string assetsRoot, bool logProblems)
    : root_(std::move(assetsRoot)), logProblems_(logProblems) {}

// Answers from the cache when it can, otherwise runs a fresh load and keeps its result, problems
// included. Problems are logged in both cases, so a repeated load repeats its warnings.
TiledMapLoadResult TiledMapLoader::load(const std::string& path) const {
    TiledMapLoadResult result;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::absolute(root_.empty() ? fs::path(".") : fs::path(root_)), ec);
    if (ec) root = fs::absolute(root_).lexically_normal();
    // A file system root such as "/" also has an empty filename, but it is its own parent and
    // stays as it is.
    if (!root.empty() && root.filename().empty()) root = root.parent_path();  // drop a trailing separator
    // A stage reloaded after a death reads the same map again: its files unchanged, the map read last time is the same.
    const std::string key = root.string() + '\n' + path;
    if (std::optional<TiledMapLoadResult> known = loadedMaps().find(key)) {
        if (logProblems_) logMapProblems(known->problems);
        // The cache handed out a copy, so moving from it leaves the kept entry untouched.
        return std::move(*known);
    }
    MapLoad load(root, result.problems);
    bool whole = true;
    try {
        result.map = load.run(path);
    } catch (const std::exception& e) {
        // Every member is type-checked before use; this only keeps a case we
        // missed from taking the game down.
        result.problems.push_back({path, "", std::string("unreadable map data: ") + e.what()});
        // A load cut short by an exception is not kept, so the next call tries again. The map
        // stays at its defaults because the assignment never took place.
        whole = false;
    }
    if (whole) loadedMaps().keep(key, result, load.filesRead());
    if (logProblems_) logMapProblems(result.problems);
    return result;
}

}  // namespace hl
