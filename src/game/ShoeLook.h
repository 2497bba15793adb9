#pragma once
// Dresses the player's shoe in the style the player wears: the sole, laces and trim take
// the style's colours, each on its renderer's own material copy, so the shared materials
// and every other shoe stay as they are. The upper's colour material is not touched: the
// gates own it and the finish judges it. Follows every change of the worn style while the
// shoe exists, so the shoe on the track and on the podium always wears the latest one.
//
// On the player template's shoe; lives for one level.
#include "economy/ShoeStyle.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

#include <string>

namespace RunnerTools::Scripts {

class ShoeLook : public Platform::Component {
public:
    Casual::Scripts::ShoeStyleCatalog* catalog = nullptr;  // the styles; none leaves the shoe as built
    Platform::Ref<Platform::MeshRenderer> sole;            // none
    Platform::Ref<Platform::MeshRenderer> laces;           // none
    Platform::Ref<Platform::MeshRenderer> trim;            // none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Shows the worn style now.
    void Apply();

private:
    void OnStyleChanged(std::string id);
};
SR_DECLARE_COMPONENT(ShoeLook);

}  // namespace RunnerTools::Scripts
