/*
 * Adds the money counter to the fields a panel already reflects, marks it as required and reports
 * an error in Awake if it is missing.
 */
#include "ui/menu/CurrencyPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"

namespace UI::Panels {

void CurrencyPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("currencyController", currencyController, Platform::FieldFlags::Required);
}

void CurrencyPanel::Awake() {
    if (!currencyController) Platform::ErrorOn(*this, "currencyController is not set");
}

}  // namespace UI::Panels
