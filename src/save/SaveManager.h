#pragma once
// Loads save objects when they are created and writes them when they are destroyed or ask
// to be saved, field by field, into the save store as JSON.
//
// It runs before every save object of its scene (ExecutionOrder), so none is created before
// it listens; save objects that still came first (another scene, an earlier frame) are
// loaded as soon as it arrives, and when it goes it writes the ones still alive, so a
// scene torn down in any order loses nothing.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

#include <string>

namespace Save {

class SaveData;

class SaveManager : public Platform::Component {
public:
    static SaveManager* Instance() { return instance_; }

    int ExecutionOrder() const override { return -1000; }
    void Awake() override;
    void OnDestroy() override;

    // Writes every saved field of `saveData`.
    void SaveData(Save::SaveData* saveData);
    // Reads every saved field of `saveData` that is stored, and stores the others' current
    // values (so defaults are written on first use).
    static void LoadSaveData(Save::SaveData* saveData);

    template <class T>
    static void SaveField(const std::string& name, const T& value) {
        SaveFieldOfType(name, &value, Platform::FieldTypeOf<T>());
    }
    // Leaves `reference` as it is when `name` is not stored.
    template <class T>
    static void LoadField(const std::string& name, T& reference) {
        LoadFieldOfType(name, &reference, Platform::FieldTypeOf<T>());
    }

private:
    static void SaveFieldOfType(const std::string& name, const void* field, const Platform::FieldType& type);
    // False when `name` is not stored (or not readable).
    static bool LoadFieldOfType(const std::string& name, void* field, const Platform::FieldType& type);

    static inline SaveManager* instance_ = nullptr;
};
SR_DECLARE_COMPONENT(SaveManager);

}  // namespace Save
