#pragma once
// Clips the node's children to the node's rectangle (its screen-aligned box, for a
// rotated node): nothing below draws or takes touches outside it.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class FieldVisitor;

class Mask : public UiBehaviour {
public:
    bool showMaskGraphic = true;  // the node's own graphic is drawn too; true

    UiRole Role() const override { return UiRole::Mask; }
    void Reflect(FieldVisitor& v) override;
};
SR_DECLARE_COMPONENT(Mask);

}  // namespace Platform
