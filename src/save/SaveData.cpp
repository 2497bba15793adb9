#include "save/SaveData.h"

#include <algorithm>

namespace Save {

std::vector<Platform::Ref<SaveData>>& SaveData::Alive() {
    static std::vector<Platform::Ref<SaveData>> alive;
    return alive;
}

void SaveData::Awake() {
    Alive().push_back(this);
    OnCreated.Raise(this);
}

void SaveData::OnDestroy() {
    OnDestroyed.Raise(this);
    // Handles, not pointers: an override that skips this base still leaves no dangling entry.
    std::erase_if(Alive(),
                  [this](const Platform::Ref<SaveData>& r) { return r.IsNull() || r.Get() == this; });
}

void SaveData::Save() {
    OnDestroyed.Raise(this);
}

}  // namespace Save
