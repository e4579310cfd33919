#pragma once
// Reading editor-set component fields from JSON data and writing them back
// (the copy of a live object is written out and read in again, which is how
// references inside the copy end up pointing into the copy).
//
// Supported field types: bool, integers, float, double, std::string, enums
// (as their integer value), Vec2 ([x, y]), Color ([r, g, b, a] or "#rrggbb[aa]"),
// Ref<GameObject>, Ref<T> for a component type T ({"ref": "id"}), and
// std::vector of any of these.
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodecDecl.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace hl {

class GameObject;
class Component;

// Collects references while objects are created; they are resolved once
// every object of the file (or copy) exists.
class LoadContext {
public:
    std::string file;        // for error lines
    std::string objectPath;  // "Root/Child" of the object being read

    using Assign = std::function<void(GameObject*)>;
    void deferReference(const nlohmann::json& spec, Assign assign) { pending_.push_back({spec, std::move(assign)}); }

    struct Pending {
        nlohmann::json spec;
        Assign assign;
    };
    std::vector<Pending>& pending() { return pending_; }

private:
    std::vector<Pending> pending_;
};

// Maps the objects of a subtree being copied to local ids.
class SaveContext {
public:
    std::unordered_map<const GameObject*, std::string> localIds;
    nlohmann::json referenceTo(const GameObject* target) const;
};

bool parseColor(const nlohmann::json& j, Color& out);

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& j, bool& f, LoadContext&, std::string& err) {
        if (!j.is_boolean()) { err = "expected true or false"; return false; }
        f = j.get<bool>();
        return true;
    }
    static nlohmann::json write(const bool& f, const SaveContext&) { return f; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    static bool read(const nlohmann::json& j, F& f, LoadContext&, std::string& err) {
        if (!j.is_number_integer()) { err = "expected a whole number"; return false; }
        f = j.get<F>();
        return true;
    }
    static nlohmann::json write(const F& f, const SaveContext&) { return f; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static bool read(const nlohmann::json& j, F& f, LoadContext&, std::string& err) {
        if (!j.is_number()) { err = "expected a number"; return false; }
        f = j.get<F>();
        return true;
    }
    static nlohmann::json write(const F& f, const SaveContext&) { return f; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_enum_v<F>>> {
    static bool read(const nlohmann::json& j, F& f, LoadContext&, std::string& err) {
        if (!j.is_number_integer()) { err = "expected an enumeration value (whole number)"; return false; }
        f = static_cast<F>(j.get<int>());
        return true;
    }
    static nlohmann::json write(const F& f, const SaveContext&) { return static_cast<int>(f); }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& j, std::string& f, LoadContext&, std::string& err) {
        if (!j.is_string()) { err = "expected a text"; return false; }
        f = j.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& f, const SaveContext&) { return f; }
};

template <>
struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& j, Vec2& f, LoadContext&, std::string& err) {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            f = {j[0].get<float>(), j[1].get<float>()};
            return true;
        }
        err = "expected [x, y]";
        return false;
    }
    static nlohmann::json write(const Vec2& f, const SaveContext&) { return nlohmann::json::array({f.x, f.y}); }
};

template <>
struct FieldCodec<Color> {
    static bool read(const nlohmann::json& j, Color& f, LoadContext&, std::string& err) {
        if (parseColor(j, f)) return true;
        err = "expected [r, g, b, a] or \"#rrggbb\"";
        return false;
    }
    static nlohmann::json write(const Color& f, const SaveContext&) {
        return nlohmann::json::array({f.r, f.g, f.b, f.a});
    }
};

bool isReferenceSpec(const nlohmann::json& j);

// Defined in GameObject.h: the first component of type T on the object.
template <class T>
T* componentOf(GameObject* object);

template <class T>
struct FieldCodec<Ref<T>> {
    static bool read(const nlohmann::json& j, Ref<T>& f, LoadContext& ctx, std::string& err) {
        if (j.is_null()) { f.reset(); return true; }
        if (!isReferenceSpec(j)) { err = "expected {\"ref\": \"id\"} or null"; return false; }
        Ref<T>* field = &f;
        ctx.deferReference(j, [field](GameObject* o) {
            if constexpr (std::is_same_v<T, GameObject>) {
                field->reset(o);
            } else {
                field->reset(o ? componentOf<T>(o) : nullptr);
            }
        });
        return true;
    }
    static nlohmann::json write(const Ref<T>& f, const SaveContext& ctx) {
        T* p = f.get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return ctx.referenceTo(p);
        else return ctx.referenceTo(&p->gameObject());
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static bool read(const nlohmann::json& j, std::vector<F>& f, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) { err = "expected a list"; return false; }
        f.clear();
        f.resize(j.size());  // sized first so references into the list stay put
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<F>::read(j[i], f[i], ctx, err)) {
                // Built by appending: GCC 12 at -O3 misreads the chained + as an overlapping copy.
                std::string where = "[";
                where += std::to_string(i);
                where += "]: ";
                where += err;
                err = std::move(where);
                return false;
            }
        }
        return true;
    }
    static nlohmann::json write(const std::vector<F>& f, const SaveContext& ctx) {
        auto arr = nlohmann::json::array();
        for (const auto& v : f) arr.push_back(FieldCodec<F>::write(v, ctx));
        return arr;
    }
};

}  // namespace hl
