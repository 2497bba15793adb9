// The primitive shapes: closed where they should be, outward normals that agree with the
// winding the renderer culls by, and bounds that fill the size asked for.
#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RoadMeshBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace Platform;

namespace {

constexpr float kPi = 3.14159265f;

// Signed volume of a closed mesh; positive when every triangle faces out.
float Volume(const MeshData& m) {
    // Each triangle spans a tetrahedron with the origin, of signed volume dot(a, cross(b, c)) / 6.
    // On a closed mesh the parts outside the shape cancel, so the result does not depend on where
    // the mesh stands. The sum is kept in double and divided once at the end.
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        v += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(v / 6.0);
}

// One row of the table below. The mesh is built by a callback, so building happens inside the
// running test. `size` is the full extent on each axis, and `tolerance` is a share of `volume`,
// not an absolute amount.
struct ShapeCase {
    const char* name;
    std::function<MeshData()> build;
    Vec3 size;
    float volume;  // 0 for open shapes
    float tolerance;
};

class PrimitiveShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveShapes, HaveOutwardNormalsAndFillTheirSize) {
    const ShapeCase& c = GetParam();
    const MeshData m = c.build();
    ASSERT_FALSE(m.vertices.empty());
    // These checks must stop the test rather than merely record a failure: the loops below look
    // vertices up by index without any check of their own.
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

    const Bounds b = m.ComputeBounds();
    EXPECT_NEAR(glm::length(b.center), 0.0f, 1e-4f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.Size()[k], c.size[k], 1e-3f) << "axis " << k;

    for (const auto& v : m.vertices) {
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        // Every shape here is convex around its centre.
        if (glm::length(v.position) > 1e-4f) {
            // Zero has to pass: the quad and the plane run through the origin, so their normals
            // are at right angles to every position on them.
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b2 = m.vertices[m.indices[i + 1]];
        const auto& c2 = m.vertices[m.indices[i + 2]];
        // The cross product gives the side the winding faces. It is held against the sum of the
        // three corner normals, since on a smooth shape a single corner's normal leans away from
        // the face. A triangle without area gives zero and fails too.
        const Vec3 face = glm::cross(b2.position - a.position, c2.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b2.normal + c2.normal), 0.0f)
            << "triangle " << i / 3 << " faces in";
    }
    // Round shapes are cut into flat sides and come out slightly small. A 64-sided prism has about
    // 0.16% less volume than its cylinder, well within the 1% allowed.
    if (c.volume > 0) {
        EXPECT_NEAR(Volume(m), c.volume, c.volume * c.tolerance);
    }
}

