// Materials, their per-renderer instances, and what renderers and textures read from data.
#include "platform/core/AssetCache.h"
#include "platform/core/JsonFileReader.h"
#include "platform/core/NodeTemplate.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Platform;

namespace {

// Gives each test an engine and puts renderers on nodes of it. The shared material may be null,
// and it is passed as a raw pointer, so the test's own Material objects stay in charge of their
// lifetime.
class MaterialTest : public TestSupport::EngineFixture {
protected:
    MeshRenderer* Renderer(Material* shared) {
        auto* r = Node("Shoe")->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
};

TEST_F(MaterialTest, NamedPropertiesKeepTheirValuesAndIds) {
    Material m("toon", {1, 0, 0, 1});
    // Ids are compared with each other and never with fixed numbers: the same name must give the
    // same id, different names different ids, and an id must lead back to its name.
    EXPECT_EQ(Material::PropertyToID("_DissolveAmount"), Material::PropertyToID("_DissolveAmount"));
    EXPECT_NE(Material::PropertyToID("_ShineWidth"), Material::PropertyToID("_ShinePower"));
    EXPECT_EQ(Material::PropertyName(Material::PropertyToID("_ShineLocation")), "_ShineLocation");

    EXPECT_FALSE(m.HasFloat("_DissolveAmount"));
    // Reading a float that was never set gives the caller's fallback, or 0 when none is passed.
    EXPECT_EQ(m.GetFloat("_DissolveAmount"), 0.0f);
    EXPECT_EQ(m.GetFloat("_DissolveAmount", 0.25f), 0.25f);
    // Writing by id and then by name must reach one entry: 0.75 replaces 0.5 and the list of
    // floats stays at one.
    m.SetFloat(Material::PropertyToID("_DissolveAmount"), 0.5f);
    m.SetFloat("_DissolveAmount", 0.75f);
    EXPECT_EQ(m.GetFloat("_DissolveAmount"), 0.75f);
    EXPECT_EQ(m.Floats().size(), 1u);
    m.SetColor("_ShineColor", {1, 1, 0, 0.5f});
    EXPECT_EQ(m.GetColor("_ShineColor"), ColorRGBA(1, 1, 0, 0.5f));
    // A named colour is stored apart from the base colour, which keeps the red given to the
    // constructor.
    EXPECT_EQ(m.color(), ColorRGBA(1, 0, 0, 1));

    // An unknown shader name is refused with an error, and the material goes on with the shader it
    // had.
    m.SetShader("glitter");
    EXPECT_EQ(m.shader(), "toon");
    EXPECT_TRUE(ErrorMentions({"glitter"}));
}

TEST_F(MaterialTest, TheInstanceIsADistinctCopyMadeOnce) {
    Material shared("toon", {0.2f, 0.4f, 1, 1});
    shared.SetFloat("_DissolveAmount", 0);
    MeshRenderer* r = Renderer(&shared);
    EXPECT_EQ(r->sharedMaterial(), &shared);

    // The first call to material() copies the shared material and puts the copy in its place;
    // later calls return that same copy.
    Material* own = r->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(r->material(), own);
    EXPECT_EQ(r->sharedMaterial(), own);  // it now draws with its own copy
    EXPECT_TRUE(own->IsInstance());
    EXPECT_EQ(own->color(), shared.color());
    EXPECT_EQ(own->name(), "Material (Instance)");

    // Writing to the copy must not reach the shared material, or every other renderer using it
    // would change too.
    own->SetFloat("_DissolveAmount", 1);
    EXPECT_EQ(shared.GetFloat("_DissolveAmount"), 0.0f);

    // Given the shared material again, it draws that; asking for its own makes a new copy.
    r->SetSharedMaterial(&shared);
    EXPECT_EQ(r->sharedMaterial(), &shared);
    Material* second = r->material();
    EXPECT_NE(second, &shared);
    // The new copy is taken from the shared material, so it reads 0 and not the 1 written to the
    // first copy.
    EXPECT_EQ(second->GetFloat("_DissolveAmount"), 0.0f);

    // Two renderers of one material each get their own.
    MeshRenderer* other = Renderer(&shared);
    EXPECT_NE(other->material(), r->material());

    // No material at all: a white one of its own.
    MeshRenderer* bare = Renderer(nullptr);
    ASSERT_NE(bare->material(), nullptr);
    EXPECT_EQ(bare->material()->color(), ColorRGBA(1));
}

TEST_F(MaterialTest, AnInstanceHandedOnOutlivesTheRendererThatMadeIt) {
    // The colour change: the old colour's renderer takes the main renderer's instance, the
    // main renderer takes the gate's material itself.
    Material red("toon", {1, 0, 0, 1}), blue("toon", {0, 0, 1, 1});
    // Only main asks for an instance here; sub is given the pointer, so two renderers draw with
    // one instance until main moves on to blue.
    MeshRenderer* main = Renderer(&red);
    MeshRenderer* sub = Renderer(nullptr);
    sub->SetSharedMaterial(main->material());
    main->SetSharedMaterial(&blue);
    EXPECT_EQ(main->sharedMaterial(), &blue);
    // With its maker gone, the instance can live on only because sub still draws with it.
    engine_.DestroyImmediate(main->Node());
    Material* handed = sub->sharedMaterial();
    handed->SetFloat("_DissolveAmount", 0.5f);  // still alive (the sanitizer build checks)
    EXPECT_EQ(handed->color(), ColorRGBA(1, 0, 0, 1));
    // Taking the handed instance does not make it the sub renderer's own: it copies again.
    EXPECT_NE(sub->material(), handed);
}

TEST_F(MaterialTest, ReadsTheJsonFormAndReportsWhatItCannotUse) {
    JsonFileReader reader("materials/shoe.json");
    Material m;
    m.Read(Json::parse(R"({ "type": "Material", "shader": "unlit", "color": "#ff8000",
        "renderMode": "Transparent", "doubleSided": true,
        "floats": {"_DissolveAmount": 0.25, "_Glossiness": "shiny"},
        "colors": {"_RimColor": [1, 1, 1, 0.5]} })"),
           reader);
    EXPECT_EQ(m.shader(), "unlit");
    // The hex colour's green byte 0x80 is 128, so the channel reads 128/255, about 0.502.
    EXPECT_NEAR(m.color().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(m.renderMode, MaterialRenderMode::Transparent);
    EXPECT_TRUE(m.doubleSided);
    EXPECT_EQ(m.GetFloat("_DissolveAmount"), 0.25f);
    EXPECT_EQ(m.GetColor("_RimColor"), ColorRGBA(1, 1, 1, 0.5f));
    // One unusable float is reported with its file, key and expected type, while its neighbour
    // _DissolveAmount was still read.
    EXPECT_TRUE(ErrorMentions({"materials/shoe.json", "_Glossiness", "number"}));

    // Cleared so that the checks below can be met only by errors from the second read.
    Log::ClearErrors();
    Material bad;
    bad.Read(Json::parse(R"({ "shader": "chrome", "colour": [1, 0, 0], "floats": [] })"), reader);
    // An unknown shader leaves the default in place; a misspelt key and a list where an object
    // belongs are each reported as well.
    EXPECT_EQ(bad.shader(), "toon");
    EXPECT_TRUE(ErrorMentions({"shader", "chrome"}));
    EXPECT_TRUE(ErrorMentions({"colour"}));
    EXPECT_TRUE(ErrorMentions({"floats"}));
}

TEST_F(MaterialTest, MaterialsAndTexturesLoadFromTheAssetsFolder) {
    // The asset root is shared by the whole process, so it is remembered here and put back at the
    // end for the tests that follow.
    const std::string previousRoot = AssetCache::Root();
    // The process id in the folder name keeps test programs running at the same time out of each
    // other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("sr-render-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "materials");
    std::filesystem::create_directories(dir / "textures");
    Image checker(2, 2, 0xff0000ffu);
    // Makes the top right pixel blue, so the blue byte read back below shows that the picture's
    // content arrived, not just its size.
    std::memcpy(checker.At(1, 0), "\x00\x00\xff\xff", 4);
    ASSERT_TRUE(checker.SavePng((dir / "textures/checker.png").string()));
    ASSERT_TRUE(Image(3, 1).SavePng((dir / "textures/dot.png").string()));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(dir / "materials/gate_red.json")
        << R"({"type": "Material", "color": [1, 0.2, 0.2], "mainTexture": {"asset": "textures/checker.png"}})";
    std::ofstream(dir / "textures/broken.png") << "not a picture";
    std::ofstream(dir / "materials/sprite.json")
        << R"({"type": "Sprite", "texture": {"asset": "textures/checker.png"}, "rect": [1, 0, 1, 2], "border": [4, 0, 4, 0]})";
    AssetCache::SetRoot(dir.string());

    auto* red = AssetCache::Load<Material>("materials/gate_red");
    ASSERT_NE(red, nullptr);
    // A second load returns the same object, which lets materials be compared by pointer.
    EXPECT_EQ(red, AssetCache::Load<Material>("materials/gate_red"));
    EXPECT_EQ(red->name(), "gate_red");
    ASSERT_NE(red->mainTexture, nullptr);
    EXPECT_EQ(red->mainTexture->width(), 2);
    EXPECT_EQ(red->mainTexture->GetImage().At(1, 0)[2], 255);
    // Checked before the broken picture is loaded, since that load is meant to log an error.
    EXPECT_EQ(Log::ErrorCount(), 0u);

    EXPECT_EQ(AssetCache::Load<Texture>("textures/broken.png"), nullptr);
    EXPECT_TRUE(ErrorMentions({"broken.png"}));

    // A sprite cut from the texture, its border shrunk to fit; a PNG as a whole-picture sprite.
    auto* sprite = AssetCache::Load<Sprite>("materials/sprite");
    ASSERT_NE(sprite, nullptr);
    // The sprite and the material name the same picture and must share one texture.
    EXPECT_EQ(sprite->texture(), red->mainTexture);
    // The rect starts at x 1 and is 1 wide and 2 high in a 2 x 2 texture: x runs from 1/2 to 2/2
    // and y from 0 to 2/2.
    EXPECT_EQ(sprite->UvRect(), Vec4(0.5f, 0, 1, 1));
    // Borders of 4 and 4 need 8 pixels where the sprite is 1 wide, so both shrink to an eighth: 4
    // / 8 = 0.5.
    EXPECT_EQ(sprite->border(), Vec4(0.5f, 0, 0.5f, 0));
    auto* whole = AssetCache::Load<Sprite>("textures/dot.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Size(), Vec2(3, 1));

    AssetCache::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
}

TEST_F(MaterialTest, RenderersReadTheirMeshAndMaterialFromTemplates) {
    // Added to the cache under a name, so the template's asset reference resolves without a file
    // on disk.
    auto* gateRed =
        AssetCache::Add("materials/test_gate_red", std::make_unique<Material>("toon", ColorRGBA(1, 0, 0, 1)));
    JsonFileReader reader("templates/gate.json");
    auto root = ReadNodeTree(Json::parse(R"({ "name": "Gate", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [ { "type": "MeshRenderer", "mesh": { "primitive": "box", "size": [3, 3, 0.1] },
                          "material": { "asset": "materials/test_gate_red" }, "castShadows": false } ],
        "children": [ { "name": "Blob", "components": [ { "type": "MeshRenderer",
                          "mesh": { "primitive": "teapot" } } ] } ] })"),
                             reader);
    ASSERT_NE(root, nullptr);
    auto* r = root->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterial(), gateRed);
    EXPECT_FALSE(r->castShadows);
    ASSERT_NE(r->mesh(), nullptr);
    EXPECT_TRUE(ErrorMentions({"templates/gate.json", "teapot"}));
    ASSERT_NE(root->Find("Blob")->GetComponent<MeshRenderer>()->mesh(), nullptr);  // a box instead

    // World bounds follow the node: turned a quarter, the thin side lies along x.
    NodeTemplate tpl(std::move(root));
    SceneNode* copy = Instantiate(tpl);
    auto* cr = copy->GetComponent<MeshRenderer>();
    // The copy shares the template's mesh and material instead of duplicating them. r points into
    // the tree that was moved into tpl, so tpl has to stay alive for this comparison.
    EXPECT_EQ(cr->mesh(), r->mesh());
    EXPECT_EQ(cr->sharedMaterial(), gateRed);
    const Bounds b = cr->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.z, 3, 1e-4f);
    // The box is 3 x 3 x 0.1; a turn of 90 degrees about y swaps x and z, giving 0.1 along x and 3
    // along z. The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(b.Size().x, 0.1f, 1e-4f);
    EXPECT_NEAR(b.Size().z, 3.0f, 1e-4f);
    // Bounds asked for again after a move must follow the node, not repeat the earlier answer.
    copy->SetPosition({0, 0, 0});
    EXPECT_NEAR(cr->bounds().center.x, 0, 1e-4f);
}

}  // namespace
