/*
 * Moves values between JSON and the fields that a type lists in its Reflect function. Each
 * operation hands Reflect a different visitor: one looks the listed names up in a JSON object, one
 * builds such an object, one collects field addresses for copying and one searches for a single
 * field. The work on a value itself is done by the read, write or copy function of its field type,
 * and records and lists lead back into the same functions for their contents. Reading reports a
 * bad value to the ReadContext and goes on, so one pass can report several mistakes.
 */
#include "platform/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Platform {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

Json ParseJson(const std::string& text, std::string& error) {
    // Authored files nest a dozen levels; the readers walk what they get recursively, so
    // anything much deeper is refused before it is built.
    constexpr int kMaxDepth = 128;
    bool tooDeep = false;
    // The outermost value starts at depth 0, so 128 levels pass and the 129th sets the flag.
    // Returning false drops a part without an exception, so the flag, not the result, tells a
    // refused text from a good one; it stays set, and what follows is dropped too.
    const Json::parser_callback_t limitDepth = [&](int depth, Json::parse_event_t event, Json&) {
        if (depth >= kMaxDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            tooDeep = true;
        return !tooDeep;
    };
    try {
        Json json = Json::parse(text, limitDepth);
        if (!tooDeep) return json;
        error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const Json::exception& e) {
        // Not only syntax: a number beyond double range is an out_of_range error.
        error = e.what();
    }
    // null is a valid document, so failure needs this separate marker, which callers can test with
    // is_discarded().
    return Json(Json::value_t::discarded);
}

void ExpectError(ReadContext& ctx, const char* expected, const Json& got) {
    ctx.Error(std::string("expected ") + expected + ", got " + JsonKind(got));
}

// Integers count as true unless they are 0; a number written with a decimal point, such as 1.0, is
// refused.
bool ReadBoolean(bool& out, const Json& j, ReadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = j.get<int64_t>() != 0;
    else
        return ExpectError(ctx, "a boolean", j), false;
    return true;
}

// 3.0 is stored as 3, while 3.5 is reported. The limit 9.2e18 lies just under 2^63, from where on
// the cast to int64_t would be undefined.
bool ReadInteger(int64_t& out, const Json& j, ReadContext& ctx) {
    if (j.is_number_integer())
        out = j.get<int64_t>();
    else if (j.is_number_float() && std::trunc(j.get<double>()) == j.get<double>() &&
             std::fabs(j.get<double>()) < 9.2e18)  // a whole number that fits, checked before the cast
        out = static_cast<int64_t>(j.get<double>());
    else
        return ExpectError(ctx, "an integer", j), false;
    return true;
}

void ReadNumber(double& out, const Json& j, ReadContext& ctx, const char* expected) {
    if (j.is_number())
        out = j.get<double>();
    else
        ExpectError(ctx, expected, j);
}

// Reads "#rrggbb" or "#rrggbbaa" into four floats. For "#ff8000" the loop runs at i = 0, 2 and 4,
// giving 255, 128 and 0; alpha keeps its preset 255, so out becomes 1, 0.502, 0, 1. out is written
// only after the pairs have parsed, so a failure leaves it unchanged.
static bool ParseHexColor(const std::string& s, float* out, int count) {
    if (count != 4 || (s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned v = 0;
        if (std::sscanf(s.c_str() + 1 + i, "%2x", &v) != 1) return false;
        values[i / 2] = v;
    }
    for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(values[i]) / 255.0f;
    return true;
}

void ReadFloats(float* out, int count, const Json& j, ReadContext& ctx, const char* expected) {
    if (j.is_string() && ParseHexColor(j.get<std::string>(), out, count)) return;
    // A single number fills every component (a uniform scale).
    if (j.is_number() && count == 3) {
        std::fill(out, out + count, j.get<float>());
        return;
    }
    // Two and three components need an exact length; four also accepts three, with alpha then set
    // to 1. Since this check comes before the first write, a bad list changes nothing.
    if (!j.is_array() || static_cast<int>(j.size()) < (count == 4 ? 3 : count) ||
        static_cast<int>(j.size()) > count ||
        !std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); })) {
        ExpectError(ctx, expected, j);
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
    if (count == 4 && j.size() == 3) out[3] = 1.0f;
}

