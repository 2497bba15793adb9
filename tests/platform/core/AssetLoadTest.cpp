/*
 * Loads small assets, templates and a scene from the test fixtures and checks both the objects
 * that come out and the errors that are logged. The types at the top name their fields in Reflect,
 * and the fixture registers them so that the data can refer to them. Each test loads through
 * AssetCache, Resources or SceneLoader, then looks up nodes and components and compares their
 * fields. Bad data is expected to leave a message and a default or null, not to stop the rest from
 * loading.
 */
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

enum class Finish : int32_t { Matte, Glossy };
}  // namespace
// Stands outside the unnamed namespace, whose names are still visible here. The names listed are
// those the data may use: 'Shiny' is reported as unknown further down.
SR_ENUM(Finish, Matte, Glossy);

namespace {

class Swatch : public Asset {
public:
    ColorRGBA color{1};
    float shine = 0;
    Finish mode = Finish::Matte;
    void Reflect(FieldVisitor& v) override {
        v("color", color);
        v("shine", shine);
        v("mode", mode);
    }
};

// Holds one field of each kind the loader must fill: an asset, a link to another component, a
// number and an enum.
class Gate : public Component {
public:
    // Not owned: it points at the object the cache hands to everyone who loads that file.
    Swatch* swatch = nullptr;
    Ref<Gate> other;
    int width = 1;
    Finish mode = Finish::Matte;
    void Reflect(FieldVisitor& v) override {
        // The strings are the names used in the data and in error paths such as
        // children[0].components[0].width. A value that cannot be read leaves the field as it was
        // initialised, so width stays 1.
        v("swatch", swatch);
        v("other", other);
        v("width", width);
        v("mode", mode);
    }
};

// Refers to an asset whose file (plain text) names no type of its own.
class Note : public Component {
public:
    TextAsset* text = nullptr;
    void Reflect(FieldVisitor& v) override { v("text", text); }
};

// A component with an authored field called "type".
class Kind : public Component {
public:
    Finish type = Finish::Matte;
    std::string label;
    void Reflect(FieldVisitor& v) override {
        // The same key can also name the component in an entry. It reaches this field only when
        // the entry uses "component" for that purpose.
        v("type", type);
        v("label", label);
    }
};

class AssetLoadTest : public TestSupport::EngineFixture {
protected:
    AssetLoadTest() {
        // The names in the tests below are looked up under this folder, so it is set before
        // anything is loaded.
        AssetCache::SetRoot(SR_TEST_FIXTURES "/core");
        // Registration has to come before loading, as a component type that is not known is
        // reported and left out.
        SR_REGISTER_ASSET(Swatch);
        SR_REGISTER_COMPONENT(Gate);
        SR_REGISTER_COMPONENT(Note);
        SR_REGISTER_COMPONENT(Kind);
    }
};

TEST_F(AssetLoadTest, OneObjectPerAssetAndReferencesResolve) {
    auto* red = AssetCache::Load<Swatch>("materials/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red, AssetCache::Load<Swatch>("materials/red"));
    EXPECT_EQ(red->color, ColorRGBA(1, 0, 0, 1));
    EXPECT_EQ(AssetCache::Load<Swatch>("materials/blue")->mode, Finish::Glossy);

    auto* tpl = AssetCache::Load<NodeTemplate>("templates/gate");
    ASSERT_NE(tpl, nullptr);
    auto* left = tpl->Root()->Find("Left")->GetComponent<Gate>();
    auto* right = tpl->Root()->Find("Right")->GetComponent<Gate>();
    EXPECT_EQ(left->swatch, red) << "the same asset file is the same object";
    EXPECT_EQ(left->other.Get(), right);
    // Each gate names the other, so whichever is read first points at one not made yet. The links
    // can only be settled once both exist.
    EXPECT_EQ(right->other.Get(), left);
    EXPECT_EQ(tpl->Root()->Find("Left")->Tag(), "Gate");
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(AssetLoadTest, BrokenDataIsReportedWithFileAndPathAndTheRestLoads) {
    // One load has to gather all the problems checked below; stopping at the first would lose the
    // others.
    auto* tpl = AssetCache::Load<NodeTemplate>("templates/faulty");
    ASSERT_NE(tpl, nullptr);
    const std::string file = "assets/templates/faulty.json";
    EXPECT_TRUE(
        ErrorMentions({file, "children[0].components[0].width", "expected an integer, got a string"}));
    EXPECT_TRUE(ErrorMentions({file, "children[0].components[0].mode", "unknown Finish name 'Shiny'"}));
    EXPECT_TRUE(ErrorMentions({file, "reference '../Nowhere' names nothing"}));
    EXPECT_TRUE(ErrorMentions({"assets/materials/broken.json", "JSON syntax error"}));
    EXPECT_TRUE(
        ErrorMentions({file, "children[0].components[1]", "unknown component type 'NoSuchComponent'"}));

    auto* a = tpl->Root()->Find("A")->GetComponent<Gate>();
    EXPECT_EQ(a->width, 1) << "a bad value leaves the default";
    EXPECT_EQ(a->swatch, nullptr);
    auto* b = tpl->Root()->Find("B")->GetComponent<Gate>();
    // B comes through whole although A, next to it, had bad values.
    EXPECT_EQ(b->width, 5);
    EXPECT_EQ(b->mode, Finish::Glossy) << "enums take numbers too";
    EXPECT_EQ(tpl->Root()->Find("B")->LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(AssetLoadTest, MissingAssetsAreReportedOnceAndGiveNull) {
    EXPECT_EQ(AssetCache::Load<Swatch>("materials/none"), nullptr);
    EXPECT_EQ(AssetCache::Load<Swatch>("materials/none"), nullptr);
    // Two failed loads, one error: the second gives null without reporting again. This is counted
    // before the next load, so that whatever it logs does not matter.
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_EQ(AssetCache::Load<NodeTemplate>("materials/red"), nullptr) << "a swatch is not a template";
}

TEST_F(AssetLoadTest, SceneNodesWakeAndTemplateInstancesKeepTheirInnerLinks) {
    ASSERT_TRUE(SceneLoader::LoadInto("scenes/small", engine_.MainScene()));
    SceneNode* first = engine_.MainScene().Find("Level/FirstGate");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Position(), Vec3(0, 0, 10));
    auto* left = first->Find("Left")->GetComponent<Gate>();
    // The link leads to the Right gate of this instance, not to the one in the template it was
    // made from.
    EXPECT_EQ(left->other.Get(), first->Find("Right")->GetComponent<Gate>());
    EXPECT_TRUE(left->IsActiveAndEnabled());
    auto* manager = engine_.MainScene().Find("Manager")->GetComponent<Gate>();
    // A link in the scene can also reach a component inside a template instance.
    EXPECT_EQ(manager->other.Get(), left);
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST_F(AssetLoadTest, AFieldLoadsAnAssetOfItsOwnTypeFromAFileThatNamesNone) {
    auto* tpl = AssetCache::Load<NodeTemplate>("templates/noted");
    ASSERT_NE(tpl, nullptr);
    auto* note = tpl->Root()->GetComponent<Note>();
    ASSERT_NE(note->text, nullptr);
    // The file says nothing of its type, so the field's own type, TextAsset, decides how it is
    // loaded. The text keeps its final line break.
    EXPECT_EQ(note->text->Text(), "plain words\n");
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(AssetLoadTest, AComponentsOwnTypeFieldIsAuthoredWhenTheEntryNamesItWithComponent) {
    auto* tpl = AssetCache::Load<NodeTemplate>("templates/typed");
    ASSERT_NE(tpl, nullptr);
    std::vector<Kind*> kinds;
    tpl->Root()->GetComponents(kinds);
    // Both entries give a component; they differ in the key that names it.
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[0]->type, Finish::Matte) << "the entry's type names the component, not the field";
    EXPECT_EQ(kinds[1]->type, Finish::Glossy);
    EXPECT_EQ(kinds[1]->label, "named by component");
    EXPECT_TRUE(Log::Errors().empty()) << Log::Errors().front();
}

TEST_F(AssetLoadTest, ResourcesResolveUnderTheirFolder) {
    AssetCache::SetRoot(SR_TEST_FIXTURES "/core");
    EXPECT_EQ(Resources::Load<TextAsset>("missing"), nullptr);
    // The folder is put in front of the name, so the error shows Resources/missing for a plain
    // "missing".
    EXPECT_TRUE(ErrorMentions({"Resources/missing"}));
}

}  // namespace
