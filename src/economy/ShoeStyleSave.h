#pragma once
// What the player owns of the shoe styles and which one the shoe wears, in the preferences:
// "ShoeStyleOwned_<id>" is 1 for a bought style, "ShoeStyle" holds the worn style's id.
// The catalogue's first style is owned without a key. Every change of the worn style is
// announced, so a shoe already on the track changes with it.
#include "economy/ShoeStyle.h"
#include "platform/core/Event.h"

#include <string>

namespace Casual::Scripts {

class ShoeStyleSave {
public:
    static constexpr const char* SelectedKey = "ShoeStyle";
    static constexpr const char* OwnedKeyPrefix = "ShoeStyleOwned_";

    // Raised with the new style's id after SetSelected.
    static inline Platform::Event<std::string> SelectedStyleChanged;

    static bool IsOwned(const ShoeStyleCatalog& catalog, const std::string& id);
    static void SetOwned(const std::string& id);
    // The worn style; the catalogue's default when nothing owned of it is stored (a style
    // dropped from the catalogue, a damaged value). Null for an empty catalogue.
    static const ShoeStyle* Selected(const ShoeStyleCatalog& catalog);
    static void SetSelected(const std::string& id);
};

}  // namespace Casual::Scripts
