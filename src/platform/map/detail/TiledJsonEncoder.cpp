/*
 * Turns the map model into a JSON tree and then into text. map() starts at the top and sends
 * tilesets through tilesetBody() and layers through layer(), which calls itself for groups and
 * object() for map objects. Maps, layers, tilesets, tiles and objects each end with addExtras(),
 * which puts back the members the parser did not know. No state is kept between calls; the
 * TiledMap pointer handed down serves to look up templates. formatTiledJson() prints the finished
 * tree, and since the json type sorts object keys, the order of assignments here does not show in
 * the output.
 */
#include "platform/map/detail/TiledJsonEncoder.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/map/detail/Base64.h"

namespace hl::detail {
namespace {

using nlohmann::json;

// Extra members are stored as JSON text, as JsonFields::extras() dumps them. Parsing with
// exceptions off gives a discarded value for bad text, and that member is then left out instead of
// the save failing. An extra whose key is already in out replaces that member.
void addExtras(json& out, const TiledExtraFields& extra) {
    for (const auto& e : extra) {
        json v = json::parse(e.json, nullptr, false);
        if (!v.is_discarded()) out[e.key] = std::move(v);
    }
}

// Below 9.0e15, just under 2^53, a whole double fits the integer type exactly, so 16.0 is written
// as 16 while 16.5 stays as it is. The limit also keeps the cast in range.
json wholeOrDouble(double v) {
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
    return v;
}

// The key parameter names only the source member; the other names are fixed. Zero and empty are
// what the parser returns for absent members, so leaving them out loses nothing.
void addImage(json& out, const TiledImage& img, const char* key) {
    out[key] = img.source;
    if (img.width != 0) out["imagewidth"] = img.width;
    if (img.height != 0) out["imageheight"] = img.height;
    if (!img.transparentColor.empty()) out["transparentcolor"] = img.transparentColor;
}

// Decides what format() keeps on one line: [1, 2, 3] and {"x": 1, "y": 2} qualify, but not an
// array that holds an object or array, nor an object with members other than exactly x and y.
bool isInline(const json& v) {
    if (v.is_array()) {
        for (const auto& e : v)
            if (e.is_structured()) return false;
        return true;
    }
    if (v.is_object()) return v.size() == 2 && v.contains("x") && v.contains("y") && !v["x"].is_structured() &&
                              !v["y"].is_structured();
    return true;
}

// Depth counts the enclosing containers, one space each: the map's members are indented by one
// space, a layer inside "layers" by two and that layer's members by three. A closing bracket goes
// back to the depth of its own value.
void format(const json& v, int depth, std::string& out) {
    if (v.is_structured() && isInline(v)) {
        if (v.empty()) {
            out += v.is_array() ? "[]" : "{}";
            return;
        }
        bool array = v.is_array();
        out += array ? "[" : "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            if (!array) {
                out += json(it.key()).dump();
                out += ": ";
            }
            out += it.value().dump();
        }
        out += array ? "]" : "}";
        return;
    }
    if (!v.is_structured()) {
        out += v.dump();
        return;
    }
    const std::string pad(static_cast<std::size_t>(depth + 1), ' ');
    bool array = v.is_array();
    out += array ? "[\n" : "{\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += pad;
        if (!array) {
            out += json(it.key()).dump();
            out += ": ";
        }
        format(it.value(), depth + 1, out);
    }
    // Appended piece by piece: GCC 12 at -O3 misreads a chained + as an overlapping copy.
    out += '\n';
    out.append(static_cast<std::size_t>(depth), ' ');
    out += array ? ']' : '}';
}

}  // namespace

std::string formatTiledJson(const json& value) {
    std::string out;
    format(value, 0, out);
    out += "\n";
    return out;
}

json jsonNumber(double value) { return wholeOrDouble(value); }

// Widening 0.1f straight to double would print 0.10000000149011612. fmt gives the shortest text
// for the float, "0.1", and reading that as a double yields a value that prints as 0.1 again.
json jsonNumber(float value) {
    std::string text = fmt::format("{}", value);
    double d = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return wholeOrDouble(d);
}

json TiledJsonEncoder::properties(const TiledProperties& props) {
    json out = json::array();
    for (const auto& p : props.items) {
        json e;
        e["name"] = p.name;
        e["type"] = toString(p.type);
        switch (p.type) {
            case TiledPropertyType::String:
            case TiledPropertyType::File:
            case TiledPropertyType::Color: e["value"] = p.text; break;
            case TiledPropertyType::Int:
            case TiledPropertyType::Object: e["value"] = p.intValue; break;
            case TiledPropertyType::Float: e["value"] = jsonNumber(p.floatValue); break;
            case TiledPropertyType::Bool: e["value"] = p.boolValue; break;
            case TiledPropertyType::Class: {
                // Class values are held as JSON text. Empty or unparsable text becomes an empty
                // object, since the parser accepts nothing but an object here.
                json v = json::parse(p.text.empty() ? std::string("{}") : p.text, nullptr, false);
                e["value"] = v.is_discarded() ? json::object() : v;
                break;
            }
        }
        if (!p.propertyType.empty()) e["propertytype"] = p.propertyType;
        out.push_back(std::move(e));
    }
    return out;
}

