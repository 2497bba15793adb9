#include "ui/menu/CurrencyPanel.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(CurrencyPanel);

void CurrencyPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("currencyController", currencyController);
}

void CurrencyPanel::Awake() {
    if (!currencyController)
        Platform::Log::Error("CurrencyPanel '" + Node().Path() + "': currencyController is not set");
}

}  // namespace UI::Panels
