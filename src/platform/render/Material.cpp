/*
 * Keeps a material's look, made of a shader name, render mode, texture and named float and colour
 * properties, and fills it from JSON. Property names become integer ids through one table shared
 * by all materials, while each material holds its own values in short lists of id and value,
 * searched from the front. Load hands the asset's root to Read, which reports a bad field and goes
 * on to the next. CreateInstance and CopyLookFrom both copy the look and mark the result as an
 * instance.
 */
#include "platform/render/Material.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_map>

namespace Platform {

namespace {
// An id is the name's index in names, and ids maps back the other way, so entries are only ever
// appended. The empty name fills index 0, which makes the first real id 1 and leaves 0 for no
// property.
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};
PropertyNames& Names() {
    static PropertyNames names;
    return names;
}
// Read spells these names out again in its error message, so a new shader has to be added there
// too.
constexpr std::string_view kShaders[] = {"toon", "unlit", "ui"};
}  // namespace

Material::Material(std::string shader, ColorRGBA color) {
    SetShader(std::move(shader));
    SetColor(color);
}

int Material::PropertyToID(std::string_view name) {
    auto& n = Names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Material::PropertyName(int id) {
    auto& n = Names();
    // An unknown id gives the empty name. The reference points into the table's vector, which may
    // move when PropertyToID adds a name, so copy the string if it must outlast that.
    return id > 0 && static_cast<size_t>(id) < n.names.size() ? n.names[static_cast<size_t>(id)] : n.names[0];
}

int Material::ColorId() {
    static const int id = PropertyToID("_Color");
    return id;
}

int Material::DissolveAmountId() {
    static const int id = PropertyToID("_DissolveAmount");
    return id;
}

bool Material::IsKnownShader(std::string_view shader) {
    for (auto s : kShaders)
        if (s == shader) return true;
    return false;
}

std::string Material::name() const {
    if (!name_.empty()) return name_;
    return AssetPath().empty() ? std::string("Material") : AssetName();
}

void Material::SetShader(std::string shader) {
    if (!IsKnownShader(shader)) {
        Log::Error("material '" + name() + "': unknown shader '" + shader + "', keeping '" + shader_ + "'");
        return;
    }
    shader_ = std::move(shader);
}

void Material::SetFloat(int id, float value) {
    // Replacing in place keeps each id in the list once, which the getters rely on as they stop at
    // the first match.
    for (auto& p : floats_)
        if (p.first == id) {
            p.second = value;
            return;
        }
    floats_.emplace_back(id, value);
}

float Material::GetFloat(int id, float fallback) const {
    for (auto& p : floats_)
        if (p.first == id) return p.second;
    return fallback;
}

bool Material::HasFloat(int id) const {
    for (auto& p : floats_)
        if (p.first == id) return true;
    return false;
}

void Material::SetColor(int id, const ColorRGBA& value) {
    for (auto& p : colors_)
        if (p.first == id) {
            p.second = value;
            return;
        }
    colors_.emplace_back(id, value);
}

ColorRGBA Material::GetColor(int id, ColorRGBA fallback) const {
    for (auto& p : colors_)
        if (p.first == id) return p.second;
    return fallback;
}

bool Material::HasColor(int id) const {
    for (auto& p : colors_)
        if (p.first == id) return true;
    return false;
}

std::shared_ptr<Material> Material::CreateInstance() const {
    auto copy = std::make_shared<Material>();
    copy->shader_ = shader_;
    copy->renderMode = renderMode;
    copy->doubleSided = doubleSided;
    copy->mainTexture = mainTexture;
    copy->floats_ = floats_;
    copy->colors_ = colors_;
    copy->isInstance_ = true;
    const std::string base = name();
    const std::string suffix = " (Instance)";
    // An instance of "Rock" is "Rock (Instance)", and an instance of that keeps the same name
    // instead of gaining a second suffix.
    copy->name_ = base.ends_with(suffix) ? base : base + suffix;
    return copy;
}

void Material::CopyLookFrom(const Material& other) {
    if (&other == this) return;
    shader_ = other.shader_;
    renderMode = other.renderMode;
    doubleSided = other.doubleSided;
    mainTexture = other.mainTexture;
    // Room for the looks copied later too, and for a property set on the copy (its fade).
    constexpr size_t kRoom = 8;
    // Reserved before the assignments, which reuse room that is already there. Copying 3 floats
    // reserves max(4, 8) = 8, so later looks with up to 8 floats fit without a new allocation;
    // copying 9 reserves 10.
    floats_.reserve(std::max(other.floats_.size() + 1, kRoom));
    colors_.reserve(std::max(other.colors_.size() + 1, kRoom));
    floats_ = other.floats_;
    colors_ = other.colors_;
    isInstance_ = true;
}

bool Material::Load(AssetLoadContext& context) {
    const Json* root = context.Root();
    if (!root) return false;
    // Errors that Read reports do not make the load fail; only a missing root does.
    Read(*root, context.Reader());
    return true;
}

void Material::Read(const Json& json, ReadContext& ctx) {
    if (!json.is_object()) {
        ExpectError(ctx, "a material object", json);
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // Puts the key into the path that errors are reported under. Every branch below must fall
        // through to the PopPath at the end, so an early return or continue would leave the path
        // wrong for later fields.
        ctx.PushPath(key);
        if (key == "type") {
            // The asset cache's business.
        } else if (key == "shader") {
            // Checked here and not through SetShader, so that the error goes to the context with
            // its path.
            if (!value.is_string())
                ExpectError(ctx, "a shader name", value);
            else if (!IsKnownShader(value.get<std::string>()))
                ctx.Error("unknown shader '" + value.get<std::string>() + "', expected toon, unlit or ui");
            else
                shader_ = value.get<std::string>();
        } else if (key == "renderMode") {
            FieldTraits<MaterialRenderMode>::Read(renderMode, value, ctx);
        } else if (key == "doubleSided") {
            FieldTraits<bool>::Read(doubleSided, value, ctx);
        } else if (key == "color") {
            // Starts from the current colour, so whatever the read leaves untouched keeps its
            // value.
            ColorRGBA c = color();
            FieldTraits<Vec4>::Read(c, value, ctx);
            SetColor(c);
        } else if (key == "mainTexture") {
            if (value.is_null()) {
                mainTexture = nullptr;
            } else if (value.is_object() && value.contains("asset") && value["asset"].is_string()) {
                // The result is stored before it is checked, so a texture that fails to load
                // leaves the material with none, not with its earlier one.
                mainTexture = AssetCache::Load<Texture>(value["asset"].get<std::string>());
                if (!mainTexture)
                    ctx.Error("texture '" + value["asset"].get<std::string>() + "' could not be loaded");
            } else {
                ExpectError(ctx, "a texture {\"asset\": \"path\"}", value);
            }
        } else if (key == "floats" || key == "colors") {
            if (!value.is_object()) {
                ExpectError(ctx, "an object of named properties", value);
            } else {
                for (auto p = value.begin(); p != value.end(); ++p) {
                    ctx.PushPath(p.key());
                    if (key == "floats") {
                        float f = GetFloat(p.key());
                        FieldTraits<float>::Read(f, p.value(), ctx);
                        SetFloat(p.key(), f);
                    } else {
                        ColorRGBA c = GetColor(p.key(), ColorRGBA(1));
                        FieldTraits<Vec4>::Read(c, p.value(), ctx);
                        SetColor(p.key(), c);
                    }
                    ctx.PopPath();
                }
            }
        } else {
            ctx.Error("unknown material field '" + key +
                      "', expected shader, color, floats, colors, mainTexture, renderMode or doubleSided");
        }
        ctx.PopPath();
    }
}

}  // namespace Platform