// Three different extents, so that a builder mixing up its axes fails the size check. The plain
// box's volume is 2 * 3 * 1 = 6.
const Vec3 kSize{2.0f, 3.0f, 1.0f};
// The rounded box loses (4 - pi) * r^2 along each set of four parallel edges, whose straight
// lengths are 2 - 0.6, 3 - 0.6 and 1 - 0.6. Its eight corner cubes together lose 8 * r^3 less one
// whole ball. With r = 0.3 that leaves about 5.573 of the 6.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(ShapeCase{"box", [] { return MeshBuilder::Box(kSize); }, kSize, 6.0f, 1e-4f},
                      ShapeCase{"roundedBox", [] { return MeshBuilder::RoundedBox(kSize, 0.3f, 4); }, kSize,
                                // the box less the corners' and edges' rounding
                                6.0f - (4.0f - kPi) * 0.09f * (1.4f + 2.4f + 0.4f) -
                                    (8.0f - 4.0f / 3.0f * kPi) * 0.027f,
                                0.01f},
                      ShapeCase{"cylinder",
                                [] {
                                    return MeshBuilder::Cylinder({2, 3, 2}, 64);
                                },
                                {2, 3, 2},
                                kPi * 3.0f,
                                0.01f},
                      ShapeCase{"cone",
                                [] {
                                    // A cone holds a third of the cylinder round it: with radius 1
                                    // and height 3 that is pi * 3 / 3 = pi.
                                    return MeshBuilder::Cone({2, 3, 2}, 64);
                                },
                                {2, 3, 2},
                                kPi,
                                0.01f},
                      ShapeCase{"ellipsoid", [] { return MeshBuilder::Sphere(kSize, 64, 32); }, kSize,
                                4.0f / 3.0f * kPi * 1.5f * 0.5f, 0.01f},
                      ShapeCase{"capsule",
                                [] {
                                    // The two round ends of radius 0.5 take 1 of the height of 3,
                                    // which leaves a straight part of 2. The expected volume is
                                    // that cylinder plus one whole ball, about 1.571 + 0.524 =
                                    // 2.094.
                                    return MeshBuilder::Capsule({1, 3, 1}, 64, 32);
                                },
                                {1, 3, 1},
                                kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f,
                                0.01f},
                      ShapeCase{"quad",
                                [] {
                                    return MeshBuilder::Quad({2, 3});
                                },
                                {2, 3, 0},
                                0,
                                0},
                      ShapeCase{"plane",
                                [] {
                                    // The plane's two extents run along x and z, so {4, 2} must
                                    // fill {4, 0, 2}. Its volume of 0 skips the volume check,
                                    // which means nothing for an open sheet.
                                    return MeshBuilder::Plane({4, 2}, 3);
                                },
                                {4, 0, 2},
                                0,
                                0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MeshData, OpenShapesFaceTheWayTheirNamesSay) {
    for (const auto& v : MeshBuilder::Quad({1, 1}).vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    for (const auto& v : MeshBuilder::Plane({1, 1}).vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
}

TEST(MeshData, FlatShadingGivesEveryTriangleItsFaceNormal) {
    MeshData m = MeshBuilder::Sphere(Vec3(1), 8, 6);
    const float volume = Volume(m);
    m.MakeFlat();
    // One vertex per index leaves no corner shared between triangles, so each can carry its own
    // face's normal. The loop below reads corners i to i + 2 straight from the vertex array and so
    // relies on them being stored in triangle order.
    EXPECT_EQ(m.vertices.size(), m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[i];
        EXPECT_EQ(a.normal, m.vertices[i + 1].normal);
        EXPECT_EQ(a.normal, m.vertices[i + 2].normal);
    }
    EXPECT_NEAR(Volume(m), volume, 1e-4f);
}

TEST(MeshData, AppendPlacesAPartAndKeepsItFacingOutEvenMirrored) {
    MeshData m;
    m.Append(MeshBuilder::Box(Vec3(1)), glm::translate(Mat4(1.0f), Vec3(5, 0, 0)));
    // A negative scale on one axis turns the winding inside out unless Append reverses it. Left
    // reversed, this part would count as -2 and the total would be -1 instead of 3. It spans x
    // from -1 to 1, the first box from 4.5 to 5.5.
    m.Append(MeshBuilder::Box(Vec3(1)), glm::scale(Mat4(1.0f), Vec3(-2, 1, 1)));
    EXPECT_NEAR(Volume(m), 1.0f + 2.0f, 1e-4f);
    const Bounds b = m.ComputeBounds();
    EXPECT_NEAR(b.Max().x, 5.5f, 1e-5f);
    EXPECT_NEAR(b.Min().x, -1.0f, 1e-5f);
}

TEST(MeshData, AppendingManyPartsGrowsTheBuffersGeometricallyNotPartByPart) {
    // Growing by exactly one part each time copies the whole mesh per part: quadratic.
    const MeshData part = MeshBuilder::Box(Vec3(1));
    MeshData m;
    int vertexGrowths = 0, indexGrowths = 0;
    for (int i = 0; i < 2000; ++i) {
        // A changed capacity after the call means the buffer was reallocated. Starting with room
        // for one part, doubling reaches 2000 parts in 11 more growths and a factor of 1.5 in 19,
        // so the limit of 20 admits either. Growing part by part would take 2000.
        const size_t vertexRoom = m.vertices.capacity(), indexRoom = m.indices.capacity();
        m.Append(part, glm::translate(Mat4(1.0f), Vec3(static_cast<float>(i), 0, 0)));
        vertexGrowths += m.vertices.capacity() != vertexRoom;
        indexGrowths += m.indices.capacity() != indexRoom;
    }
    EXPECT_EQ(m.vertices.size(), 2000 * part.vertices.size());
    EXPECT_LE(vertexGrowths, 20);
    EXPECT_LE(indexGrowths, 20);
    // The tolerance is wider here because far from the origin the sum is made of large float
    // products that nearly cancel.
    EXPECT_NEAR(Volume(m), 2000.0f, 1e-1f);
}

TEST(MeshData, AMeshAppendedToItselfDoublesOnce) {
    MeshData m = MeshBuilder::Box(Vec3(1));
    const size_t vertices = m.vertices.size(), indices = m.indices.size();
    // Source and target are the same buffers. Growing them can move the vertices being read, and a
    // loop running to the source's current size would chase its own additions, so the counts to
    // expect are taken before the call.
    m.Append(m, glm::translate(Mat4(1.0f), Vec3(3, 0, 0)));
    EXPECT_EQ(m.vertices.size(), 2 * vertices);
    EXPECT_EQ(m.indices.size(), 2 * indices);
    EXPECT_NEAR(Volume(m), 2.0f, 1e-4f);
    EXPECT_NEAR(m.ComputeBounds().Max().x, 3.5f, 1e-5f);
}

TEST(PrimitiveMesh, EqualDescriptionsShareOneMeshAndPartsMerge) {
    PrimitiveMesh a;
    a.primitive = "roundedBox";
    a.size = {1, 2, 3};
    PrimitiveMesh b = a;
    // Pointers are compared, not contents: equal descriptions must yield the very same mesh
    // object, while the changed size below must yield another.
    EXPECT_EQ(a.Get().get(), b.Get().get());
    b.size.z = 4;
    EXPECT_NE(a.Get().get(), b.Get().get());

    PrimitiveMesh both;
    // With its own shape name cleared, the description consists of its parts alone. Unit boxes at
    // x = -2 and 2 span -2.5 to 2.5, hence the width of 5. Parts are merged in list order, so the
    // first vertex is the left one's and the last the red right one's.
    both.primitive.clear();
    PrimitiveMesh left, right;
    left.position = {-2, 0, 0};
    right.position = {2, 0, 0};
    right.color = {1, 0, 0, 1};
    both.parts = {left, right};
    const auto mesh = both.Get();
    EXPECT_NEAR(mesh->bounds().Size().x, 5.0f, 1e-5f);
    EXPECT_EQ(mesh->Vertices().back().color, ColorRGBA(1, 0, 0, 1));
    EXPECT_EQ(mesh->Vertices().front().color, ColorRGBA(1));
}

// A coin stood on its edge and raised, as the shipped one is.
PrimitiveMesh StandingCoin() {
    PrimitiveMesh coin;
    coin.primitive = "cylinder";
    coin.size = {0.8f, 0.2f, 0.8f};
    coin.segments = 24;
    coin.position = {0, 0.7f, 0};
    // A quarter turn about x, in degrees, lays the cylinder's axis along z. The thickness of 0.2
    // then shows in z and the diameter of 0.8 in x and y, which the tests below measure.
    coin.rotation = {90, 0, 0};
    return coin;
}

TEST(PrimitiveMesh, ADescriptionsShadowShapesAreWhatItsMeshCastsPlacedLikeIt) {
    PrimitiveMesh coin = StandingCoin();
    const auto plain = coin.Get();
    EXPECT_EQ(&plain->ShadowCaster(), plain.get()) << "a plain description casts with its own mesh";

    // The disc has no position or rotation of its own, so the caster can only end up raised and
    // upright if the coin's placement is applied to it.
    PrimitiveMesh disc;
    disc.primitive = "cylinder";
    disc.size = coin.size;
    disc.segments = 8;
    coin.shadow = {disc};
    const auto mesh = coin.Get();
    EXPECT_NE(mesh, plain) << "the shadow is part of what makes descriptions equal";
    EXPECT_EQ(coin.Get(), mesh) << "built once, shared";
    const Mesh& caster = mesh->ShadowCaster();
    ASSERT_NE(&caster, mesh.get());
    EXPECT_LT(caster.Indices().size(), mesh->Indices().size());
    // Stood on its edge and raised like the mesh, not left at the origin lying flat.
    EXPECT_NEAR(caster.bounds().center.y, 0.7f, 1e-4f);
    EXPECT_NEAR(caster.bounds().Size().z, 0.2f, 1e-4f);
    // An octagon with corners on the axes is the full 0.8 tall. Turned by half a step it would be
    // 0.8 * cos(22.5 degrees), about 0.74, and miss the tolerance.
    EXPECT_NEAR(caster.bounds().Size().y, mesh->bounds().Size().y, 0.05f);
}

TEST(PrimitiveMesh, AnUnknownShadowShapeIsReportedWhereTheFileHasItAndCastsABox) {
    // The error list is shared by the whole process. It is emptied first so that the count below
    // is this test's own, and again at the end so that nothing leaks into the next test.
    Log::ClearErrors();
    JsonFileReader reader("templates/odd.json");
    std::shared_ptr<const Mesh> mesh;
    FieldTraits<std::shared_ptr<const Mesh>>::Read(
        mesh, Json::parse(R"({ "primitive": "sphere", "shadow": [ { "primitive": "teapot" } ] })"), reader);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("templates/odd.json"), std::string::npos) << Log::Errors()[0];
    EXPECT_NE(Log::Errors()[0].find("shadow"), std::string::npos) << Log::Errors()[0];
    EXPECT_EQ(mesh->ShadowCaster().Indices().size(), MeshBuilder::Box(Vec3(1)).indices.size());
    Log::ClearErrors();
}

TEST(PrimitiveMesh, FarShapesMakeASimplerVersionPlacedLikeTheMeshWithItsThreshold) {
    PrimitiveMesh coin = StandingCoin();
    const auto plain = coin.Get();
    EXPECT_EQ(plain->FarVersion(), nullptr);

    PrimitiveMesh disc = coin;
    // The far shape is a copy of the coin, and its placement is reset because the coin's own is
    // applied on top. Left in, the turn and the lift would be applied twice.
    disc.position = Vec3(0);
    disc.rotation = Vec3(0);
    disc.segments = 6;
    coin.far = {disc};
    coin.farBelowPixels = 20;
    const auto mesh = coin.Get();
    EXPECT_NE(mesh, plain) << "the far shapes are part of what makes descriptions equal";
    const Mesh* far = mesh->FarVersion();
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(mesh->FarBelowPixels(), 20.0f);
    EXPECT_LT(far->Indices().size(), mesh->Indices().size());
    EXPECT_NEAR(far->bounds().center.y, 0.7f, 1e-4f) << "raised and stood on its edge like the mesh";
    EXPECT_NEAR(far->bounds().Size().z, 0.2f, 1e-4f);
    // Only the number changes and the geometry stays equal. The threshold is stored with the mesh,
    // so sharing one mesh between both descriptions would give one of them the wrong switching
    // size.
    coin.farBelowPixels = 30;
    EXPECT_NE(coin.Get(), mesh) << "so is the threshold";
}

TEST(PrimitiveMesh, FarShapesWithoutAThresholdAreReportedAndNeverDrawn) {
    for (const char* text :
         {R"({ "primitive": "sphere", "far": [ { "primitive": "box" } ] })",
          R"({ "primitive": "sphere", "far": [ { "primitive": "box" } ], "farBelowPixels": -4 })"}) {
        SCOPED_TRACE(text);
        Log::ClearErrors();
        JsonFileReader reader("templates/odd.json");
        std::shared_ptr<const Mesh> mesh;
        FieldTraits<std::shared_ptr<const Mesh>>::Read(mesh, Json::parse(text), reader);
        ASSERT_NE(mesh, nullptr);
        ASSERT_EQ(Log::Errors().size(), 1u);
        EXPECT_NE(Log::Errors()[0].find("farBelowPixels"), std::string::npos) << Log::Errors()[0];
        EXPECT_EQ(mesh->FarVersion(), nullptr);
        // Half a pixel across, with the far version drawn before, is the case that speaks most for
        // drawing it, and the answer must still be no.
        EXPECT_FALSE(mesh->DrawsFar(0.5f, true));
    }
    Log::ClearErrors();
}

TEST(Mesh, DrawsTheFarVersionBelowItsThresholdAndTheMeshAgainOnlyPastAMargin) {
    Mesh mesh(MeshBuilder::Sphere(Vec3(1), 16, 10));
    mesh.SetFarVersion(std::make_shared<const Mesh>(MeshBuilder::Box(Vec3(1))), 20);
    const float backNear = 20 * Mesh::kNearAgainAbove;
    // `drewFar` is what the copy showed last time and `drawsFar` what it must show now. At 20.1
    // pixels the answer depends on that history, which keeps a copy hovering round the threshold
    // from flickering. At 0 and at a million pixels history no longer matters.
    struct Case {
        float pixels;
        bool drewFar, drawsFar;
    };
    for (const Case c : {Case{19.9f, false, true}, Case{20.1f, false, false}, Case{20.1f, true, true},
                         Case{backNear - 0.1f, true, true}, Case{backNear + 0.1f, true, false},
                         Case{0, false, true}, Case{1e6f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << " px, far before: " << c.drewFar);
        EXPECT_EQ(mesh.DrawsFar(c.pixels, c.drewFar), c.drawsFar);
    }
}

// The shipped templates and parts, each file's JSON as written.
std::vector<std::pair<std::string, Json>> ShippedJson() {
    const auto assets = std::filesystem::path(SR_TEST_FIXTURES) / ".." / ".." / "assets";
    std::vector<std::pair<std::string, Json>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            // Parsing with exceptions off turns a malformed file into a discarded value. That is
            // neither object nor array, so the search below passes over it instead of ending the
            // test.
            files.emplace_back(std::filesystem::relative(entry.path(), assets).string(),
                               Json::parse(in, nullptr, false));
        }
    return files;
}

void CollectFarDescriptions(const Json& j, std::vector<const Json*>& out) {
    if (j.is_object() && j.contains("far")) out.push_back(&j);
    // The check also ends the recursion: iterating over a plain number or string in this JSON
    // library yields that same value again. The pointers collected lead into the caller's
    // document, which must outlive them.
    if (j.is_structured())
        for (const auto& child : j) CollectFarDescriptions(child, out);
}

TEST(PrimitiveMesh, EveryShippedDescriptionWithFarShapesSaysBelowWhatSizeTheyAreDrawn) {
    const auto files = ShippedJson();
    ASSERT_GT(files.size(), 10u);
    size_t described = 0;
    for (const auto& [file, json] : files) {
        std::vector<const Json*> found;
        CollectFarDescriptions(json, found);
        for (const Json* description : found) {
            ++described;
            // A missing threshold becomes null and fails is_number(). That test has to come first,
            // as get<float>() throws on a value that is not a number.
            const Json threshold = description->value("farBelowPixels", Json());
            EXPECT_TRUE(threshold.is_number() && threshold.get<float>() > 0)
                << file << ": " << description->dump();
        }
    }
    EXPECT_GT(described, 0u) << "the coin has a far version";
}

TEST(PrimitiveMesh, TheShippedCoinReadsWithAFarVersionOfFewTrianglesAndTheSameSize) {
    const auto files = ShippedJson();
    // Compared as paths rather than strings, because relative() may write its separators
    // differently on another platform.
    const auto coin = std::find_if(files.begin(), files.end(), [](const auto& f) {
        return std::filesystem::path(f.first) == std::filesystem::path("templates/items/Coin.json");
    });
    ASSERT_NE(coin, files.end());
    const Json* description = nullptr;
    for (const auto& component : coin->second["components"])
        if (component.value("type", "") == "MeshRenderer") description = &component["mesh"];
    ASSERT_NE(description, nullptr);
    Log::ClearErrors();
    JsonFileReader reader(coin->first);
    std::shared_ptr<const Mesh> mesh;
    FieldTraits<std::shared_ptr<const Mesh>>::Read(mesh, *description, reader);
    // The message is only evaluated when the check fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
    ASSERT_NE(mesh, nullptr);
    const Mesh* far = mesh->FarVersion();
    ASSERT_NE(far, nullptr);
    EXPECT_LT(static_cast<double>(far->Indices().size()), 0.6 * static_cast<double>(mesh->Indices().size()));
    EXPECT_NEAR(far->bounds().center.y, mesh->bounds().center.y, 1e-3f);
    for (int axis : {0, 1})
        EXPECT_NEAR(far->bounds().Size()[axis], mesh->bounds().Size()[axis], 0.03f) << "axis " << axis;
    Log::ClearErrors();
}

TEST(PrimitiveMesh, EveryShapeNameIsReadWithoutErrorInAnySpellingAndItsOwnGeometry) {
    // Spelled as authors write them; each must be read as the shape, not reported and boxed.
    const std::pair<const char*, MeshData> shapes[] = {
        {"box", MeshBuilder::Box(Vec3(1))},
        {"Cube", MeshBuilder::Box(Vec3(1))},
        {"rounded_box", MeshBuilder::RoundedBox(Vec3(1), 0.15f, 3)},
        {"roundedBox", MeshBuilder::RoundedBox(Vec3(1), 0.15f, 3)},
        {"cylinder", MeshBuilder::Cylinder(Vec3(1), 16)},
        {"cone", MeshBuilder::Cone(Vec3(1), 16)},
        {"sphere", MeshBuilder::Sphere(Vec3(1), 16, 10)},
        {"capsule", MeshBuilder::Capsule(Vec3(1), 16, 8)},
        {"quad", MeshBuilder::Quad(Vec2(1))},
        {"plane", MeshBuilder::Plane(Vec2(1), 1)},
    };
    for (const auto& [name, expected] : shapes) {
        Log::ClearErrors();
        JsonFileReader reader("templates/shapes.json");
        std::shared_ptr<const Mesh> mesh;
        FieldTraits<std::shared_ptr<const Mesh>>::Read(mesh, Json{{"primitive", name}}, reader);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_TRUE(Log::Errors().empty()) << name << ": " << Log::Errors()[0];
        // A name that is not recognised falls back to a box, whose index count would give it away
        // here. For "box" and "Cube" the counts agree either way, so only the empty error list
        // tells. The expected meshes repeat the description's default segment counts and must
        // change along with them.
        EXPECT_EQ(mesh->Indices().size(), expected.indices.size()) << name;
    }
    Log::ClearErrors();
}

TEST(PrimitiveMesh, DescriptionsEqualToSixDigitsShareAMeshAndOnesThatDifferDoNot) {
    PrimitiveMesh a;
    a.size = {0.3f, 1.25f, 2};
    PrimitiveMesh nearlyA = a;
    // A different float from 0.3, yet both print as 0.3 in six digits, and the key is made of the
    // printed numbers. 0.30001 needs only five digits and so stays distinct.
    nearlyA.size.x = 0.3000001f;
    PrimitiveMesh other = a;
    other.size.x = 0.30001f;
    EXPECT_EQ(a.Key(), nearlyA.Key());
    EXPECT_EQ(a.Get(), nearlyA.Get());
    EXPECT_NE(a.Key(), other.Key());
    EXPECT_NE(a.Key().find("0.3,1.25,2,"), std::string::npos) << a.Key();
}

// How far a rounded box's triangles fall inside the true rounded shape: the largest distance
// from an edge's middle to the surface.
float LargestChordGap(const MeshData& m, const Vec3& half, float radius) {
    // The rounded surface is every point exactly `radius` away from this smaller box. A middle on
    // a flat face gives a gap of 0. A quarter round of radius 0.3 in 4 steps gives 0.3 * (1 -
    // cos(11.25 degrees)), about 0.006.
    const Vec3 inner = half - Vec3(radius);
    float gap = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const Vec3 mid = 0.5f * (m.vertices[m.indices[i + e]].position +
                                     m.vertices[m.indices[i + (e + 1) % 3]].position);
            const Vec3 beyond = glm::max(glm::abs(mid) - inner, Vec3(0));
            gap = std::max(gap, radius - glm::length(beyond));
        }
    return gap;
}

