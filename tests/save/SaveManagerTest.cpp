/*
 * Pins how components keep their reflected fields in the save store with the help of a manager
 * that listens for them. A stored key is the node's name directly followed by the field's name.
 * With a manager present, an object loads when it wakes and writes on request and again on
 * destruction; without one, neither happens. The tests vary the order in which manager and objects
 * appear and disappear, since that order decides whether stored data survives. Record is the
 * sample component, with one field for each kind of treatment.
 */
#include "platform/core/Reflection.h"
#include "platform/store/SaveStore.h"
#include "platform/store/ScopedStore.h"
#include "save/NotSaved.h"
#include "save/PlayerSaveData.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using Platform::Json;
using Platform::SaveStore;
using Save::SaveManager;

namespace {

class Record : public Save::SaveData {
public:
    std::vector<int32_t> items{1, 2};
    int count = 5;
    std::string label = "start";
    int authored = 9;
    int _state = 3;
    Platform::Ref<Platform::SceneNode> target;
    // What a derived object sees right after the base's creation hook (the upgrade record
    // pads its loaded list there).
    bool loadedInAwake = false;

    // The base has to run first, because the load happens inside its Awake when a manager is
    // listening. Asking IsLoaded before that call would give false.
    void Awake() override {
        SaveData::Awake();
        loadedInAwake = IsLoaded();
    }
    // These names form the end of the stored keys: items on a node called Record is kept as
    // Recorditems. Changing a name here, or the node's, cuts the field off from data already
    // stored.
    void Reflect(Platform::FieldVisitor& v) override {
        v("items", items);
        v("count", count);
        v("label", label);
        v("authored", authored, Save::NotSaved);
        // This field and the reference below carry no NotSaved mark, yet the tests expect both to
        // be left out of the store.
        v("_state", _state);
        v("target", target);
    }
};

struct WithStore {
    Platform::ScopedStore store;
};

// With the store as first base, objects that are destroyed along with the engine can still save
// into it.
class SaveManagerTest : public WithStore, public TestSupport::EngineFixture {
protected:
    // The optional parent lets a test put the manager inside an inactive tree, behind other
    // objects.
    SaveManager* AddManager(Platform::SceneNode* parent = nullptr) {
        auto* node = parent ? parent->CreateChild("SaveManager") : Node("SaveManager");
        return node->AddComponent<SaveManager>();
    }
    Record* AddRecord(const std::string& name = "Record") { return Node(name)->AddComponent<Record>(); }
    // A missing key becomes a marker text, so a comparison fails with a readable message instead
    // of reading an empty optional.
    Json Stored(const std::string& key) { return saves_.LoadJson(key).value_or(Json("<missing>")); }