// Ignores the object's template, so that object() can build both sides of its comparison with this
// one method. An id of 0 counts as no id.
json TiledJsonEncoder::fullObject(const TiledObject& o) {
    json out;
    if (o.id != 0) out["id"] = o.id;
    out["name"] = o.name;
    out[o.typeIsClassKey ? "class" : "type"] = o.type;
    out["x"] = jsonNumber(o.x);
    out["y"] = jsonNumber(o.y);
    out["width"] = jsonNumber(o.width);
    out["height"] = jsonNumber(o.height);
    out["rotation"] = jsonNumber(o.rotation);
    out["visible"] = o.visible;
    switch (o.shape) {
        case TiledObjectShape::Point: out["point"] = true; break;
        case TiledObjectShape::Ellipse: out["ellipse"] = true; break;
        case TiledObjectShape::Polygon:
        case TiledObjectShape::Polyline: {
            json pts = json::array();
            for (const auto& p : o.points) pts.push_back({{"x", jsonNumber(p.x)}, {"y", jsonNumber(p.y)}});
            out[o.shape == TiledObjectShape::Polygon ? "polygon" : "polyline"] = std::move(pts);
            break;
        }
        // The raw value is written, flip flags included, as the parser took it in.
        case TiledObjectShape::Tile: out["gid"] = o.gid.raw; break;
        // A rectangle has no marker member, and a text object's "text" comes back through
        // addExtras() below.
        case TiledObjectShape::Rectangle:
        case TiledObjectShape::Text: break;
    }
    if (!o.properties.empty()) out["properties"] = properties(o.properties);
    addExtras(out, o.extra);
    return out;
}

json TiledJsonEncoder::object(const TiledObject& o, const TiledMap* map) {
    json full = fullObject(o);
    const TiledTemplate* templ = map && !o.templateSource.empty() ? map->findTemplate(o.templateSource) : nullptr;
    // Without a map, or when the map does not have the template, there is nothing to compare with,
    // so all members are written along with the reference.
    if (!templ) {
        if (!o.templateSource.empty()) full["template"] = o.templateSource;
        return full;
    }
    // If template and instance both have width 16, and the instance has rotation 90 against the
    // template's 0, the result holds id, template, x, y and rotation but no width. applyTemplate()
    // fills in the rest on load.
    json base = fullObject(templ->object);
    json out;
    out["id"] = o.id;
    out["template"] = o.templateSource;
    out["x"] = full["x"];
    out["y"] = full["y"];
    for (auto it = full.begin(); it != full.end(); ++it) {
        const std::string& key = it.key();
        if (key == "id" || key == "x" || key == "y") continue;
        if (key == "properties") {
            // Property entries are compared whole, so a changed value writes the full entry again.
            // applyTemplate() swaps entries by name and needs them complete.
            json overridden = json::array();
            for (const auto& p : it.value()) {
                bool same = false;
                if (base.contains("properties"))
                    for (const auto& b : base["properties"])
                        if (b == p) same = true;
                if (!same) overridden.push_back(p);
            }
            if (!overridden.empty()) out["properties"] = std::move(overridden);
            continue;
        }
        if (!base.contains(key) || base[key] != it.value()) out[key] = it.value();
    }
    return out;
}

