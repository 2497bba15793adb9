#include "platform/render/PrimitiveMesh.h"

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace Platform {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return s;
}

// A rounded box's steps per eighth of a turn when the description gives none: enough that
// its triangles stay within a centimetre of the true round, about a pixel where the track
// is seen closest. A radius of a few centimetres is a pixel or two on screen and needs one
// step; only one over an eighth of a unit gets three.
int DefaultCornerSegments(float radius) {
    constexpr float kRadiusPerStep = 0.06f;
    return std::clamp(static_cast<int>(std::ceil(radius / kRadiusPerStep - 1e-3f)), 1, 3);
}

// The shape names BuildShape knows, lower case; an empty name is a mesh made only of parts.
bool IsKnownShape(const std::string& primitive) {
    static const char* const kNames[] = {"",     "none",   "box",     "cube", "roundedbox", "cylinder",
                                         "cone", "sphere", "capsule", "quad", "plane"};
    const std::string name = Lower(primitive);
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool BuildShape(const PrimitiveMesh& p, MeshData& out) {
    const std::string name = Lower(p.primitive);
    const Vec3 s = p.size;
    const auto seg = [&](int fallback) { return p.segments > 0 ? std::min(p.segments, 256) : fallback; };
    const auto rings = [&](int fallback) { return p.rings > 0 ? std::min(p.rings, 256) : fallback; };
    if (name.empty() || name == "none") return true;
    if (name == "box" || name == "cube")
        out = MeshBuilder::Box(s);
    else if (name == "roundedbox")
        out = MeshBuilder::RoundedBox(s, p.radius, seg(DefaultCornerSegments(p.radius)));
    else if (name == "cylinder")
        out = MeshBuilder::Cylinder(s, seg(16));
    else if (name == "cone")
        out = MeshBuilder::Cone(s, seg(16));
    else if (name == "sphere")
        out = MeshBuilder::Sphere(s, seg(16), rings(10));
    else if (name == "capsule")
        out = MeshBuilder::Capsule(s, seg(16), rings(8));
    else if (name == "quad")
        out = MeshBuilder::Quad(Vec2(s.x, s.y));
    else if (name == "plane")
        out = MeshBuilder::Plane(Vec2(s.x, s.z), std::clamp(p.subdivisions, 1, 256));
    else {
        out = MeshBuilder::Box(s);
        return false;
    }
    return true;
}

// Six significant digits, as "%.6g" writes them; to_chars skips printf's locale and parsing,
// and every mesh field of every level built asks for a key.
void AppendNumbers(std::string& key, std::initializer_list<float> values) {
    char buf[32];
    for (float f : values) {
        const auto end = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 6).ptr;
        key.append(buf, end);
        key += ',';
    }
}

// Reports unknown shape names where the file has them, and draws boxes instead.
void ReportUnknown(PrimitiveMesh& p, ReadContext& ctx) {
    if (!IsKnownShape(p.primitive)) {
        ctx.Error(
            "unknown primitive '" + p.primitive +
            "', expected box, roundedBox, cylinder, cone, sphere, capsule, quad or plane; drawing a box");
        p.primitive = "box";
    }
    for (const auto& [name, list] : {std::pair{"parts", &p.parts}, std::pair{"shadow", &p.shadow}})
        for (size_t i = 0; i < list->size(); ++i) {
            ctx.PushPath(name);
            ctx.PushPath("[" + std::to_string(i) + "]");
            ReportUnknown((*list)[i], ctx);
            ctx.PopPath();
            ctx.PopPath();
        }
}

Mat4 Placement(const PrimitiveMesh& p) {
    return glm::translate(Mat4(1.0f), p.position) * glm::mat4_cast(Euler(p.rotation)) *
           glm::scale(Mat4(1.0f), p.scale);
}

}  // namespace

void PrimitiveMesh::Reflect(FieldVisitor& v) {
    v("primitive", primitive);
    v("size", size);
    v("radius", radius);
    v("segments", segments);
    v("rings", rings);
    v("subdivisions", subdivisions);
    v("flat", flat);
    v("color", color);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
    v("parts", parts);
    v("shadow", shadow);
}

MeshData PrimitiveMesh::BuildData() const {
    MeshData shape;
    if (!BuildShape(*this, shape))
        Log::Error(
            "mesh: unknown primitive '" + primitive +
            "', expected box, roundedBox, cylinder, cone, sphere, capsule, quad or plane; drawing a box");
    if (flat) shape.MakeFlat();
    shape.SetColor(color);
    for (const auto& part : parts) shape.Append(part.BuildData());
    MeshData placed;
    placed.Append(shape, Placement(*this));
    return placed;
}

MeshData PrimitiveMesh::BuildShadowData() const {
    MeshData shapes;
    for (const auto& part : shadow) shapes.Append(part.BuildData());
    MeshData placed;
    if (!shapes.indices.empty()) placed.Append(shapes, Placement(*this));
    return placed;
}

std::string PrimitiveMesh::Key() const {
    std::string key = Lower(primitive) + ":";
    AppendNumbers(key, {size.x,
                        size.y,
                        size.z,
                        radius,
                        static_cast<float>(segments),
                        static_cast<float>(rings),
                        static_cast<float>(subdivisions),
                        flat ? 1.0f : 0.0f,
                        color.r,
                        color.g,
                        color.b,
                        color.a,
                        position.x,
                        position.y,
                        position.z,
                        rotation.x,
                        rotation.y,
                        rotation.z,
                        scale.x,
                        scale.y,
                        scale.z});
    key += "[";
    for (const auto& part : parts) key += part.Key() + ";";
    key += "]";
    if (!shadow.empty()) {
        key += "shadow[";
        for (const auto& part : shadow) key += part.Key() + ";";
        key += "]";
    }
    return key;
}

std::shared_ptr<const Mesh> PrimitiveMesh::Get() const {
    static std::unordered_map<std::string, std::weak_ptr<const Mesh>> cache;
    const std::string key = Key();
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    auto mesh = std::make_shared<Mesh>(BuildData(), primitive);
    if (MeshData caster = BuildShadowData(); !caster.indices.empty())
        mesh->SetShadowCaster(std::make_shared<const Mesh>(std::move(caster), primitive + " shadow"));
    cache[key] = mesh;
    return mesh;
}

void FieldTraits<std::shared_ptr<const Mesh>>::Read(std::shared_ptr<const Mesh>& v, const Json& j,
                                                    ReadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_object()) {
        ExpectError(ctx, "a mesh description {\"primitive\": \"box\", \"size\": [x, y, z]}", j);
        return;
    }
    PrimitiveMesh description;
    // A mesh made only of parts has no shape of its own.
    if (j.contains("parts") && !j.contains("primitive")) description.primitive.clear();
    FieldTraits<PrimitiveMesh>::Read(description, j, ctx);
    ReportUnknown(description, ctx);
    v = description.Get();
}

}  // namespace Platform
