#pragma once
// Authored fields, listed once per type:
//
//   void Reflect(FieldVisitor& v) override {
//       v("moveSpeed", moveSpeed);
//       v("_colorMaterial", _colorMaterial);
//       v("_percent", _percent, FieldFlags::NotSaved);
//   }
//
// The same list loads scenes, templates and data assets from JSON, copies components on
// Instantiate (remapping references into the copied subtree), feeds the save objects and
// the developer overlay. Supported field types: bool, integers, float, double,
// std::string, Vec2/Vec3/Vec4 (colours too)/Vec2i/Quat, enums named with SR_ENUM,
// std::vector of any supported type, Ref<SceneNode> and Ref<T> for components,
// T* for assets (T derived from Asset), and records (structs with a Reflect member).
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

using Json = nlohmann::json;

class SceneNode;
class Component;
struct FieldType;

namespace FieldFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t NotSaved = 1;  // a save object leaves this field out
inline constexpr uint32_t Hidden = 2;    // the developer overlay leaves it out
inline constexpr uint32_t Required = 4;  // the loader reports an authored object that leaves it out
}  // namespace FieldFlags

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    template <class T>
    void operator()(const char* name, T& value, uint32_t flags = FieldFlags::None);
    virtual void Visit(const char* name, void* field, const FieldType& type, uint32_t flags) = 0;
};

// --- contexts ----------------------------------------------------------------------------

// Reading JSON: reports problems with the file and JSON path, resolves references.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // "<file>: <json path>: <message>" to the error log.
    virtual void Error(const std::string& message) = 0;
    virtual void PushPath(std::string_view part) = 0;
    virtual void PopPath() = 0;
    // A node or component reference, resolved once the whole file is read. `assign` gets
    // the node the path names (null if none), stores what the field needs and says whether
    // it found it.
    virtual void DeferReference(std::string path, bool (*assign)(void* field, SceneNode* node), void* field,
                                const char* expected) = 0;
    // An asset by path; null (with an error) if it is missing or of another type.
    // `make` makes an empty asset of the field's type for a file that does not name its own
    // type (a sound, a picture); null for abstract types.
    virtual Asset* LoadAsset(const std::string& path, bool (*isExpected)(const Asset*), Asset* (*make)(),
                             const char* expected) = 0;
};

// Writing JSON (the save objects).
class WriteContext {
public:
    virtual ~WriteContext() = default;
};

// Copying fields on Instantiate: objects inside the copied subtree map to their copies.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Remap(Object* source) = 0;
};

struct FieldType {
    const char* name;
    void (*read)(void* field, const Json& json, ReadContext& ctx);
    Json (*write)(const void* field, WriteContext& ctx);
    void (*copy)(void* dst, const void* src, CopyContext& ctx);
};

template <class T>
struct FieldTraits;  // specialised below for every supported kind of field

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type{
        FieldTraits<T>::Name(),
        [](void* f, const Json& j, ReadContext& c) { FieldTraits<T>::Read(*static_cast<T*>(f), j, c); },
        [](const void* f, WriteContext& c) { return FieldTraits<T>::Write(*static_cast<const T*>(f), c); },
        [](void* d, const void* s, CopyContext& c) {
            FieldTraits<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c);
        }};
    return type;
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value, uint32_t flags) {
    Visit(name, &value, FieldTypeOf<T>(), flags);
}

// Reads, writes and copies every reflected field of a record or component.
void ReadFields(void* object, void (*reflect)(void*, FieldVisitor&), const Json& json, ReadContext& ctx,
                const char* typeName, bool reportUnknown);
Json WriteFields(void* object, void (*reflect)(void*, FieldVisitor&), WriteContext& ctx);
void CopyFields(void* dst, const void* src, void (*reflect)(void*, FieldVisitor&), CopyContext& ctx);

// A reflected field by name, or null when the object has no such field of type T (tools,
// the developer overlay and the autoplayer read fields this way).
void* FindFieldPointer(void* object, void (*reflect)(void*, FieldVisitor&), const char* name,
                       const FieldType& type);
template <class T, class O>
T* FindField(O& object, const char* name) {
    return static_cast<T*>(FindFieldPointer(
        &object, [](void* o, FieldVisitor& v) { static_cast<O*>(o)->Reflect(v); }, name, FieldTypeOf<T>()));
}

// Parses JSON text; on a syntax error returns a discarded value and says where it broke.
Json ParseJson(const std::string& text, std::string& error);

