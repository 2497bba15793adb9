/*
 * Keeps bought and worn styles in the preferences and checks them against the catalogue when they
 * are read.
 */
#include "economy/ShoeStyleSave.h"

#include "platform/store/PrefStore.h"

namespace Casual::Scripts {

bool ShoeStyleSave::IsOwned(const ShoeStyleCatalog& catalog, const std::string& id) {
    if (const ShoeStyle* free = catalog.Default(); free && free->id == id) return true;
    // Only 1 counts as owned; a missing key reads as 0.
    return Platform::PrefStore::Current().GetInt(OwnedKeyPrefix + id, 0) == 1;
}

void ShoeStyleSave::SetOwned(const std::string& id) {
    Platform::PrefStore::Current().SetInt(OwnedKeyPrefix + id, 1);
}

const ShoeStyle* ShoeStyleSave::Selected(const ShoeStyleCatalog& catalog) {
    const std::string id = Platform::PrefStore::Current().GetString(SelectedKey);
    const ShoeStyle* style = catalog.Find(id);
    // Being in the catalogue is not enough: SetSelected takes any id, so ownership is tested here.
    if (style && IsOwned(catalog, style->id)) return style;
    return catalog.Default();
}

void ShoeStyleSave::SetSelected(const std::string& id) {
    // Stored before the event, so a listener that calls Selected finds the new id.
    Platform::PrefStore::Current().SetString(SelectedKey, id);
    SelectedStyleChanged.Raise(id);
}

}  // namespace Casual::Scripts