    SaveStore& saves_ = SaveStore::Current();
};

TEST_F(SaveManagerTest, AFirstStartWritesEveryPersistedFieldWithItsInitialValue) {
    AddManager();
    // No Save is called: waking with an empty store is enough to write the initial values.
    AddRecord();
    EXPECT_EQ(Stored("Recorditems"), Json::array({1, 2}));
    EXPECT_EQ(Stored("Recordcount"), 5);
    EXPECT_EQ(Stored("Recordlabel"), "start");
    for (const char* kept : {"Recordauthored", "Record_state", "Recordtarget"})
        EXPECT_FALSE(saves_.Exists(kept)) << kept;
}

TEST_F(SaveManagerTest, StoredValuesAreLoadedAndNotSavedFieldsKeepTheirAuthoredValue) {
    saves_.Save("Recorditems", std::vector<int>{4, 5, 6});
    saves_.Save("Recordcount", 8);
    // Planted under the keys of two fields that must not be loaded; 100 differs from their values,
    // so a wrong load would show.
    saves_.Save("Recordauthored", 100);
    saves_.Save("Record_state", 100);
    AddManager();

    auto* target = Node("Target");
    auto* node = Node("Record");
    // A component on an inactive node does not wake, which leaves time to set fields before
    // loading. Activating the node then triggers the load.
    node->SetActive(false);
    auto* record = node->AddComponent<Record>();
    record->authored = 42;  // as the scene file sets it
    record->target = target;
    node->SetActive(true);

    EXPECT_EQ(record->items, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(record->count, 8);
    EXPECT_EQ(record->label, "start");
    EXPECT_EQ(record->authored, 42);
    EXPECT_EQ(record->_state, 3);
    EXPECT_EQ(record->target.Get(), target) << "a reference is never cleared by loading";

    record->authored = 43;
    record->Save();
    EXPECT_EQ(Stored("Recordauthored"), 100) << "never written either";
    EXPECT_EQ(Stored("Recordlabel"), "start");
}

TEST_F(SaveManagerTest, SavingWritesAtOnceAndDestructionWritesOnceMore) {
    AddManager();
    Record* record = AddRecord();
    record->count = 11;
    record->items.push_back(3);
    record->Save();
    EXPECT_EQ(Stored("Recordcount"), 11);
    EXPECT_EQ(Stored("Recorditems"), Json::array({1, 2, 3}));

    // This change is not saved by hand, so 12 can reach the store only through the destruction,
    // which gets one frame to take effect.
    record->count = 12;
    Platform::Destroy(&record->Node());
    Frames(1);
    EXPECT_EQ(Stored("Recordcount"), 12);
}

TEST_F(SaveManagerTest, ObjectsOnNodesOfTheSameNameShareTheirKeys) {
    AddManager();
    Record* a = AddRecord("Shared");
    a->count = 20;
    a->Save();
    Record* b = AddRecord("Shared");
    EXPECT_EQ(b->count, 20);
    b->count = 30;
    b->Save();
    EXPECT_EQ(Stored("Sharedcount"), 30);
    // The first object still holds 20 in memory, as b's save did not refresh it, so saving it
    // replaces the 30.
    a->Save();
    EXPECT_EQ(Stored("Sharedcount"), 20) << "the last save wins";
}

TEST_F(SaveManagerTest, TheManagerListensBeforeAnySaveObjectOfItsActivationWakes) {
    saves_.Save("Recordcount", 8);
    auto* level = Node("Level");
    level->SetActive(false);
    auto* record = level->CreateChild("Record")->AddComponent<Record>();  // first in the document
    AddManager(level);
    // Both components wake in this one activation. Waking strictly in tree order would reach the
    // record before the manager and leave loadedInAwake false.
    level->SetActive(true);
    EXPECT_TRUE(record->loadedInAwake);
    EXPECT_EQ(record->count, 8);
}

TEST_F(SaveManagerTest, AManagerThatComesLateLoadsEarlierObjectsInsteadOfOverwritingThem) {
    saves_.Save("Recordcount", 8);
    Record* early = AddRecord();
    EXPECT_FALSE(early->IsLoaded());
    EXPECT_EQ(early->count, 5);

    // The late manager has to load the waiting record before anything saves it, or its default 5
    // would replace the stored 8.
    AddManager();
    EXPECT_TRUE(early->IsLoaded());
    EXPECT_EQ(early->count, 8);
    EXPECT_EQ(Stored("Recordcount"), 8);

    // One that never woke (an inactive node) was never loaded: its defaults are not saved.
    auto* sleeping = Node("Record");
    // Switched off before the component is added, which would otherwise wake at once and load.
    sleeping->SetActive(false);
    sleeping->AddComponent<Record>()->Save();
    EXPECT_EQ(Stored("Recordcount"), 8);
}

TEST_F(SaveManagerTest, TearingDownTheManagerFirstStillKeepsTheLastChanges) {
    SaveManager* manager = AddManager();
    EXPECT_EQ(SaveManager::Instance(), manager);
    Record* record = AddRecord();
    record->count = 21;
    // The record is alive and was not saved by hand, so the 21 found below was written as the
    // manager went away.
    engine_.DestroyImmediate(manager->Node());
    EXPECT_EQ(SaveManager::Instance(), nullptr);
    EXPECT_EQ(Stored("Recordcount"), 21);

    record->count = 22;
    engine_.DestroyImmediate(record->Node());
    EXPECT_EQ(Stored("Recordcount"), 21) << "nobody is listening any more";
}

TEST_F(SaveManagerTest, AStoredValueOfTheWrongShapeIsReportedAndTheFieldKeepsItsValue) {
    // A text where the field expects a list.
    saves_.SaveJson("Recorditems", "oops");
    AddManager();
    Record* record = AddRecord();
    EXPECT_EQ(record->items, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(ErrorMentions({"Recorditems"}));
}

TEST_F(SaveManagerTest, ThePlayerPositionSurvivesItsObject) {
    AddManager();
    auto* player = Node("Player")->AddComponent<Save::PlayerSaveData>();
    // These numbers are exact in binary, so the float fields and the JSON numbers compare equal
    // without a tolerance.
    player->playerPosition = {1.5f, 0, -2};
    engine_.DestroyImmediate(player->Node());
    EXPECT_EQ(Stored("PlayerplayerPosition"), Json::array({1.5, 0, -2}));

    auto* again = Node("Player")->AddComponent<Save::PlayerSaveData>();
    EXPECT_EQ(again->playerPosition, Platform::Vec3(1.5f, 0, -2));
}

TEST_F(SaveManagerTest, SingleFieldsGoUnderTheirOwnName) {
    // These static calls need neither a manager nor a node and use the key as given. Loading
    // replaces the list, so the 9 disappears, while a missing key leaves the variable alone.
    SaveManager::SaveField("levels", std::vector<int32_t>{3, 1});
    std::vector<int32_t> levels{9};
    SaveManager::LoadField("levels", levels);
    EXPECT_EQ(levels, (std::vector<int32_t>{3, 1}));
    int untouched = 4;
    SaveManager::LoadField("missing", untouched);
    EXPECT_EQ(untouched, 4);
}

}  // namespace