// Helpers that report a type mismatch.
std::string JsonKind(const Json& j);
void ExpectError(ReadContext& ctx, const char* expected, const Json& got);

// --- enums -------------------------------------------------------------------------------

template <class E>
struct EnumTraits {
    static constexpr bool known = false;
};

// Names for an enum whose members count from 0: SR_ENUM(Game::GameState, None, Loading, ...)
std::vector<std::string> SplitEnumNames(const char* text);

#define SR_ENUM(Type, ...)                                                                        \
    template <>                                                                                   \
    struct Platform::EnumTraits<Type> {                                                           \
        static constexpr bool known = true;                                                       \
        static const std::vector<std::string>& Names() {                                          \
            static const std::vector<std::string> names = Platform::SplitEnumNames(#__VA_ARGS__); \
            return names;                                                                         \
        }                                                                                         \
        static constexpr const char* TypeName() { return #Type; }                                 \
    }

template <class E>
const char* EnumName(E value) {
    const auto& names = EnumTraits<E>::Names();
    const auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i].c_str() : "?";
}

// --- traits --------------------------------------------------------------------------------

template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;
template <class T>
concept ReflectedRecord = requires(T& t, FieldVisitor& v) {
    t.Reflect(v);
}
&&!std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T>;
template <class T>
concept AfterRead = requires(T& t) {
    t.OnAfterDeserialize();
};
template <class T>
concept BeforeWrite = requires(T& t) {
    t.OnBeforeSerialize();
};

void ReadNumber(double& out, const Json& j, ReadContext& ctx, const char* expected);

template <Arithmetic T>
struct FieldTraits<T> {
    static const char* Name() {
        if constexpr (std::is_same_v<T, bool>)
            return "bool";
        else if constexpr (std::is_floating_point_v<T>)
            return "float";
        else
            return "int";
    }
    static void Read(T& v, const Json& j, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean())
                v = j.get<bool>();
            else if (j.is_number_integer())
                v = j.get<int64_t>() != 0;
            else
                ExpectError(ctx, "a boolean", j);
        } else if constexpr (std::is_integral_v<T>) {
            if (j.is_number_integer())
                v = static_cast<T>(j.get<int64_t>());
            else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
                     std::fabs(j.get<double>()) <
                         9.2e18)  // a whole number that fits, checked before the cast
                v = static_cast<T>(static_cast<int64_t>(j.get<double>()));
            else
                ExpectError(ctx, "an integer", j);
        } else {
            double d = v;
            ReadNumber(d, j, ctx, "a number");
            v = static_cast<T>(d);
        }
    }
    static Json Write(const T& v, WriteContext&) { return v; }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static void Read(std::string& v, const Json& j, ReadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            ExpectError(ctx, "a string", j);
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

void ReadFloats(float* out, int count, const Json& j, ReadContext& ctx, const char* expected);

template <int N, class F>
struct VectorTraits {
    using V = glm::vec<N, F, glm::defaultp>;
    static const char* Name() { return "vector"; }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        float tmp[N];
        for (int i = 0; i < N; ++i) tmp[i] = static_cast<float>(v[i]);
        ReadFloats(tmp, N, j, ctx, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[r, g, b, a] or \"#rrggbb\"");
        for (int i = 0; i < N; ++i) v[i] = static_cast<F>(tmp[i]);
    }
    static Json Write(const V& v, WriteContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(V& d, const V& s, CopyContext&) { d = s; }
};
template <>
struct FieldTraits<Vec2> : VectorTraits<2, float> {};
template <>
struct FieldTraits<Vec3> : VectorTraits<3, float> {};
template <>
struct FieldTraits<Vec4> : VectorTraits<4, float> {};
template <>
struct FieldTraits<Vec2i> : VectorTraits<2, int> {};

// Rotations are authored as Euler angles [x, y, z] in degrees, or as [x, y, z, w].
template <>
struct FieldTraits<Quat> {
    static const char* Name() { return "rotation"; }
    static void Read(Quat& q, const Json& j, ReadContext& ctx);
    static Json Write(const Quat& q, WriteContext&);
    static void Copy(Quat& d, const Quat& s, CopyContext&) { d = s; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static_assert(EnumTraits<E>::known, "name the enum's members with SR_ENUM");
    static const char* Name() { return EnumTraits<E>::TypeName(); }
    static void Read(E& v, const Json& j, ReadContext& ctx) {
        const auto& names = EnumTraits<E>::Names();
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int64_t>());
            return;
        }
        if (j.is_string()) {
            const auto s = j.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return;
                }
            std::string all;
            for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
            ctx.Error("unknown " + std::string(EnumTraits<E>::TypeName()) + " name '" + s +
                      "', expected one of: " + all);
            return;
        }
        ExpectError(ctx, "an enum name or number", j);
    }
    static Json Write(const E& v, WriteContext&) { return static_cast<int64_t>(v); }
    static void Copy(E& d, const E& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static const char* Name() { return "list"; }
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) {
            ExpectError(ctx, "a list", j);
            return;
        }
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string index = "[" + std::to_string(i) + "]";
            ctx.PushPath(index);
            FieldTraits<T>::Read(v[i], j[i], ctx);
            ctx.PopPath();
        }
    }
    static Json Write(const std::vector<T>& v, WriteContext& ctx) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<T>::Write(e, ctx));
        return a;
    }
    static void Copy(std::vector<T>& d, const std::vector<T>& s, CopyContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTraits<T>::Copy(d[i], s[i], ctx);
    }
};