// Optional members are written only when they differ from the default that
// TiledJsonParser::layer() assumes, such as 0 for offsets and 1 for parallax, so a default has to
// be changed on both sides together.
json TiledJsonEncoder::layer(const TiledLayer& l, const TiledMap* map) {
    json out;
    out["id"] = l.id;
    out["name"] = l.name;
    out["opacity"] = jsonNumber(l.opacity);
    out["visible"] = l.visible;
    out["x"] = 0;
    out["y"] = 0;
    if (!l.className.empty()) out["class"] = l.className;
    if (l.locked) out["locked"] = true;
    if (l.offsetX != 0.0f) out["offsetx"] = jsonNumber(l.offsetX);
    if (l.offsetY != 0.0f) out["offsety"] = jsonNumber(l.offsetY);
    if (l.parallaxX != 1.0f) out["parallaxx"] = jsonNumber(l.parallaxX);
    if (l.parallaxY != 1.0f) out["parallaxy"] = jsonNumber(l.parallaxY);
    if (!l.tintColor.empty()) out["tintcolor"] = l.tintColor;
    if (!l.properties.empty()) out["properties"] = properties(l.properties);
    switch (l.kind) {
        case TiledLayerKind::Tiles:
            out["type"] = "tilelayer";
            out["width"] = l.width;
            out["height"] = l.height;
            if (l.encoding == TiledTileEncoding::Base64) {
                std::vector<std::uint8_t> bytes;
                bytes.reserve(l.data.size() * 4);
                // Each gid becomes four bytes, lowest first, on any host: 0x80000001 is stored as
                // 01 00 00 80. tileData() joins them in the same order.
                for (std::uint32_t gid : l.data)
                    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
                out["encoding"] = "base64";
                out["data"] = encodeBase64(bytes);
            } else {
                // No "encoding" member is written, as the parser takes its absence to mean csv.
                out["data"] = l.data;
            }
            break;
        case TiledLayerKind::Objects: {
            out["type"] = "objectgroup";
            out["draworder"] = l.drawOrder;
            if (!l.color.empty()) out["color"] = l.color;
            json objs = json::array();
            for (const auto& o : l.objects) objs.push_back(object(o, map));
            out["objects"] = std::move(objs);
            break;
        }
        case TiledLayerKind::Image:
            out["type"] = "imagelayer";
            addImage(out, l.image, "image");
            if (l.repeatX) out["repeatx"] = true;
            if (l.repeatY) out["repeaty"] = true;
            break;
        case TiledLayerKind::Group: {
            out["type"] = "group";
            json children = json::array();
            for (const auto& c : l.layers) children.push_back(layer(c, map));
            out["layers"] = std::move(children);
            break;
        }
    }
    addExtras(out, l.extra);
    return out;
}

// Serves embedded and external tilesets alike, so it leaves out firstgid, which belongs to the
// map's entry, and the members that only a separate document has.
json TiledJsonEncoder::tilesetBody(const TiledTileset& ts) {
    json out;
    out["name"] = ts.name;
    out["tilewidth"] = ts.tileWidth;
    out["tileheight"] = ts.tileHeight;
    out["tilecount"] = ts.tileCount;
    out["columns"] = ts.columns;
    out["spacing"] = ts.spacing;
    out["margin"] = ts.margin;
    if (!ts.image.empty()) addImage(out, ts.image, "image");
    if (!ts.className.empty()) out["class"] = ts.className;
    if (!ts.properties.empty()) out["properties"] = properties(ts.properties);
    if (!ts.tiles.empty()) {
        json tiles = json::array();
        for (const auto& t : ts.tiles) {
            json jt;
            jt["id"] = t.id;
            if (!t.type.empty()) jt[t.typeIsClassKey ? "class" : "type"] = t.type;
            if (!t.image.empty()) addImage(jt, t.image, "image");
            if (!t.properties.empty()) jt["properties"] = properties(t.properties);
            // With no map to look templates up in, object() writes the group's objects in full.
            if (t.objectGroup) jt["objectgroup"] = layer(*t.objectGroup, nullptr);
            addExtras(jt, t.extra);
            tiles.push_back(std::move(jt));
        }
        out["tiles"] = std::move(tiles);
    }
    addExtras(out, ts.extra);
    return out;
}

json TiledJsonEncoder::tilesetDocument(const TiledTileset& ts, const std::string& version,
                                       const std::string& tiledVersion) {
    json out = tilesetBody(ts);
    out["type"] = "tileset";
    out["version"] = version;
    out["tiledversion"] = tiledVersion;
    return out;
}

json TiledJsonEncoder::map(const TiledMap& m) {
    json out;
    out["type"] = "map";
    out["version"] = m.version;
    out["tiledversion"] = m.tiledVersion;
    out["orientation"] = m.orientation;
    out["renderorder"] = m.renderOrder;
    // The parser refuses infinite maps and reads no layers from them, so the layers here have a
    // fixed size.
    out["infinite"] = false;
    out["width"] = m.width;
    out["height"] = m.height;
    out["tilewidth"] = m.tileWidth;
    out["tileheight"] = m.tileHeight;
    out["nextlayerid"] = m.nextLayerId;
    out["nextobjectid"] = m.nextObjectId;
    out["compressionlevel"] = m.compressionLevel;
    if (!m.className.empty()) out["class"] = m.className;
    if (!m.backgroundColor.empty()) out["backgroundcolor"] = m.backgroundColor;
    if (!m.properties.empty()) out["properties"] = properties(m.properties);
    json sets = json::array();
    for (const auto& ts : m.tilesets) {
        if (!ts.source.empty()) {
            // An external tileset leaves only its reference in the map; tilesetDocument() builds
            // its content as a document of its own.
            sets.push_back({{"firstgid", ts.firstGid}, {"source", ts.source}});
        } else {
            json body = tilesetBody(ts);
            body["firstgid"] = ts.firstGid;
            sets.push_back(std::move(body));
        }
    }
    out["tilesets"] = std::move(sets);
    json layers = json::array();
    for (const auto& l : m.layers) layers.push_back(layer(l, &m));
    out["layers"] = std::move(layers);
    addExtras(out, m.extra);
    return out;
}

}  // namespace hl::detail
