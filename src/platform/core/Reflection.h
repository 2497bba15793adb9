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
// Only JSON references pass through here (<nlohmann/json_fwd.hpp>): the traits reach the
// values through the helpers declared below, defined in Reflection.cpp, so a file that
// lists fields does not compile the JSON library; a file that reads or builds JSON values
// itself includes <nlohmann/json.hpp>. A trait writes into a value it is given
// (Write(value, out, ctx)) rather than returning one.
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

using Json = nlohmann::json;

class SceneNode;
class Component;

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
    void (*write)(const void* field, Json& out, WriteContext& ctx);
    void (*copy)(void* dst, const void* src, CopyContext& ctx);
};

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type{
        FieldTraits<T>::Name(),
        [](void* f, const Json& j, ReadContext& c) { FieldTraits<T>::Read(*static_cast<T*>(f), j, c); },
        [](const void* f, Json& out, WriteContext& c) {
            FieldTraits<T>::Write(*static_cast<const T*>(f), out, c);
        },
        [](void* d, const void* s, CopyContext& c) {
            FieldTraits<T>::Copy(*static_cast<T*>(d), *static_cast<const T*>(s), c);
        }};
    return type;
}

// Reads, writes and copies every reflected field of a record or component.
void ReadFields(void* object, void (*reflect)(void*, FieldVisitor&), const Json& json, ReadContext& ctx,
                const char* typeName, bool reportUnknown);
void WriteFields(void* object, void (*reflect)(void*, FieldVisitor&), Json& out, WriteContext& ctx);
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

// --- JSON values for the traits, without the JSON library -------------------------------
// Each Read* reports a value of the wrong kind to `ctx` and returns false, leaving the
// field as it was; each Write* replaces `out`.

bool ReadBoolean(bool& out, const Json& j, ReadContext& ctx);     // true/false, or 0 and other integers
bool ReadInteger(int64_t& out, const Json& j, ReadContext& ctx);  // an integer, or a whole number
void ReadNumber(double& out, const Json& j, ReadContext& ctx, const char* expected);
void ReadFloats(float* out, int count, const Json& j, ReadContext& ctx, const char* expected);
// A member by name or by number; an unknown name is reported with the known ones.
bool ReadEnumValue(int64_t& out, const Json& j, ReadContext& ctx, const std::vector<std::string>& names,
                   const char* typeName);

void WriteNull(Json& out);
void WriteBoolean(Json& out, bool value);
void WriteInteger(Json& out, int64_t value);
void WriteUnsigned(Json& out, uint64_t value);
void WriteNumber(Json& out, double value);
void WriteNumbers(Json& out, const float* values, int count);
void WriteNumbers(Json& out, const int* values, int count);

// A list through callbacks on the list: `resize` empties it and makes `count` default
// items, `readItem` reads item `index` from `item`.
void ReadList(const Json& j, ReadContext& ctx, void* list, void (*resize)(void* list, size_t count),
              void (*readItem)(void* list, size_t index, const Json& item, ReadContext& ctx));
void WriteList(Json& out, const void* list, size_t count,
               void (*writeItem)(const void* list, size_t index, Json& item, WriteContext& ctx),
               WriteContext& ctx);

// {"ref": "path"} defers the reference (see ReadContext::DeferReference); null clears the
// field through `assign`.
void ReadReference(const Json& j, ReadContext& ctx, bool (*assign)(void* field, SceneNode* node), void* field,
                   const char* expected);

// {"asset": "path"} names an asset, null names none; anything else is reported with
// `expected` ("an asset {\"asset\": \"path\"}").
enum class AssetName { None, Path, Invalid };
AssetName ReadAssetName(std::string& path, const Json& j, ReadContext& ctx, const char* expected);
void WriteAssetName(Json& out, const Asset* asset);  // null for none