// std::vector<bool> is not a container of bools; authored flags lists use this instead.
template <>
struct FieldTraits<std::vector<bool>> {
    static const char* Name() { return "list"; }
    static void Read(std::vector<bool>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) return ExpectError(ctx, "a list of booleans", j);
        v.clear();
        for (auto& e : j) v.push_back(e.is_boolean() ? e.get<bool>() : false);
    }
    static Json Write(const std::vector<bool>& v, WriteContext&) { return Json(v); }
    static void Copy(std::vector<bool>& d, const std::vector<bool>& s, CopyContext&) { d = s; }
};

// Node and component references: {"ref": "../Right"}.
template <class T>
struct FieldTraits<Ref<T>> {
    static const char* Name() { return "reference"; }
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            ExpectError(ctx, "a reference {\"ref\": \"path\"}", j);
            return;
        }
        ctx.DeferReference(j["ref"].get<std::string>(), &Assign, &v,
                           std::is_same_v<T, SceneNode> ? "a node" : "a component");
    }
    // False when the node lacks the component the field needs.
    static bool Assign(void* field, SceneNode* node) {
        auto& ref = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, SceneNode>) {
            ref = node;
            return node != nullptr;
        } else {
            T* c = node ? node->template GetComponent<T>() : nullptr;
            ref = c;
            return c != nullptr;
        }
    }
    static Json Write(const Ref<T>&, WriteContext&) { return nullptr; }
    static void Copy(Ref<T>& d, const Ref<T>& s, CopyContext& ctx) {
        T* source = s.Get();
        d = source ? static_cast<T*>(ctx.Remap(source)) : nullptr;
    }
};

// Asset references: {"asset": "materials/red"}.
template <class T>
requires std::is_base_of_v<Asset, T>
struct FieldTraits<T*> {
    static const char* Name() { return "asset"; }
    static void Read(T*& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
            ExpectError(ctx, "an asset {\"asset\": \"path\"}", j);
            return;
        }
        Asset* (*make)() = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            make = []() -> Asset* { return new T(); };
        Asset* a = ctx.LoadAsset(
            j["asset"].get<std::string>(),
            [](const Asset* x) { return dynamic_cast<const T*>(x) != nullptr; }, make, "an asset");
        v = static_cast<T*>(a);
    }
    static Json Write(T* const& v, WriteContext&) {
        if (!v) return nullptr;
        return Json{{"asset", v->AssetPath()}};
    }
    static void Copy(T*& d, T* const& s, CopyContext&) { d = s; }
};

template <ReflectedRecord T>
struct FieldTraits<T> {
    static const char* Name() { return "record"; }
    static void ReflectThunk(void* o, FieldVisitor& v) { static_cast<T*>(o)->Reflect(v); }
    static void Read(T& v, const Json& j, ReadContext& ctx) {
        if (!j.is_object()) {
            ExpectError(ctx, "an object", j);
            return;
        }
        ReadFields(&v, &ReflectThunk, j, ctx, "record", true);
        if constexpr (AfterRead<T>) v.OnAfterDeserialize();
    }
    static Json Write(const T& v, WriteContext& ctx) {
        T& m = const_cast<T&>(v);
        if constexpr (BeforeWrite<T>) m.OnBeforeSerialize();
        return WriteFields(&m, &ReflectThunk, ctx);
    }
    static void Copy(T& d, const T& s, CopyContext& ctx) { CopyFields(&d, &s, &ReflectThunk, ctx); }
};

}  // namespace Platform
