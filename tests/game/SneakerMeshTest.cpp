// The sneaker built in code: every part shows its outside to the camera, the parts fit
// together as one shoe, and a node names its part to get the shared mesh.
#include "game/SneakerMesh.h"
#include "game/SneakerPart.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ShoeTests {
namespace {

using Part = RunnerTools::Scripts::SneakerMesh::Part;
using Detail = RunnerTools::Scripts::SneakerMesh::Detail;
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
    for (const Detail detail : {Detail::Full, Detail::Half})
        for (const Part part : {Part::Sole, Part::Upper, Part::Laces, Part::Trim}) {
            SCOPED_TRACE(std::string(Platform::EnumName(part)) +
                         (detail == Detail::Half ? ", half detail" : ""));
            const MeshData mesh = SneakerMesh::Build(part, 0, detail);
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

// The first surface a ray meets, over every part of the shoe: whether it shows its front
// (the side the renderer draws; a back face first means the ray went in through a hole).
struct FirstHit {
    bool hit = false;
    bool front = false;
    size_t part = 0;
};

FirstHit Cast(const std::vector<MeshData>& parts, const Vec3& from, const Vec3& along) {
    FirstHit first;
    float nearest = 1e30f;
    for (size_t k = 0; k < parts.size(); ++k)
        for (size_t i = 0; i + 2 < parts[k].indices.size(); i += 3) {
            const MeshData& mesh = parts[k];
            const Vec3 a = mesh.vertices[mesh.indices[i]].position;
            const Vec3 e1 = mesh.vertices[mesh.indices[i + 1]].position - a;
            const Vec3 e2 = mesh.vertices[mesh.indices[i + 2]].position - a;
            const Vec3 p = glm::cross(along, e2);
            const float det = glm::dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const Vec3 s = from - a;
            const float u = glm::dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            const Vec3 q = glm::cross(s, e1);
            const float v = glm::dot(along, q) / det;
            if (v < 0 || u + v > 1) continue;
            const float t = glm::dot(e2, q) / det;
            if (t <= 0 || t >= nearest) continue;
            nearest = t;
            // Clockwise seen from the front: (b - a) x (c - a) points out, against the ray.
            first = {true, glm::dot(glm::cross(e1, e2), along) < 0, k};
        }
    return first;
}

// Only what a camera can see is built: parts buried in others or facing the road are left
// out. Seen the way the game's cameras see it, from above at any heading (obstacles spin the
// shoe about its upright axis), the shoe must show no hole.
class SneakerDetailTest : public ::testing::TestWithParam<Detail> {};

TEST_P(SneakerDetailTest, FromAnyCameraAboveTheShoeShowsNoHole) {
    std::vector<MeshData> parts;
    for (const Part part : {Part::Sole, Part::Upper, Part::Laces, Part::Trim})
        parts.push_back(SneakerMesh::Build(part, 0, GetParam()));  // in this order: sole 0, upper 1
    const Vec3 centre(0, 0.15f, 0);
    int hits = 0, holes = 0;
    // Looking down from the finish camera's height, the run's and straight down.
    for (const float elevation : {18.0f, 35.0f, 90.0f})
        for (int heading = 0; heading < (elevation < 90 ? 8 : 1); ++heading) {
            const float yaw = static_cast<float>(heading) * 45.0f * Platform::kDegToRad;
            const float pitch = elevation * Platform::kDegToRad;
            const Vec3 along =
                -Vec3(std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw));
            const Vec3 right = glm::normalize(glm::cross(Platform::Axis::Up, along) +
                                              (elevation >= 90 ? Platform::Axis::Right : Vec3(0)));
            const Vec3 up = glm::cross(along, right);
            constexpr int kRays = 18;
            for (int i = 0; i < kRays; ++i)
                for (int j = 0; j < kRays; ++j) {
                    const float x = (static_cast<float>(i) + 0.5f) / kRays * 2.2f - 1.1f;
                    const float y = (static_cast<float>(j) + 0.5f) / kRays * 2.2f - 1.1f;
                    const FirstHit first = Cast(parts, centre - along * 3.0f + right * x + up * y, along);
                    // The laces and trim hide what is under them; the sole and the upper are
                    // the parts with faces left out.
                    if (!first.hit || first.part > 1) continue;
                    ++hits;
                    if (!first.front) {
                        ++holes;
                        ADD_FAILURE() << "a hole seen from elevation " << elevation << ", heading "
                                      << heading * 45 << " at " << x << ", " << y;
                    }
                }
        }
    EXPECT_GT(hits, 1000);
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Details, SneakerDetailTest, ::testing::Values(Detail::Full, Detail::Half),
                         [](const ::testing::TestParamInfo<Detail>& detail) {
                             return std::string(detail.param == Detail::Half ? "Half" : "Full");
                         });

// The half detail stands in for the full one when the shoe is small on screen: the same shoe,
// so the swap does not show, at a fraction of the triangles.
TEST(SneakerMeshTest, TheHalfDetailIsTheSameShoeForAFractionOfTheTriangles) {
    size_t full = 0, half = 0;
    for (const Part part : {Part::Sole, Part::Upper, Part::Laces, Part::Trim}) {
        SCOPED_TRACE(Platform::EnumName(part));
        const auto fine = SneakerMesh::Get(part, 0, Detail::Full),
                   coarse = SneakerMesh::Get(part, 0, Detail::Half);
        EXPECT_NE(fine, coarse);
        EXPECT_EQ(&coarse->ShadowCaster(), &fine->ShadowCaster())
            << "the shadow does not change with the detail";
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(coarse->bounds().Min()[axis], fine->bounds().Min()[axis], 0.015f) << "axis " << axis;
            EXPECT_NEAR(coarse->bounds().Max()[axis], fine->bounds().Max()[axis], 0.015f) << "axis " << axis;
        }
        full += fine->Indices().size();
        half += coarse->Indices().size();
    }
    EXPECT_LT(half * 3, full);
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

// A part drawn small on screen swaps to the half detail and back when it comes close again;
// between the two sizes it keeps the one it shows, so it does not flicker at the edge.
TEST_F(SneakerPartTest, APartSeenSmallDrawsItsHalfDetailAndTheFullOneClose) {
    struct DrawsNothing : Platform::RenderBackend {
        void RenderFrame(Platform::RenderSystem&) override {}
    } window;
    auto& render = Platform::RenderSystem::Get();
    render.SetScreenSize({540, 960});
    Platform::SceneNode* eye = Node("Camera");
    auto* camera = eye->AddComponent<Platform::Camera>();
    camera->fieldOfView = 60;
    Platform::SceneNode* upper = Node("Upper");
    upper->SetActive(false);
    auto* renderer = upper->AddComponent<Platform::MeshRenderer>();
    upper->AddComponent<RunnerTools::Scripts::SneakerPart>()->part = Part::Upper;
    upper->SetActive(true);
    // At 60 degrees, 960 pixels span 1.155 units at a distance of one: so many pixels a unit.
    const auto placeAt = [&](float pixelsPerUnit) {
        upper->SetPosition(Vec3(0, 0, 960.0f / (1.1547f * pixelsPerUnit)));
        Frames(1);
    };
    const auto full = SneakerMesh::Get(Part::Upper, 0, Detail::Full);
    const auto half = SneakerMesh::Get(Part::Upper, 0, Detail::Half);
    placeAt(60);
    EXPECT_EQ(renderer->mesh(), full) << "headless, where nothing draws, the full detail stays";
    render.SetBackend(&window);
    struct Step {
        float pixelsPerUnit;
        bool halfShown;
    };
    for (const Step step : {Step{300, false}, Step{150, false}, Step{110, false}, Step{80, true},
                            Step{110, true}, Step{150, false}, Step{60, true}}) {
        placeAt(step.pixelsPerUnit);
        EXPECT_EQ(renderer->mesh(), step.halfShown ? half : full) << step.pixelsPerUnit << " pixels a unit";
    }
    render.SetBackend(nullptr);
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

}  // namespace
}  // namespace ShoeTests