void FieldTraits<Quat>::Read(Quat& q, const Json& j, ReadContext& ctx) {
    if (j.is_array() && j.size() == 3 &&
        std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); })) {
        q = Euler(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    } else if (j.is_array() && j.size() == 4 &&
               std::all_of(j.begin(), j.end(), [](auto& e) { return e.is_number(); })) {
        // The constructor takes w first, while the list holds it last. Normalising makes up for
        // rounded digits in the file.
        q = glm::normalize(Quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
    } else {
        ExpectError(ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", j);
    }
}

void FieldTraits<Quat>::Write(const Quat& q, Json& out, WriteContext&) {
    out = Json::array({q.x, q.y, q.z, q.w});
}

bool ReadEnumValue(int64_t& out, const Json& j, ReadContext& ctx, const std::vector<std::string>& names,
                   const char* typeName) {
    if (j.is_number_integer()) {
        out = j.get<int64_t>();
        return true;
    }
    if (!j.is_string()) {
        ExpectError(ctx, "an enum name or number", j);
        return false;
    }
    const auto s = j.get<std::string>();
    // The position in the list is the enum's value: with names A, B, C the string "B" gives 1. The
    // names must therefore stand in value order, starting from 0.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) {
            out = static_cast<int64_t>(i);
            return true;
        }
    std::string all;
    for (auto& n : names) all += (all.empty() ? "" : ", ") + n;
    ctx.Error("unknown " + std::string(typeName) + " name '" + s + "', expected one of: " + all);
    return false;
}

void WriteNull(Json& out) {
    out = nullptr;
}
void WriteBoolean(Json& out, bool value) {
    out = value;
}
void WriteInteger(Json& out, int64_t value) {
    out = value;
}
void WriteUnsigned(Json& out, uint64_t value) {
    out = value;
}
void WriteNumber(Json& out, double value) {
    out = value;
}

void WriteNumbers(Json& out, const float* values, int count) {
    out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(values[i]);
}

void WriteNumbers(Json& out, const int* values, int count) {
    out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(values[i]);
}

void FieldTraits<std::string>::Read(std::string& v, const Json& j, ReadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        ExpectError(ctx, "a string", j);
}

void FieldTraits<std::string>::Write(const std::string& v, Json& out, WriteContext&) {
    out = v;
}

void ReadList(const Json& j, ReadContext& ctx, void* list, void (*resize)(void* list, size_t count),
              void (*readItem)(void* list, size_t index, const Json& item, ReadContext& ctx)) {
    if (!j.is_array()) {
        ExpectError(ctx, "a list", j);
        return;
    }
    // Sized once before the items are read: items may hand their addresses to DeferReference, and
    // a later growth could move them.
    resize(list, j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string index = "[" + std::to_string(i) + "]";
        ctx.PushPath(index);
        readItem(list, i, j[i], ctx);
        ctx.PopPath();
    }
}

void WriteList(Json& out, const void* list, size_t count,
               void (*writeItem)(const void* list, size_t index, Json& item, WriteContext& ctx),
               WriteContext& ctx) {
    out = Json::array();
    for (size_t i = 0; i < count; ++i) {
        out.push_back(nullptr);
        writeItem(list, i, out.back(), ctx);
    }
}

// A vector of bool packs its flags and has no real bool to refer to, so it cannot use the item
// reader of other lists. An item that is not a boolean counts as false, which keeps the later
// flags at their index.
void FieldTraits<std::vector<bool>>::Read(std::vector<bool>& v, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) return ExpectError(ctx, "a list of booleans", j);
    v.clear();
    for (auto& e : j) v.push_back(e.is_boolean() ? e.get<bool>() : false);
}

void FieldTraits<std::vector<bool>>::Write(const std::vector<bool>& v, Json& out, WriteContext&) {
    out = Json(v);
}

void ReadReference(const Json& j, ReadContext& ctx, bool (*assign)(void* field, SceneNode* node), void* field,
                   const char* expected) {
    if (j.is_null()) {
        // Clearing needs no node lookup, so it happens at once. assign returns false here, but an
        // empty reference was asked for, so nothing is reported.
        assign(field, nullptr);
        return;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ExpectError(ctx, "a reference {\"ref\": \"path\"}", j);
        return;
    }
    // Only the field's address goes along with the path, so the field must stay where it is until
    // the references are resolved.
    ctx.DeferReference(j["ref"].get<std::string>(), assign, field, expected);
}

// None and Invalid are kept apart so that the caller can clear the field for an explicit null but
// keep its value after an error. path is set only for Path.
AssetName ReadAssetName(std::string& path, const Json& j, ReadContext& ctx, const char* expected) {
    if (j.is_null()) return AssetName::None;
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        ExpectError(ctx, expected, j);
        return AssetName::Invalid;
    }
    path = j["asset"].get<std::string>();
    return AssetName::Path;
}

void WriteAssetName(Json& out, const Asset* asset) {
    if (asset)
        out = Json{{"asset", asset->AssetPath()}};
    else
        out = nullptr;
}

bool ReadRecord(void* object, void (*reflect)(void*, FieldVisitor&), const Json& j, ReadContext& ctx) {
    if (!j.is_object()) {
        ExpectError(ctx, "an object", j);
        return false;
    }
    ReadFields(object, reflect, j, ctx, "record", true);
    return true;
}

