#pragma once
// How a surface looks: a shader by name, named float and colour properties, a main texture.
// Materials are compared by identity: the shoe's colour is "red" only when it is the very
// red material object. A renderer's own instance (MeshRenderer::material()) is a copy, a
// distinct object.
//
// The shaders and the properties they read:
//   "toon"    lit, banded diffuse with rim light and shadows: _Color, _RimColor (alpha is the
//             strength), _Glossiness (0..1, a highlight), _EmissionColor, _ShadowTint (the
//             colour of the shaded side; alpha how much)
//   "unlit"   flat colour: _Color, _EmissionColor
//   "ui"      for canvas images: _Color and the shine band (_ShineLocation, _ShineWidth,
//             _ShinePower, _ShineColor), drawn by the UI toolkit
//   all of them fade out with _DissolveAmount (0 whole, 1 gone) along a noisy edge coloured
//   _DissolveEdgeColor, _DissolveEdgeWidth wide, with noise cells _DissolveScale apart.
//
// JSON:
//   { "type": "Material", "shader": "toon", "color": "#ff7a8a",
//     "floats": {"_Glossiness": 0.4}, "colors": {"_RimColor": [1, 1, 1, 0.5]},
//     "mainTexture": {"asset": "textures/dots.png"}, "renderMode": "Opaque" }
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Texture;

enum class MaterialRenderMode : int32_t { Opaque, Transparent, Additive };

class Material : public Asset, public std::enable_shared_from_this<Material> {
public:
    Material() = default;
    explicit Material(std::string shader, ColorRGBA color = ColorRGBA(1));

    // Property names as small numbers, the same for the whole run.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);
    static bool IsKnownShader(std::string_view shader);

    // The asset's name, or the one given in code; instances add " (Instance)".
    std::string name() const;
    void SetName(std::string name) { name_ = std::move(name); }

    const std::string& shader() const { return shader_; }
    // An unknown shader is reported and the material keeps its shader.
    void SetShader(std::string shader);
    MaterialRenderMode renderMode = MaterialRenderMode::Opaque;  // how it blends; opaque by default
    bool doubleSided = false;        // drawn from behind too (flat cards); off by default
    Texture* mainTexture = nullptr;  // multiplied with the colour; none is white

    // "_Color", white if unset.
    ColorRGBA color() const { return GetColor(ColorId(), ColorRGBA(1)); }
    void SetColor(const ColorRGBA& c) { SetColor(ColorId(), c); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const {
        return GetFloat(PropertyToID(name), fallback);
    }
    bool HasFloat(int id) const;
    bool HasFloat(std::string_view name) const { return HasFloat(PropertyToID(name)); }

    void SetColor(int id, const ColorRGBA& value);
    void SetColor(std::string_view name, const ColorRGBA& value) { SetColor(PropertyToID(name), value); }
    ColorRGBA GetColor(int id, ColorRGBA fallback = ColorRGBA(0)) const;
    ColorRGBA GetColor(std::string_view name, ColorRGBA fallback = ColorRGBA(0)) const {
        return GetColor(PropertyToID(name), fallback);
    }
    bool HasColor(int id) const;
    bool HasColor(std::string_view name) const { return HasColor(PropertyToID(name)); }

    const std::vector<std::pair<int, float>>& Floats() const { return floats_; }
    const std::vector<std::pair<int, ColorRGBA>>& Colors() const { return colors_; }

    // A copy with the same shader, properties and texture: a new, distinct material.
    std::shared_ptr<Material> CreateInstance() const;
    bool IsInstance() const { return isInstance_; }
    // Turns this material into an instance of `other` as CreateInstance would, keeping its
    // own name and storage: a copy remade often (a fading colour) allocates nothing.
    void CopyLookFrom(const Material& other);

    bool Load(AssetLoadContext& context) override;
    // Reads the JSON form above; problems are reported through `ctx` and leave defaults.
    void Read(const Json& json, ReadContext& ctx);

    static int ColorId();
    static int DissolveAmountId();

private:
    std::string shader_ = "toon";
    std::string name_;
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, ColorRGBA>> colors_;
    bool isInstance_ = false;
};

}  // namespace Platform

SR_ENUM(Platform::MaterialRenderMode, Opaque, Transparent, Additive);
