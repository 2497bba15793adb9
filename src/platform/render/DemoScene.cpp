/*
 * Fills a scene with a fixed stretch of level, all of it in the constructor: materials first, then
 * the camera and sun, then the ground, road and props. RoadPoint is the shared guide: the road
 * mesh and the props along it take their positions from it, so changing the curve moves them
 * together. Add makes a node with a mesh and a material. The nodes belong to the scene while the
 * materials belong to this object, so it has to outlive their use by the renderers.
 */
#include "platform/render/DemoScene.h"

#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RoadMeshBuilder.h"

#include <cmath>

namespace Platform {
namespace {

PrimitiveMesh Shape(const char* primitive, const Vec3& size) {
    PrimitiveMesh p;
    p.primitive = primitive;
    p.size = size;
    return p;
}

// The road's centre line: gentle S-bends, flat.
Vec3 RoadPoint(float z) {
    // The bend swings 3 units to each side and repeats about every 138 units of z (2 pi times 22).
    return {3.0f * std::sin(z / 22.0f), 0.0f, z};
}

}  // namespace

Material* DemoScene::MakeMaterial(const char* name, ColorRGBA color, const char* shader) {
    auto m = std::make_unique<Material>(shader, color);
    m->SetName(name);
    // Each material has its own allocation, so pointers handed out earlier stay valid when the
    // vector grows.
    materials_.push_back(std::move(m));
    return materials_.back().get();
}

SceneNode* DemoScene::Add(Scene& scene, const char* name, const PrimitiveMesh& mesh, Material* material,
                          const Vec3& position, const Vec3& euler, SceneNode* parent) {
    // Position and angles are local, so they are relative to the parent when there is one.
    SceneNode* node = parent ? parent->CreateChild(name) : scene.CreateNode(name);
    node->SetLocalPosition(position);
    node->SetLocalEulerAngles(euler);
    auto* r = node->AddComponent<MeshRenderer>();
    r->SetMesh(mesh.Get());
    r->SetSharedMaterial(material);
    return node;
}

DemoScene::DemoScene(Scene& scene) {
    Material* grass = MakeMaterial("grass", {0.62f, 0.88f, 0.62f, 1});
    grass->SetColor("_RimColor", {1, 1, 1, 0});
    Material* roadMat = MakeMaterial("road", {1, 1, 1, 1});
    roadMat->SetColor("_RimColor", {1, 1, 1, 0});
    Material* pink = MakeMaterial("gate_pink", {1.0f, 0.50f, 0.68f, 0.55f});
    // The gate colours have alpha 0.55, which needs the transparent mode to show what stands
    // behind; both sides are drawn because a quad has no thickness.
    pink->renderMode = MaterialRenderMode::Transparent;
    pink->doubleSided = true;
    Material* blue = MakeMaterial("gate_blue", {0.45f, 0.70f, 1.0f, 0.55f});
    blue->renderMode = MaterialRenderMode::Transparent;
    blue->doubleSided = true;
    Material* frame = MakeMaterial("gate_frame", {1, 1, 1, 1});
    Material* coin = MakeMaterial("coin", {1.0f, 0.80f, 0.22f, 1});
    coin->SetFloat("_Glossiness", 0.8f);
    coin->SetColor("_EmissionColor", {0.18f, 0.12f, 0.0f, 1});
    Material* obstacle = MakeMaterial("obstacle", {0.98f, 0.55f, 0.35f, 1});
    Material* leaves = MakeMaterial("leaves", {0.40f, 0.80f, 0.55f, 1});
    Material* trunk = MakeMaterial("trunk", {0.78f, 0.55f, 0.42f, 1});
    Material* shoeRed = MakeMaterial("shoe", {1.0f, 0.42f, 0.50f, 1});
    shoeRed->SetFloat("_Glossiness", 0.3f);
    Material* sole = MakeMaterial("sole", {0.98f, 0.97f, 0.95f, 1});
    Material* podium = MakeMaterial("podium", {0.80f, 0.65f, 1.0f, 1});
    Material* cloud = MakeMaterial("cloud", {1, 1, 1, 1}, "unlit");

    SceneNode* camNode = scene.CreateNode("Main Camera");
    camNode->SetPosition({0, 6.5f, -9.0f});
    camNode->SetEulerAngles({24, 0, 0});
    camera = camNode->AddComponent<Camera>();
    camera->fieldOfView = 60;
    // The road's end at z = 190 is 199 units ahead of the camera in z, about 184 along its tilted
    // view axis, so it stays within the far plane.
    camera->farClipPlane = 200;

    SceneNode* sun = scene.CreateNode("Sun");
    sun->SetEulerAngles({52, -35, 0});
    light = sun->AddComponent<Light>();

    PrimitiveMesh groundShape = Shape("plane", {400, 0, 400});
    // The ground lies 0.6 below the road's surface at y = 0; the trees further down use the same
    // -0.6 and must follow if it changes.
    ground = Add(scene, "Ground", groundShape, grass, {0, -0.6f, 120});
    ground->GetComponent<MeshRenderer>()->castShadows = false;

    std::vector<RoadFrame> frames;
    // One frame per unit of z, both ends included, makes 211 frames. The step of 1 is exact in
    // float, so the last one is not lost to rounding.
    for (float z = -20; z <= 190; z += 1.0f) {
        const Vec3 p = RoadPoint(z);
        // The direction comes from points half a unit before and after, which follows the bend
        // evenly on both sides of the frame.
        const Vec3 forward = glm::normalize(RoadPoint(z + 0.5f) - RoadPoint(z - 0.5f));
        // Up crossed with forward gives right: with forward along +z the result is +x. The order
        // of the operands matters, as swapping them would point it left.
        frames.push_back({p, glm::normalize(glm::cross(Axis::Up, forward)), Axis::Up});
    }
    road = scene.CreateNode("Road");
    auto* roadRenderer = road->AddComponent<MeshRenderer>();
    roadRenderer->SetMesh(std::make_shared<const Mesh>(RoadMeshBuilder::Build(frames), "road"));
    roadRenderer->SetSharedMaterial(roadMat);
    // Flat on the ground, it would shadow nothing worth its cost in the shadow map.
    roadRenderer->castShadows = false;

    // The shoe: a sole, a rounded body and a toe cap, one mesh.
    PrimitiveMesh shoeShape;
    shoeShape.primitive.clear();
    PrimitiveMesh body = Shape("roundedBox", {0.9f, 0.55f, 1.3f});
    body.radius = 0.25f;
    body.position = {0, 0.35f, -0.25f};
    PrimitiveMesh toe = Shape("sphere", {0.9f, 0.5f, 0.9f});
    toe.position = {0, 0.22f, 0.45f};
    PrimitiveMesh collar = Shape("cylinder", {0.7f, 0.3f, 0.7f});
    collar.position = {0, 0.7f, -0.45f};
    shoeShape.parts = {body, toe, collar};
    shoe = Add(scene, "Shoe", shoeShape, shoeRed, RoadPoint(2) + Vec3(0, 0.12f, 0));
    PrimitiveMesh soleShape = Shape("roundedBox", {1.0f, 0.22f, 1.9f});
    soleShape.radius = 0.1f;
    // The sole has its own material, so it is a separate node; as a child at local zero it moves
    // with the shoe.
    Add(scene, "Sole", soleShape, sole, Vec3(0), Vec3(0), shoe);

    // Gate pairs.
    for (int i = 0; i < 3; ++i) {
        // The pairs stand at z = 18, 46 and 74.
        const float z = 18.0f + static_cast<float>(i) * 28.0f;
        const Vec3 c = RoadPoint(z);
        for (int side = -1; side <= 1; side += 2) {
            // Each gate is 2.7 wide and centred 1.45 off the centre line, so it runs from 0.1 to
            // 2.8 and the two leave a gap of 0.2. The posts at 1.35 to either side of the gate's
            // centre stand on its edges.
            const Vec3 p = c + Vec3(static_cast<float>(side) * 1.45f, 0, 0);
            Add(scene, "Gate", Shape("quad", {2.7f, 2.6f, 0}), side < 0 ? pink : blue, p + Vec3(0, 1.3f, 0));
            PrimitiveMesh post = Shape("capsule", {0.22f, 2.9f, 0.22f});
            Add(scene, "Post", post, frame, p + Vec3(-1.35f, 1.45f, 0));
            Add(scene, "Post", post, frame, p + Vec3(1.35f, 1.45f, 0));
        }
    }

    // Coins in a line, standing on edge.
    PrimitiveMesh coinShape = Shape("cylinder", {0.8f, 0.14f, 0.8f});
    coinShape.segments = 20;
    for (int i = 0; i < 8; ++i) {
        // Eight coins from z = 8 to 19.2, each placed from the curve at its own z, so the line
        // bends with the road. The 90 degree turn about x tips the flat discs upright.
        const float z = 8.0f + static_cast<float>(i) * 1.6f;
        Add(scene, "Coin", coinShape, coin, RoadPoint(z) + Vec3(1.2f, 0.75f, 0), {90, 0, 0});
    }

    // Obstacles.
    for (int i = 0; i < 4; ++i) {
        // These stand at z = 32, 46, 60 and 74, left and right in turn. The second and fourth
        // share their z with the later two gate pairs, so the two loops' spacings are best changed
        // together.
        const float z = 32.0f + static_cast<float>(i) * 14.0f;
        const float x = (i % 2 == 0) ? -1.3f : 1.3f;
        PrimitiveMesh block = Shape("roundedBox", {1.6f, 1.0f, 0.8f});
        block.radius = 0.2f;
        Add(scene, "Obstacle", block, obstacle, RoadPoint(z) + Vec3(x, 0.5f, 0));
    }

    // Trees either side.
    PrimitiveMesh crown = Shape("cone", {2.2f, 3.2f, 2.2f});
    crown.segments = 7;
    crown.flat = true;
    PrimitiveMesh stem = Shape("cylinder", {0.4f, 1.2f, 0.4f});
    stem.segments = 6;
    for (int i = 0; i < 14; ++i) {
        const float z = static_cast<float>(i) * 13.0f + 4.0f;
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        // The distance from the centre line cycles through 6.5, 7.5 and 8.5 while the side
        // alternates, so the pattern repeats only after six trees.
        const Vec3 base = RoadPoint(z) + Vec3(side * (6.5f + static_cast<float>(i % 3)), -0.6f, 0);
        // Half the trunk's height of 1.2, which puts its foot on the ground.
        Add(scene, "Trunk", stem, trunk, base + Vec3(0, 0.6f, 0));
        Add(scene, "Tree", crown, leaves, base + Vec3(0, 2.6f, 0));
    }

    // The finish podium.
    PrimitiveMesh step = Shape("cylinder", {5.0f, 0.8f, 5.0f});
    step.segments = 24;
    Add(scene, "Podium", step, podium, RoadPoint(150) + Vec3(0, 0.4f, 0));

    // Clouds.
    for (int i = 0; i < 5; ++i) {
        PrimitiveMesh puff;
        puff.primitive.clear();
        for (int k = 0; k < 3; ++k) {
            // Three spheres of size 4, 3 and 2 at x = -2, 0.2 and 2.4 overlap into one puff, with
            // the middle one raised by 0.6.
            PrimitiveMesh s = Shape("sphere", Vec3(4.0f - static_cast<float>(k)));
            s.position = {static_cast<float>(k) * 2.2f - 2.0f, static_cast<float>(k % 2) * 0.6f, 0};
            s.segments = 10;
            s.rings = 6;
            puff.parts.push_back(s);
        }
        // The remainder scatters the clouds without a random generator, so each run looks the
        // same: x is -35, 2, -31, 6 and -27.
        SceneNode* c = Add(scene, "Cloud", puff, cloud,
                           {static_cast<float>(i * 37 % 70) - 35.0f, 13.0f + static_cast<float>(i % 3) * 2.5f,
                            80.0f + static_cast<float>(i) * 14.0f});
        c->GetComponent<MeshRenderer>()->castShadows = false;
    }
}

}  // namespace Platform
