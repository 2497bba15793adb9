// The road component: a mesh swept along the node's path, wherever the node stands.
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadMesh.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;

namespace {

class RoadMeshTest : public TestSupport::EngineFixture {
protected:
    // A bend, on a node that is moved and turned so the path's space is not the world's.
    SceneNode* Road(bool withPath = true, bool withRenderer = true) {
        SceneNode* n = Node("Road");
        n->SetPosition({5, 1, 0});
        n->SetEulerAngles({0, 90, 0});
        if (withPath) n->AddComponent<SplinePath>()->SetPoints({{0, 0, 0}, {0, 0, 10}, {8, 0, 20}});
        if (withRenderer) n->AddComponent<MeshRenderer>();
        road_ = n->AddComponent<RoadMesh>();
        road_->width = 4;
        road_->thickness = 0.5f;
        road_->segmentLength = 0.5f;
        road_->material = &material_;
        return n;
    }
    // The distance from a world point to the nearest vertex of the road, in world space.
    static float NearestVertex(const MeshRenderer& r, Vec3 world) {
        float best = std::numeric_limits<float>::max();
        for (const MeshVertex& v : r.mesh()->Vertices())
            best = std::min(best, glm::distance(Vec3(r.Cache().world * Vec4(v.position, 1)), world));
        return best;
    }

    Material material_{"toon", ColorRGBA(1)};
    RoadMesh* road_ = nullptr;
};

TEST_F(RoadMeshTest, SweepsTheRoadAlongThePathAtStart) {
    SceneNode* n = Road();
    auto* renderer = n->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->mesh(), nullptr);  // built at Start, not before
    Frames(1);
    ASSERT_NE(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), &material_);

    // The curbs' outer top edges run half the width either side of the path, in world space.
    const auto* path = n->GetComponent<SplinePath>();
    const int segments = static_cast<int>(std::ceil(path->CalculateLength() / 0.5f));
    for (int i : {0, segments / 3, segments * 2 / 3, segments}) {
        const double percent = static_cast<double>(i) / segments;
        SCOPED_TRACE(percent);
        const SplineSample s = path->Evaluate(percent);
        const Vec3 right = glm::normalize(glm::cross(s.up, s.forward));
        const Vec3 curbTop = s.up * 0.12f;
        EXPECT_LT(NearestVertex(*renderer, s.position + right * 2.0f + curbTop), 0.02f);
        EXPECT_LT(NearestVertex(*renderer, s.position - right * 2.0f + curbTop), 0.02f);
    }
    const Bounds b = renderer->bounds();
    EXPECT_NEAR(b.center.y - b.extents.y, 1 - 0.5f, 1e-3f);
    // Sampled every half unit: eight faces round each of the sections.
    EXPECT_EQ(renderer->mesh()->Vertices().size(), static_cast<size_t>(segments) * 8 * 4);
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(RoadMeshTest, WhatIsMissingIsReportedAndNothingBreaks) {
    const struct {
        bool path, renderer;
        float segmentLength;
        const char* mentions;
        bool built;
    } cases[] = {
        {false, true, 1, "SplinePath", false},
        {true, false, 1, "MeshRenderer", false},
        {true, true, 0, "segmentLength", true},
        {true, true, -3, "segmentLength", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mentions);
        Log::ClearErrors();
        SceneNode* n = Road(c.path, c.renderer);
        road_->segmentLength = c.segmentLength;
        Frames(1);
        EXPECT_TRUE(ErrorMentions({"RoadMesh", n->Path(), c.mentions}));
        if (auto* r = n->GetComponent<MeshRenderer>()) {
            EXPECT_EQ(r->mesh() != nullptr, c.built);
        }
        engine_.Destroy(n);
        Frames(1);
    }
}

}  // namespace