TEST(PrimitiveMesh, ARoundedBoxWithoutAStepCountRoundsAsFinelyAsItsRadiusNeeds) {
    size_t previous = 0;
    // The radii must rise, since each index count is compared with the one before. The largest
    // still fits the box, whose shortest half side is 0.5.
    for (const float radius : {0.02f, 0.06f, 0.12f, 0.4f}) {
        SCOPED_TRACE(radius);
        PrimitiveMesh box;
        box.primitive = "roundedBox";
        box.size = {2, 1, 1};
        box.radius = radius;
        const MeshData m = box.BuildData();
        // Under a centimetre, as the finest default always was: about a pixel where the
        // game shows the track closest.
        EXPECT_LT(LargestChordGap(m, box.size * 0.5f, radius), 0.01f);
        EXPECT_GE(m.indices.size(), previous) << "a larger round takes at least as many steps";
        previous = m.indices.size();
    }
    PrimitiveMesh small;
    small.primitive = "roundedBox";
    small.radius = 0.03f;
    PrimitiveMesh large = small;
    large.radius = 0.3f;
    EXPECT_LT(small.BuildData().indices.size() * 4, large.BuildData().indices.size())
        << "a radius of a pixel or two is not cut into many steps";
}

// --- the road ---------------------------------------------------------------------------

