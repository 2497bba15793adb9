#pragma once
// The shoe styles the shop sells: a look for the sole, the laces and the trim of the
// player's shoe, its shop picture and its gold price. A style is only a look: it never
// touches the shoe's colour material, which the gates set and the finish judges.
//
// Authored as a data asset (assets/data/ShoeStyles.json). The first style is the shoe as
// it comes, free and owned from the start; prices grow along the list.
#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class Sprite;
}

namespace Casual::Scripts {

struct ShoeStyle {
    std::string id;                     // the name the preferences keep; empty by default
    std::string name;                   // the English name shown in the shop, translated; empty
    int32_t price = 0;                  // gold it costs; 0 (free)
    Platform::Sprite* icon = nullptr;   // the shop's picture of the shoe in this style; none
    Platform::ColorRGBA soleColor{1};   // the sole; white
    Platform::ColorRGBA lacesColor{1};  // the laces; white
    Platform::ColorRGBA trimColor{1};   // the heel trim; white

    void Reflect(Platform::FieldVisitor& v);
};

class ShoeStyleCatalog : public Platform::Asset {
public:
    std::vector<ShoeStyle> styles;  // in shop order; empty by default

    void Reflect(Platform::FieldVisitor& v) override;
    // Reports styles without an id, repeated ids and negative prices; those are dropped,
    // so the shop never sells something it cannot store.
    bool Load(Platform::AssetLoadContext& context) override;

    // The style with `id`, or null.
    const ShoeStyle* Find(std::string_view id) const;
    // The free style every player owns; null for an empty catalogue.
    const ShoeStyle* Default() const { return styles.empty() ? nullptr : &styles.front(); }
};

}  // namespace Casual::Scripts