std::vector<std::string> SplitEnumNames(const char* text) {
    std::vector<std::string> names;
    std::string current;
    // The end of the text is handled like a comma, so the last name is stored too: "Red, Green"
    // gives "Red" and "Green" with the spaces trimmed. Empty text gives one empty name.
    for (const char* p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            const auto b = current.find_first_not_of(" \t\n");
            const auto e = current.find_last_not_of(" \t\n");
            names.push_back(b == std::string::npos ? "" : current.substr(b, e - b + 1));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return names;
}

namespace {
// Reads the listed fields that the object has and leaves the others at their current values. It
// also notes each name visited, so ReportUnknown is meaningful only after Reflect has run.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}
    void Visit(const char* name, void* field, const FieldType& type, uint32_t flags) override {
        seen_.push_back(name);
        auto it = json_.find(name);
        if (it == json_.end()) {
            // The default of such a field leaves the object unable to work; say so where it was authored.
            if (flags & FieldFlags::Required)
                ctx_.Error(std::string("required field '") + name + "' is missing");
            return;
        }
        ctx_.PushPath(name);
        type.read(field, *it, ctx_);
        ctx_.PopPath();
    }
    void ReportUnknown(const char* typeName) {
        for (auto it = json_.begin(); it != json_.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type" || key == "enabled") continue;
            if (std::none_of(seen_.begin(), seen_.end(), [&](const char* n) { return key == n; }))
                ctx_.Error(std::string("unknown field '") + key + "' for " + typeName);
        }
    }

private:
    const Json& json_;
    ReadContext& ctx_;
    // Pointers, not copies: the names passed to Visit must outlive the reader, as string literals
    // do.
    std::vector<const char*> seen_;
};

class JsonFieldWriter : public FieldVisitor {
public:
    explicit JsonFieldWriter(WriteContext& ctx) : ctx_(ctx) {}
    void Visit(const char* name, void* field, const FieldType& type, uint32_t) override {
        type.write(field, out[name], ctx_);
    }
    // Starts as an object, so a type without fields is written as {} and not as null.
    Json out = Json::object();

private:
    WriteContext& ctx_;
};

struct FieldSlot {
    void* field;
    const FieldType* type;
};
class FieldCollector : public FieldVisitor {
public:
    explicit FieldCollector(std::vector<FieldSlot>& out) : out_(out) {}
    void Visit(const char*, void* field, const FieldType& type, uint32_t) override {
        out_.push_back({field, &type});
    }

private:
    std::vector<FieldSlot>& out_;
};
}  // namespace

void* FindFieldPointer(void* object, void (*reflect)(void*, FieldVisitor&), const char* name,
                       const FieldType& type) {
    struct Finder : FieldVisitor {
        const char* wanted;
        const FieldType* wantedType;
        void* found = nullptr;
        void Visit(const char* n, void* field, const FieldType& t, uint32_t) override {
            // Types are compared by address, which works because FieldTypeOf keeps one object per
            // type. A field of the wanted name but another type is not found, so the cast in
            // FindField never meets a wrong type.
            if (!found && &t == wantedType && std::strcmp(n, wanted) == 0) found = field;
        }
    } finder;
    finder.wanted = name;
    finder.wantedType = &type;
    reflect(object, finder);
    return finder.found;
}

void ReadFields(void* object, void (*reflect)(void*, FieldVisitor&), const Json& json, ReadContext& ctx,
                const char* typeName, bool reportUnknown) {
    JsonFieldReader reader(json, ctx);
    reflect(object, reader);
    if (reportUnknown) reader.ReportUnknown(typeName);
}

void WriteFields(void* object, void (*reflect)(void*, FieldVisitor&), Json& out, WriteContext& ctx) {
    JsonFieldWriter writer(ctx);
    reflect(object, writer);
    out = std::move(writer.out);
}

void CopyFields(void* dst, const void* src, void (*reflect)(void*, FieldVisitor&), CopyContext& ctx) {
    // Both lists come from the same Reflect, so they pair up by position. The scratch
    // buffers are reused across calls; nested records take the next level.
    constexpr size_t kLevels = 16;
    static thread_local std::vector<FieldSlot> scratch[2 * kLevels];
    static thread_local size_t depth = 0;
    std::vector<FieldSlot> localTo, localFrom;
    std::vector<FieldSlot>& to = depth < kLevels ? scratch[2 * depth] : localTo;
    std::vector<FieldSlot>& from = depth < kLevels ? scratch[2 * depth + 1] : localFrom;
    to.clear();
    from.clear();
    {
        FieldCollector a(to), b(from);
        reflect(dst, a);
        reflect(const_cast<void*>(src), b);
    }
    // Copying a record field calls CopyFields again. The raised depth sends that call to other
    // buffers, for example 2 and 3 instead of 0 and 1; with the same ones it would clear the lists
    // this loop is still walking.
    ++depth;
    const size_t n = std::min(to.size(), from.size());
    for (size_t i = 0; i < n; ++i) to[i].type->copy(to[i].field, from[i].field, ctx);
    --depth;
}

}  // namespace Platform
