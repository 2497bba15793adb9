// The coarse copy the shadow map draws of a detailed mesh: it keeps the outline and the
// winding with far fewer triangles, small meshes are drawn as they are, and a copy follows
// a change of its mesh.
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshSimplifier.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

void ExpectSameOutline(const MeshData& detailed, const MeshData& coarse, float tolerance) {
    const Bounds a = detailed.ComputeBounds(), b = coarse.ComputeBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(a.Min()[axis], b.Min()[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(a.Max()[axis], b.Max()[axis], tolerance) << "axis " << axis;
    }
}

// The share of triangles wound to face away from the origin.
double FacesPointingOut(const MeshData& mesh) {
    size_t out = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[t]].position;
        const Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) > 0) ++out;
    }
    return static_cast<double>(out) / static_cast<double>(mesh.indices.size() / 3);
}

TEST(MeshSimplifierTest, ACoarseCopyKeepsTheOutlineAndFacesOutward) {
    struct Case {
        const char* name;
        MeshData mesh;
    };
    const Case cases[] = {
        {"sphere", MeshBuilder::Sphere({2, 1, 3}, 96, 64)},
        {"rounded box", MeshBuilder::RoundedBox({2, 0.5f, 1}, 0.2f, 16)},
        {"capsule", MeshBuilder::Capsule({1, 3, 1}, 64, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshData coarse = MeshSimplifier::ClusterVertices(c.mesh, 16);
        ASSERT_FALSE(coarse.indices.empty());
        EXPECT_LT(coarse.indices.size() * 4, c.mesh.indices.size());
        const Vec3 size = c.mesh.ComputeBounds().Size();
        ExpectSameOutline(c.mesh, coarse, std::max({size.x, size.y, size.z}) / 16);
        // Convex shapes round the origin: the copy's faces point the way the mesh's do, so the
        // back faces the shadow map draws are still the ones away from the sun.
        // A merge may fold the odd sliver over, never whole faces.
        EXPECT_EQ(FacesPointingOut(c.mesh), 1.0);
        EXPECT_GT(FacesPointingOut(coarse), 0.98);
    }
}

TEST(MeshSimplifierTest, NothingOrBrokenTrianglesGiveNoCopyRatherThanACrash) {
    EXPECT_TRUE(MeshSimplifier::ClusterVertices(MeshData{}, 16).indices.empty());
    MeshData broken = MeshBuilder::Box({1, 1, 1});
    broken.indices.push_back(9999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    const MeshData coarse = MeshSimplifier::ClusterVertices(broken, 0);
    for (uint32_t i : coarse.indices) EXPECT_LT(i, coarse.vertices.size());
}

TEST(MeshSimplifierTest, OnlyADetailedMeshCastsACoarseCopyThatFollowsItsChanges) {
    const Mesh box(MeshBuilder::Box({1, 1, 1}));
    EXPECT_EQ(&box.ShadowCaster(), &box);

    Mesh sphere(MeshBuilder::Sphere({1, 1, 1}, 96, 64));
    const Mesh& caster = sphere.ShadowCaster();
    ASSERT_NE(&caster, &sphere);
    EXPECT_LT(caster.Indices().size(), sphere.Indices().size());
    EXPECT_NEAR(caster.bounds().Size().x, 1.0f, 0.1f);

    sphere.SetData(MeshBuilder::Sphere({4, 4, 4}, 96, 64));
    EXPECT_NEAR(sphere.ShadowCaster().bounds().Size().x, 4.0f, 0.3f);
}

}  // namespace
