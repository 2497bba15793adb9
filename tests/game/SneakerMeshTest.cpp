// The sneaker built in code: every part shows its outside to the camera, the parts fit
// together as one shoe, and a node names its part to get the shared mesh.
#include "game/SneakerMesh.h"
#include "game/SneakerPart.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ShoeTests {
namespace {

using Part = RunnerTools::Scripts::SneakerMesh::Part;
using Platform::MeshData;
using Platform::Vec3;
using RunnerTools::Scripts::SneakerMesh;

// Triangles whose winding faces the same way as their vertices' normals: a face wound the
// other way is culled and leaves a hole where the camera looks at it.
double ShareFacingTheirNormals(const MeshData& mesh) {
    size_t facing = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        facing += glm::dot(face, a.normal + b.normal + c.normal) > 0 ? 1 : 0;
    }
    return static_cast<double>(facing) / static_cast<double>(mesh.indices.size() / 3);
}

// The sun's shadow map draws a coarse copy of a detailed part: its shadow must still be the
// shoe's, so the copy keeps the part's outline to within a few centimetres.
TEST(SneakerMeshTest, EveryPartCastsAShadowOfItsOwnOutline) {
    for (const Part part : {Part::Sole, Part::Upper, Part::Laces, Part::Trim}) {
        SCOPED_TRACE(Platform::EnumName(part));
        const auto mesh = SneakerMesh::Get(part);
        const Platform::Mesh& caster = mesh->ShadowCaster();
        ASSERT_FALSE(caster.Indices().empty());
        EXPECT_LE(caster.Indices().size(), mesh->Indices().size());
        const Vec3 lo = mesh->bounds().Min() - caster.bounds().Min();
        const Vec3 hi = mesh->bounds().Max() - caster.bounds().Max();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], 0.0f, 0.07f) << "axis " << axis;
            EXPECT_NEAR(hi[axis], 0.0f, 0.07f) << "axis " << axis;
        }
    }
    EXPECT_LT(SneakerMesh::Get(Part::Upper)->ShadowCaster().Indices().size() * 5,
              SneakerMesh::Get(Part::Upper)->Indices().size());
}

TEST(SneakerMeshTest, EveryPartShowsItsOutsideWithUnitNormals) {
    for (const Part part : {Part::Sole, Part::Upper, Part::Laces, Part::Trim}) {
        SCOPED_TRACE(Platform::EnumName(part));
        const MeshData mesh = SneakerMesh::Build(part);
        ASSERT_GT(mesh.indices.size(), 300u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (const auto& v : mesh.vertices) {
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                        std::isfinite(v.position.z));
        }
        EXPECT_GT(ShareFacingTheirNormals(mesh), 0.99);
        // The normals point out of the part, not into it: the volume the surface encloses,
        // taken with the faces' own orientation, is positive.
        double volume = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.vertices[mesh.indices[i]].position;
            const Vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
            const Vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
            volume += glm::dot(a, glm::cross(b - a, c - a)) / 6.0;
        }
        EXPECT_GT(volume, part == Part::Upper ? 0.2 : 0.001);
    }
}

TEST(SneakerMeshTest, ThePartsFitTogetherAsOneShoeWithItsToeForwards) {
    const auto sole = SneakerMesh::Build(Part::Sole).ComputeBounds();
    const auto upper = SneakerMesh::Build(Part::Upper).ComputeBounds();
    EXPECT_NEAR(sole.Min().y, SneakerMesh::kSoleBottom, 1e-3f);
    EXPECT_LT(upper.Min().y, SneakerMesh::kSoleTop) << "the upper reaches into the sole, leaving no gap";
    EXPECT_LT(upper.extents.x, sole.extents.x);
    EXPECT_LT(upper.extents.z, sole.extents.z);
    // A high collar at the heel, sloping down over the laces to a low toe.
    EXPECT_GT(SneakerMesh::UpperHeight(0, -0.7f), SneakerMesh::UpperHeight(0, 0.1f) + 0.1f);
    EXPECT_GT(SneakerMesh::UpperHeight(0, 0.1f), SneakerMesh::UpperHeight(0, 0.8f) + 0.1f);
    EXPECT_GT(SneakerMesh::UpperHeight(0, 0), SneakerMesh::UpperHeight(0.3f, 0)) << "the top is rounded";

    // The laces lie on the upper, neither sunk into it nor floating above it.
    for (const auto& v : SneakerMesh::Build(Part::Laces).vertices) {
        const float surface = SneakerMesh::UpperHeight(v.position.x, v.position.z);
        ASSERT_GT(v.position.y, surface - 0.04f) << "at x " << v.position.x << ", z " << v.position.z;
        ASSERT_LT(v.position.y, surface + 0.12f) << "at x " << v.position.x << ", z " << v.position.z;
    }
}

TEST(SneakerMeshTest, AnInflatedPartIsTheSamePartPushedOutAlongItsNormals) {
    const MeshData plain = SneakerMesh::Build(Part::Upper);
    const MeshData inflated = SneakerMesh::Build(Part::Upper, 0.02f);
    ASSERT_EQ(plain.vertices.size(), inflated.vertices.size());
    EXPECT_EQ(plain.indices, inflated.indices);
    for (size_t i = 0; i < plain.vertices.size(); ++i) {
        const Vec3 moved = inflated.vertices[i].position - plain.vertices[i].position;
        ASSERT_NEAR(glm::dot(moved, plain.vertices[i].normal), 0.02f, 1e-5f);
    }
    EXPECT_EQ(SneakerMesh::Get(Part::Upper, 0.02f), SneakerMesh::Get(Part::Upper, 0.02f))
        << "built once, shared";
    EXPECT_NE(SneakerMesh::Get(Part::Upper, 0.02f), SneakerMesh::Get(Part::Upper));
}

class SneakerPartTest : public TestSupport::EngineFixture {};

TEST_F(SneakerPartTest, ANodeNamesItsPartAndItsRendererDrawsTheSharedMesh) {
    // Built asleep and woken with its fields set, as a template's copy is.
    Platform::SceneNode* sole = Node("Sole");
    sole->SetActive(false);
    auto* renderer = sole->AddComponent<Platform::MeshRenderer>();
    sole->AddComponent<RunnerTools::Scripts::SneakerPart>()->part = Part::Sole;
    sole->SetActive(true);
    Frames(1);
    EXPECT_EQ(renderer->mesh(), SneakerMesh::Get(Part::Sole));
    EXPECT_TRUE(Platform::Log::Errors().empty());

    // A node with no renderer, or a part number the shoe does not have: reported, nothing drawn.
    Node("Bare")->AddComponent<RunnerTools::Scripts::SneakerPart>();
    Platform::SceneNode* odd = Node("Odd");
    odd->SetActive(false);
    auto* oddRenderer = odd->AddComponent<Platform::MeshRenderer>();
    odd->AddComponent<RunnerTools::Scripts::SneakerPart>()->part = static_cast<Part>(9);
    odd->SetActive(true);
    Frames(1);
    ASSERT_EQ(Platform::Log::Errors().size(), 2u);
    EXPECT_NE(Platform::Log::Errors()[0].find("no MeshRenderer"), std::string::npos);
    EXPECT_NE(Platform::Log::Errors()[1].find("not a part of the sneaker"), std::string::npos);
    EXPECT_EQ(oddRenderer->mesh(), nullptr);
    Platform::Log::ClearErrors();
}

}  // namespace
}  // namespace ShoeTests
