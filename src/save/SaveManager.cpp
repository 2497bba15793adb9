/*
 * Moves the reflected fields of save objects to and from the save store, one JSON value per field.
 * Creation and destruction events drive it: Awake subscribes to both and loads objects that exist
 * already, and OnDestroy writes the survivors before letting go. Loading and saving both take
 * their field list from SavedFields, so the two directions cover the same fields. An object must
 * pass through LoadSaveData, which sets loaded_, before SaveData will write it.
 */
#include "save/SaveManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/store/SaveStore.h"
#include "save/NotSaved.h"
#include "save/SaveData.h"

#include <string_view>
#include <vector>

namespace Save {
namespace {

// Points into the save object and at its field type, owning neither, so a list of these is usable
// only while the object lives.
struct SavedField {
    const char* name;
    void* field;
    const Platform::FieldType* type;
};

// The fields a save object keeps, in declaration order. Fields named with a leading
// underscore are the object's private state; references and assets point at things of this
// run only, so they are never kept even when not flagged (loading them back would clear them).
class SavedFieldCollector : public Platform::FieldVisitor {
public:
    explicit SavedFieldCollector(std::vector<SavedField>& out) : out_(out) {}
    void Visit(const char* name, void* field, const Platform::FieldType& type, uint32_t flags) override {
        if (flags & NotSaved) return;
        if (name[0] == '_') return;
        const std::string_view kind = type.name;
        if (kind == "reference" || kind == "asset") return;
        out_.push_back({name, field, &type});
    }

private:
    std::vector<SavedField>& out_;
};

std::vector<SavedField> SavedFields(Save::SaveData& saveData) {
    std::vector<SavedField> fields;
    SavedFieldCollector collector(fields);
    saveData.Reflect(collector);
    return fields;
}

// Problems with a stored value name its key; the field keeps what it had.
class SaveReadContext : public Platform::ReadContext {
public:
    explicit SaveReadContext(const std::string& key) : key_(key) {}
    void Error(const std::string& message) override {
        std::string path;
        for (auto& p : path_) path += p;
        Platform::Log::Error("save value '" + key_ + "'" + path + ": " + message);
    }
    void PushPath(std::string_view part) override { path_.emplace_back(part); }
    void PopPath() override { path_.pop_back(); }
    // The collector looks only at a field's own type, so a reference nested inside a kept field
    // can still arrive here; it is reported and dropped.
    void DeferReference(std::string, bool (*)(void*, Platform::SceneNode*), void*, const char*) override {
        Error("a reference cannot be kept in a save");
    }
    Platform::Asset* LoadAsset(const std::string&, bool (*)(const Platform::Asset*), Platform::Asset* (*)(),
                               const char*) override {
        Error("an asset cannot be kept in a save");
        return nullptr;
    }

private:
    const std::string& key_;
    std::vector<std::string> path_;
};

class SaveWriteContext : public Platform::WriteContext {};

}  // namespace

void SaveManager::Awake() {
    instance_ = this;
    Save::SaveData::OnDestroyed.Subscribe(this, &SaveManager::SaveData);
    // Once only, however many managers come and go.
    Save::SaveData::OnCreated.Unsubscribe(&SaveManager::LoadSaveData);
    Save::SaveData::OnCreated.Subscribe(&SaveManager::LoadSaveData);

    const auto alive = Save::SaveData::Alive();
    // An entry may have lost its object, hence the null check. Objects already loaded are skipped,
    // since a second load would put stored values over changes made since.
    for (const auto& ref : alive)
        if (Save::SaveData* s = ref.Get(); s && !s->loaded_) LoadSaveData(s);
}

void SaveManager::OnDestroy() {
    const auto alive = Save::SaveData::Alive();
    for (const auto& ref : alive)
        if (Save::SaveData* s = ref.Get()) SaveData(s);
    Save::SaveData::OnDestroyed.Unsubscribe(this, &SaveManager::SaveData);
    // A newer manager may have taken over instance_. The load handler is static and shared, so
    // only the manager still registered there removes it.
    if (instance_ == this) {
        instance_ = nullptr;
        Save::SaveData::OnCreated.Unsubscribe(&SaveManager::LoadSaveData);
    }
}

void SaveManager::SaveData(Save::SaveData* saveData) {
    if (!saveData) return;
    if (!saveData->loaded_) {
        Platform::Log::Warning("save object '" + saveData->Node().Path() +
                               "' was never loaded; not writing its defaults over the stored values");
        return;
    }
    const std::string& prefix = saveData->Node().Name();
    for (const SavedField& f : SavedFields(*saveData)) SaveFieldOfType(prefix + f.name, f.field, *f.type);
}

void SaveManager::LoadSaveData(Save::SaveData* saveData) {
    if (!saveData) return;
    const std::string& prefix = saveData->Node().Name();
    for (const SavedField& f : SavedFields(*saveData)) {
        // Node "Player" and field "coins" give the key "Playercoins", with no separator. After
        // either is renamed, the old value is no longer found.
        const std::string key = prefix + f.name;
        if (!LoadFieldOfType(key, f.field, *f.type)) SaveFieldOfType(key, f.field, *f.type);
    }
    saveData->loaded_ = true;
}

void SaveManager::SaveFieldOfType(const std::string& name, const void* field,
                                  const Platform::FieldType& type) {
    SaveWriteContext ctx;
    Platform::Json json;
    type.write(field, json, ctx);
    Platform::SaveStore::Current().SaveJson(name, json);
}

// True means a value was found, not that it fitted: a mismatch reported through the context still
// returns true, so LoadSaveData does not replace that stored value with the field's current one.
bool SaveManager::LoadFieldOfType(const std::string& name, void* field, const Platform::FieldType& type) {
    const auto json = Platform::SaveStore::Current().LoadJson(name);
    if (!json) return false;
    SaveReadContext ctx(name);
    type.read(field, *json, ctx);
    return true;
}

}  // namespace Save
