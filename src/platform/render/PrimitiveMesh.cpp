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

int Segments(const PrimitiveMesh& p, int fallback) {
    return p.segments > 0 ? std::min(p.segments, 256) : fallback;
}
int Rings(const PrimitiveMesh& p, int fallback) {
    return p.rings > 0 ? std::min(p.rings, 256) : fallback;
}

// Every shape a description may name, lower case: reading a file checks names against this
// list, and building a mesh builds from it. An empty name is a mesh made only of parts.
struct NamedShape {
    const char* name;
    MeshData (*build)(const PrimitiveMesh& p);
};
const NamedShape kShapes[] = {
    {"", [](const PrimitiveMesh&) { return MeshData(); }},
    {"none", [](const PrimitiveMesh&) { return MeshData(); }},
    {"box", [](const PrimitiveMesh& p) { return MeshBuilder::Box(p.size); }},
    {"cube", [](const PrimitiveMesh& p) { return MeshBuilder::Box(p.size); }},
    {"roundedbox",
     [](const PrimitiveMesh& p) {
         return MeshBuilder::RoundedBox(p.size, p.radius, Segments(p, DefaultCornerSegments(p.radius)));
     }},
    {"cylinder", [](const PrimitiveMesh& p) { return MeshBuilder::Cylinder(p.size, Segments(p, 16)); }},
    {"cone", [](const PrimitiveMesh& p) { return MeshBuilder::Cone(p.size, Segments(p, 16)); }},
    {"sphere",
     [](const PrimitiveMesh& p) { return MeshBuilder::Sphere(p.size, Segments(p, 16), Rings(p, 10)); }},
    {"capsule",
     [](const PrimitiveMesh& p) { return MeshBuilder::Capsule(p.size, Segments(p, 16), Rings(p, 8)); }},
    {"quad", [](const PrimitiveMesh& p) { return MeshBuilder::Quad(Vec2(p.size.x, p.size.y)); }},
    {"plane",
     [](const PrimitiveMesh& p) {
         return MeshBuilder::Plane(Vec2(p.size.x, p.size.z), std::clamp(p.subdivisions, 1, 256));
     }},
};
constexpr const char* kExpectedShapes =
    "expected box, roundedBox, cylinder, cone, sphere, capsule, quad or plane";

const NamedShape* FindShape(const std::string& primitive) {
    const std::string name = Lower(primitive);
    const auto it = std::find_if(std::begin(kShapes), std::end(kShapes),
                                 [&](const NamedShape& shape) { return name == shape.name; });
    return it == std::end(kShapes) ? nullptr : &*it;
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
    if (!FindShape(p.primitive)) {
        ctx.Error("unknown primitive '" + p.primitive + "', " + kExpectedShapes + "; drawing a box");
        p.primitive = "box";
    }
    for (const auto& [name, list] :
         {std::pair{"parts", &p.parts}, std::pair{"shadow", &p.shadow}, std::pair{"far", &p.far}})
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

// Shapes that stand in for the whole description, placed as its own parts are.
MeshData PlacedLike(const PrimitiveMesh& p, const std::vector<PrimitiveMesh>& shapes) {
    MeshData merged;
    for (const auto& part : shapes) merged.Append(part.BuildData());
    MeshData placed;
    if (!merged.indices.empty()) placed.Append(merged, Placement(p));
    return placed;
}

void AppendShapeKeys(std::string& key, const char* name, const std::vector<PrimitiveMesh>& shapes) {
    if (shapes.empty()) return;
    key += name;
    key += "[";
    for (const auto& part : shapes) key += part.Key() + ";";
    key += "]";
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
    v("far", far);
    v("farBelowPixels", farBelowPixels);
}

MeshData PrimitiveMesh::BuildData() const {
    const NamedShape* known = FindShape(primitive);
    if (!known)
        Log::Error("mesh: unknown primitive '" + primitive + "', " + kExpectedShapes + "; drawing a box");
    MeshData shape = known ? known->build(*this) : MeshBuilder::Box(size);
    if (flat) shape.MakeFlat();
    shape.SetColor(color);
    for (const auto& part : parts) shape.Append(part.BuildData());
    MeshData placed;
    placed.Append(shape, Placement(*this));
    return placed;
}

MeshData PrimitiveMesh::BuildShadowData() const {
    return PlacedLike(*this, shadow);
}

MeshData PrimitiveMesh::BuildFarData() const {
    return PlacedLike(*this, far);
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
    AppendShapeKeys(key, "shadow", shadow);
    AppendShapeKeys(key, "far", far);
    if (!far.empty()) AppendNumbers(key, {farBelowPixels});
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
    if (MeshData farShape = BuildFarData(); !farShape.indices.empty())
        mesh->SetFarVersion(std::make_shared<const Mesh>(std::move(farShape), primitive + " far"),
                            farBelowPixels);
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
    if (!description.far.empty() && !(description.farBelowPixels > 0))
        ctx.Error("far shapes without a farBelowPixels above 0; drawing the mesh at every size");
    v = description.Get();
}

}  // namespace Platform
