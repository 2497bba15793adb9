#pragma once
// The base of every save object. Its public reflected fields (names without a leading
// underscore, without the NotSaved flag), in declaration order, are loaded when the
// component is created and saved when it is destroyed or asks to be saved, each under its
// node's name followed directly by the field's name. The SaveManager does the work.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <vector>

namespace Save {

class SaveData : public Platform::Component {
public:
    // Raised with every save object that is created.
    static inline Platform::Event<SaveData*> OnCreated;
    // Raised with every save object that is destroyed or asks to be saved.
    static inline Platform::Event<SaveData*> OnDestroyed;

    // Derived objects that override these call the base first.
    void Awake() override;
    void OnDestroy() override;

    // Writes every saved field now.
    void Save();

    // Whether the stored fields were read into this object. One that never was (no manager
    // was listening yet) is not saved, so its defaults cannot overwrite the player's data.
    bool IsLoaded() const { return loaded_; }

protected:
    SaveData() = default;

private:
    friend class SaveManager;
    // The save objects alive now, for a manager that comes after them.
    static std::vector<Platform::Ref<SaveData>>& Alive();

    bool loaded_ = false;
};

}  // namespace Save
