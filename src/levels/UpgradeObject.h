#pragma once
// The marker on every attachment template and on every copy of one: which attachment it is
// and which slot of the shoe it belongs to. The shoe's slots, the pickups and the finish all
// read it; the level names its target attachments by these templates.
#include "platform/core/AssetCache.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"

#include <cstdint>

namespace RunnerTools::Scripts {

class UpgradeObject : public Platform::Component {
public:
    static constexpr const char* kTypeName = "UpgradeObject";

    enum class UpgradeType : int32_t { Charizard = 0, Pikachu = 1, Tank = 2, Shark = 3, Scorpion = 4 };
    enum class UpgradeLocation : int32_t { Front = 0, Side = 1, Back = 2 };

    UpgradeType upgradeType = UpgradeType::Charizard;          // which attachment; Charizard by default
    UpgradeLocation upgradeLocation = UpgradeLocation::Front;  // which slot it sits in; Front by default

    void Reflect(Platform::FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(UpgradeObject);

// A field that names an object template by asset path and keeps the component of type T on
// the template's root: {"asset": "Upgrades/TankFront"}. T names itself with kTypeName. Templates live as long
// as the engine and are made once per path, so two such fields hold the same pointer exactly when they name
// the same template; that is how the game tells attachments apart at pick-up.
template <class T>
struct TemplateComponentTraits {
    static const char* Name() { return "template"; }
    static void Read(T*& v, const Platform::Json& j, Platform::ReadContext& ctx) {
        std::string path;
        switch (Platform::ReadAssetName(path, j, ctx, "a template {\"asset\": \"path\"}")) {
            case Platform::AssetName::None:
                v = nullptr;
                return;
            case Platform::AssetName::Invalid:
                return;
            case Platform::AssetName::Path:
                break;
        }
        // Through the cache with the template type, so a template not loaded yet is read now.
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>(path);
        v = tpl && tpl->Root() ? tpl->Root()->template GetComponent<T>() : nullptr;
        if (!tpl)
            ctx.Error("template '" + path + "' is missing or is not an object template");
        else if (!v)
            ctx.Error("template '" + path + "' has no " + T::kTypeName + " on its root");
    }
    static void Write(T* const&, Platform::Json& out, Platform::WriteContext&) { Platform::WriteNull(out); }
    static void Copy(T*& d, T* const& s, Platform::CopyContext& ctx) {
        d = s ? static_cast<T*>(ctx.Remap(s)) : nullptr;
    }
};

}  // namespace RunnerTools::Scripts

SR_ENUM(RunnerTools::Scripts::UpgradeObject::UpgradeType, Charizard, Pikachu, Tank, Shark, Scorpion);
SR_ENUM(RunnerTools::Scripts::UpgradeObject::UpgradeLocation, Front, Side, Back);

template <>
struct Platform::FieldTraits<RunnerTools::Scripts::UpgradeObject*>
    : RunnerTools::Scripts::TemplateComponentTraits<RunnerTools::Scripts::UpgradeObject> {};