std::vector<RoadFrame> StraightFrames(int n, float step = 1.0f) {
    std::vector<RoadFrame> frames;
    for (int i = 0; i < n; ++i)
        frames.push_back({{0, 0, static_cast<float>(i) * step}, Axis::Right, Axis::Up});
    return frames;
}

TEST(RoadMeshBuilder, SweepsTheProfileAlongTheFrames) {
    RoadProfile p;
    p.width = 6;
    p.edgeHeight = 0.2f;
    p.thickness = 0.5f;
    const MeshData m = RoadMeshBuilder::Build(StraightFrames(11), p);
    const Bounds b = m.ComputeBounds();
    EXPECT_NEAR(b.Size().x, 6.0f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 0.2f, 1e-5f);
    EXPECT_NEAR(b.Min().y, -0.5f, 1e-5f);
    EXPECT_NEAR(b.Size().z, 10.0f, 1e-5f);
    // Only the sign is checked, since the ends are open. The missing end at z = 0 would add
    // nothing, being level with the origin, while the one at z = 10 would add a third of the
    // volume. The sum is therefore two thirds of it and still positive.
    EXPECT_GT(Volume(m), 0.0f);  // a closed tube that faces out (open only at its two ends)

    // The driving surface faces up and is banded in its two colours; the curbs have theirs.
    int surface = 0, stripes = 0, curbs = 0;
    // Vertices carry no label for the part they belong to, so they are sorted by colour. This
    // works only while the profile's surface colours differ from those of its other parts.
    for (const auto& v : m.vertices) {
        if (v.color == p.surfaceColor || v.color == p.surfaceStripeColor) {
            EXPECT_EQ(v.normal, Vec3(0, 1, 0));
            EXPECT_NEAR(v.position.y, 0.0f, 1e-6f);
            EXPECT_LE(std::abs(v.position.x), 3 - p.edgeWidth + 1e-5f);
            ++surface;
            if (v.color == p.surfaceStripeColor) ++stripes;
        }
        if (v.color == p.edgeColor || v.color == p.edgeStripeColor) ++curbs;
    }
    EXPECT_GT(surface, 0);
    EXPECT_GT(stripes, 0);
    EXPECT_LT(stripes, surface);
    EXPECT_GT(curbs, 0);
}

TEST(RoadMeshBuilder, FollowsBankedFramesAndIgnoresTooFewFrames) {
    EXPECT_TRUE(RoadMeshBuilder::Build(StraightFrames(1)).vertices.empty());
    EXPECT_TRUE(RoadMeshBuilder::Build({}).vertices.empty());

    // Banked 30 degrees to the right: the surface's normal leans the same way.
    auto frames = StraightFrames(3);
    const Quat bank = AngleAxis(30, Axis::Forward);
    // Right and up are turned together so that each frame keeps its right angle.
    for (auto& f : frames) f.right = bank * Axis::Right, f.up = bank * Axis::Up;
    const MeshData m = RoadMeshBuilder::Build(frames);
    bool found = false;
    // One match is enough, because the curbs, sides and underside have normals of their own.
    for (const auto& v : m.vertices)
        if (glm::length(v.normal - bank * Axis::Up) < 1e-5f) found = true;
    EXPECT_TRUE(found);
}

}  // namespace
