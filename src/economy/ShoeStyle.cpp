/*
 * Reads the shoe style list and filters it once on loading, so that look-ups can rely on unique,
 * non-empty ids and prices of 0 or more. Dropped entries are logged, and the load still succeeds.
 */
#include "economy/ShoeStyle.h"

#include "platform/core/AssetCache.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

#include <set>

namespace Casual::Scripts {

void ShoeStyle::Reflect(Platform::FieldVisitor& v) {
    v("id", id);
    v("name", name);
    v("price", price);
    v("icon", icon);
    v("soleColor", soleColor);
    v("lacesColor", lacesColor);
    v("trimColor", trimColor);
}

void ShoeStyleCatalog::Reflect(Platform::FieldVisitor& v) {
    v("styles", styles);
}

bool ShoeStyleCatalog::Load(Platform::AssetLoadContext& context) {
    if (!Asset::Load(context)) return false;
    std::set<std::string> seen;
    std::vector<ShoeStyle> kept;
    for (size_t i = 0; i < styles.size(); ++i) {
        ShoeStyle& style = styles[i];
        // The index is the one in the authored list, counting dropped entries too.
        const std::string where =
            "ShoeStyleCatalog '" + AssetPath() + "': styles[" + std::to_string(i) + "] ";
        if (style.id.empty()) {
            Platform::Log::Error(where + "has no id; it is left out");
            continue;
        }
        // insert reports false for an id already seen, so the first of two equal ids stays.
        if (!seen.insert(style.id).second) {
            Platform::Log::Error(where + "repeats the id '" + style.id + "'; it is left out");
            continue;
        }
        if (style.price < 0) {
            Platform::Log::Error(where + "'" + style.id + "' has a negative price; it is left out");
            continue;
        }
        // Authored order is kept, which matters because Default() takes the front entry. Moving is
        // fine: `seen` holds its own copies of the ids.
        kept.push_back(std::move(style));
    }
    styles = std::move(kept);
    return true;
}

const ShoeStyle* ShoeStyleCatalog::Find(std::string_view id) const {
    for (const ShoeStyle& style : styles)
        if (style.id == id) return &style;
    return nullptr;
}

}  // namespace Casual::Scripts