// A record's fields from a JSON object (unknown fields reported); false if it is not one.
bool ReadRecord(void* object, void (*reflect)(void*, FieldVisitor&), const Json& j, ReadContext& ctx);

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
            ReadBoolean(v, j, ctx);
        } else if constexpr (std::is_integral_v<T>) {
            if (int64_t i = 0; ReadInteger(i, j, ctx)) v = static_cast<T>(i);
        } else {
            double d = v;
            ReadNumber(d, j, ctx, "a number");
            v = static_cast<T>(d);
        }
    }
    static void Write(const T& v, Json& out, WriteContext&) {
        if constexpr (std::is_same_v<T, bool>)
            WriteBoolean(out, v);
        else if constexpr (std::is_floating_point_v<T>)
            WriteNumber(out, v);
        else if constexpr (std::is_signed_v<T>)
            WriteInteger(out, v);
        else
            WriteUnsigned(out, v);
    }
    static void Copy(T& d, const T& s, CopyContext&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
    static const char* Name() { return "string"; }
    static void Read(std::string& v, const Json& j, ReadContext& ctx);
    static void Write(const std::string& v, Json& out, WriteContext&);
    static void Copy(std::string& d, const std::string& s, CopyContext&) { d = s; }
};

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
    static void Write(const V& v, Json& out, WriteContext&) {
        F tmp[N];
        for (int i = 0; i < N; ++i) tmp[i] = v[i];
        WriteNumbers(out, tmp, N);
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
    static void Write(const Quat& q, Json& out, WriteContext&);
    static void Copy(Quat& d, const Quat& s, CopyContext&) { d = s; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static_assert(EnumTraits<E>::known, "name the enum's members with SR_ENUM");
    static const char* Name() { return EnumTraits<E>::TypeName(); }
    static void Read(E& v, const Json& j, ReadContext& ctx) {
        if (int64_t i = 0; ReadEnumValue(i, j, ctx, EnumTraits<E>::Names(), EnumTraits<E>::TypeName()))
            v = static_cast<E>(i);
    }
    static void Write(const E& v, Json& out, WriteContext&) { WriteInteger(out, static_cast<int64_t>(v)); }
    static void Copy(E& d, const E& s, CopyContext&) { d = s; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static const char* Name() { return "list"; }
    static void Read(std::vector<T>& v, const Json& j, ReadContext& ctx) {
        ReadList(
            j, ctx, &v,
            [](void* list, size_t count) {
                auto& items = *static_cast<std::vector<T>*>(list);
                items.clear();
                items.resize(count);
            },
            [](void* list, size_t index, const Json& item, ReadContext& c) {
                FieldTraits<T>::Read((*static_cast<std::vector<T>*>(list))[index], item, c);
            });
    }
    static void Write(const std::vector<T>& v, Json& out, WriteContext& ctx) {
        WriteList(
            out, &v, v.size(),
            [](const void* list, size_t index, Json& item, WriteContext& c) {
                FieldTraits<T>::Write((*static_cast<const std::vector<T>*>(list))[index], item, c);
            },
            ctx);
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
    static void Read(std::vector<bool>& v, const Json& j, ReadContext& ctx);
    static void Write(const std::vector<bool>& v, Json& out, WriteContext&);
    static void Copy(std::vector<bool>& d, const std::vector<bool>& s, CopyContext&) { d = s; }
};

// Node and component references: {"ref": "../Right"}.
template <class T>
struct FieldTraits<Ref<T>> {
    static const char* Name() { return "reference"; }
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        ReadReference(j, ctx, &Assign, &v, std::is_same_v<T, SceneNode> ? "a node" : "a component");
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
    static void Write(const Ref<T>&, Json& out, WriteContext&) { WriteNull(out); }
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
        std::string path;
        switch (ReadAssetName(path, j, ctx, "an asset {\"asset\": \"path\"}")) {
            case AssetName::None:
                v = nullptr;
                return;
            case AssetName::Invalid:
                return;
            case AssetName::Path:
                break;
        }
        Asset* (*make)() = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            make = []() -> Asset* { return new T(); };
        Asset* a = ctx.LoadAsset(
            path, [](const Asset* x) { return dynamic_cast<const T*>(x) != nullptr; }, make, "an asset");
        v = static_cast<T*>(a);
    }
    static void Write(T* const& v, Json& out, WriteContext&) { WriteAssetName(out, v); }
    static void Copy(T*& d, T* const& s, CopyContext&) { d = s; }
};

template <ReflectedRecord T>
struct FieldTraits<T> {
    static const char* Name() { return "record"; }
    static void ReflectThunk(void* o, FieldVisitor& v) { static_cast<T*>(o)->Reflect(v); }
    static void Read(T& v, const Json& j, ReadContext& ctx) {
        if (!ReadRecord(&v, &ReflectThunk, j, ctx)) return;
        if constexpr (AfterRead<T>) v.OnAfterDeserialize();
    }
    static void Write(const T& v, Json& out, WriteContext& ctx) {
        T& m = const_cast<T&>(v);
        if constexpr (BeforeWrite<T>) m.OnBeforeSerialize();
        WriteFields(&m, &ReflectThunk, out, ctx);
    }
    // The record as a JSON value, where the JSON library is included (tools and tests).
    template <class J = Json>
    static J Write(const T& v, WriteContext& ctx) {
        J out;
        Write(v, out, ctx);
        return out;
    }
    static void Copy(T& d, const T& s, CopyContext& ctx) { CopyFields(&d, &s, &ReflectThunk, ctx); }
};

}  // namespace Platform
